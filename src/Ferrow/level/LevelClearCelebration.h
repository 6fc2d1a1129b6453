#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// What the two clear banners share: the fanfare that opens them, the tap that cuts their wait short once the player
/// is past the early levels, and the object that their wait runs on.
namespace LevelClearCelebration {

/// Pauses the music at once, plays the fanfare and reports the popup's opening.
void Begin();
/// A new touch or click this frame, above the level up to which every player sees the whole celebration.
bool IsSkippingTap();
/// The level controller, whose object outlives the banner's close; `fallback` outside a level.
Component& Host(Component& fallback);

}  // namespace LevelClearCelebration
