/*
 * Turns a level record into checked board data, or refuses it and takes the player back to the
 * lobby. Converting, adjusting and validating share one try block, so a FormatError from any of
 * them ends in the same refusal. The caller gets its empty result without waiting for the notice.
 */
#include "Ferrow/level/PlayableLevel.h"

#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/ValidateLevel.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Log.h"
#include "Platform/core/Task.h"
#include "Platform/core/Wait.h"

namespace {

void BackToLobby() {
  if (SceneControlManager* scenes = SceneControlManager::Find())
    scenes->LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default);
}

/// The scene that is still coming in cannot hold a popup or start another switch, so the notice waits for it.
Task<> TellThePlayer(E_SCENE scene) {
  co_await Until([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return !scenes || !scenes->IsSwitching();
  });
  // The player may have reached another scene during the wait, where this notice has no place.
  if (!SceneControlManager::IsCurrent(scene)) co_return;
  auto* notice = PopupManager::Instance().Open<PopupNotice>(E_Popup::PopupNotice, &BackToLobby);
  // With no notice to lead the player out, the return to the lobby starts right here.
  if (!notice) {
    BackToLobby();
    co_return;
  }
  notice->SetNoticeDesc(Localization::Get("Popup_LevelRefused_Title"), Localization::Get("Popup_LevelRefused_Desc"));
}

}  // namespace

std::optional<Pebblegrid::MapData> PlayableLevel::Load(const std::optional<Pebblegrid::GameJsonData>& record,
                                                       Pebblegrid::GameMode mode, E_SCENE scene,
                                                       const std::function<void(Pebblegrid::MapData&)>& adjust) {
  try {
    // Thrown so that a missing record takes the same way out as a bad one; it is logged as level
    // 0.
    if (!record) throw FormatError("level: none was handed over, or its file cannot be read");
    Pebblegrid::MapData level = record->ConvertToData();
    // Runs before the checks, so whatever it changes is validated too.
    if (adjust) adjust(level);
    Pebblegrid::ValidateLevel(level);
    Pebblegrid::ValidatePlayability(level, mode);
    return level;
  } catch (const FormatError& refusal) {
    Log::Warning("Level {} is refused: {}", record ? record->id : 0, refusal.what());
  }
  [[maybe_unused]] const Task<> telling = TellThePlayer(scene);
  return std::nullopt;
}
