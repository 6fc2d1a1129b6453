/*
 * Starts the lobby's music, its controller and a waiting offer when the scene shows, and decides
 * what the back key does. The key first serves the album's list of photos, if that is what the
 * player sees, and otherwise asks whether to quit. The lobby, page and album are looked up on each
 * use, and when one is not found, only the step that needs it is dropped.
 */
#include "Ferrow/data/scenes/SceneLobby.h"

#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/level/PopupSkipLevel.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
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
  // On the album tab with the list of photos showing, the back key returns to the photo instead.
  if (const UIManagerLobby* lobby = UIManagerLobby::Find();
      lobby && lobby->mnScroll && lobby->mnScroll->targetIndex == ScrollManager::kEpisodeTab &&
      !PopupManager::Instance().GetCurrentPopup())
    if (const MNEpisode* page = MNEpisode::Find(); page && page->currentTab == MNEpisode::kAlbumTab)
      if (MNAlbum* album = MNAlbum::Find(); album && album->IsListViewShown()) {
        album->OnBackToPhoto();
        // One press does one thing: without this return the quit question would open as well.
        return;
      }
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
  // Without a lobby the answer is no.
  return lobby && lobby->isStartTutorial;
}
