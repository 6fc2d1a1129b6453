/*
 * Puts the click's sound and haptic behind separate calls, so that a caller can time them apart or
 * together.
 */
#include "Ferrow/common/ui/ClickFeedback.h"

#include "Platform/audio/Audio.h"
#include "Platform/services/Haptics.h"

using namespace Platform;

void ClickFeedback::PlaySound() { Audio::PlaySound(kSound); }

void ClickFeedback::PlayHaptic() { Haptics::Play(HapticPreset::UIInteract); }

void ClickFeedback::Play() {
  PlaySound();
  PlayHaptic();
}
