/*
 * Opens a clear banner's celebration, tells whether a tap may skip it and picks the component that
 * hosts its wait.
 */
#include "Ferrow/level/LevelClearCelebration.h"

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/device/Input.h"

namespace LevelClearCelebration {

void Begin() {
  Audio::PauseMusic();
  Audio::PlaySound("level_completed");
  AppEventManager::OnPopupOpenCheck();
}

bool IsSkippingTap() {
  // The limit itself is still unskippable: with a limit of 10, level 10 plays in full and 11 can
  // be skipped.
  return Input::IsPointerDown() && PlayerDataManager::Level() > OptionDataManager::Ingame_Gameend_Unskippable_Level();
}

Component& Host(Component& fallback) {
  FerrowIngameManager* game = FerrowIngameManager::Find();
  return game ? static_cast<Component&>(*game) : fallback;
}

}  // namespace LevelClearCelebration
