/*
 * Subscribes in `Awake` to the events of the skeleton on its node and plays the sounds they name;
 * without a skeleton it does nothing.
 */
#include "Pebblegrid_InGame/view/SoundEventPlayer.h"

#include "Platform/animation/Skeleton.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(SoundEventPlayer);

void SoundEventPlayer::PlaySound(std::string_view soundId) { Audio::PlaySound(soundId); }

void SoundEventPlayer::Awake() {
  if (Skeleton* skeleton = GetNode().Get<Skeleton>())
    skeleton->onEvent.Subscribe(this, [](const std::string& name) {
      // Events that name no sound are passed over, so animations can carry them for other uses.
      if (Audio::Exists(name)) PlaySound(name);
    });
}

}  // namespace Pebblegrid
