#pragma once

/// The click that every button of the game gives: its sound and the light haptic tap of the user interface.
namespace ClickFeedback {
inline constexpr const char* kSound = "button_click";
void PlaySound();
void PlayHaptic();
/// Both.
void Play();
}  // namespace ClickFeedback
