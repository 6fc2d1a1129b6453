#include "Ferrow/data/scenes/SceneLobby.h"

#include "Ferrow/level/PopupSkipLevel.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/device/Application.h"

namespace {

constexpr std::string_view kLobbyMusic = "BGM_LOBBY";

}  // namespace

void SceneLobby::OnSceneShow() {
  SceneClass::OnSceneShow();
  Audio::PlayMusic(kLobbyMusic, 1);
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->Init();
  StartRoutine(PopupSkipLevel::OfferWhenLobbyIsQuiet());
}

void SceneLobby::OnPressEscapeButton() {
  // PENDING(episodes): on the episode and album tab (ScrollManager::isTargetIndex(4)) with the album's first view
  // showing, MNAlbum::OnClickAlbum(1, false) turns to its second view instead. Until the tab has its page, it is shut.
  auto* ask = PopupManager::Instance().Open<PopupAsk>(E_Popup::PopupAsk);
  if (!ask) return;
  ask->SetAskSetting(
      "Popup_Quit_Title", "Popup_Quit_Desc", true, true, {}, [] { Application::Quit(); }, "Popup_Quit_Button_Stay",
      "Popup_Quit_Button_Quit");
}

bool SceneLobby::CheckTutorial() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (scenes && scenes->currentSceneType == E_SCENE::TestScene) return false;
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  return lobby && lobby->isStartTutorial;
}
