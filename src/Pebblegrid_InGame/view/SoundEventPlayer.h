#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

/// Lets the skeleton beside it make sounds: each event of its animations that is named like a sound plays that sound.
class SoundEventPlayer : public Component {
public:
  static void PlaySound(std::string_view soundId);

private:
  void Awake() override;
};

}  // namespace Pebblegrid
