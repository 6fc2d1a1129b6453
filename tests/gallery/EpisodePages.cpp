#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/UIIconSelectMenu.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Preferences.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

/// A player back in the lobby at the given level, with stars to spend, who has seen the story's opening.
void EnterLobby(int level, int stars) {
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  for (int cleared = 1; cleared < level; ++cleared) PlayerDataManager::LevelClear(cleared);
  PlayerDataManager::SetStar(stars);
  Preferences::SetInt("InitDialog", 1);
  FetchRooms();
  GameScenes::Register();
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  StepSeconds(3);
}

PopupJobList* JobList() { return dynamic_cast<PopupJobList*>(PopupManager::Instance().GetCurrentPopup()); }

}  // namespace

// The job list as a new player first opens it, the picker of looks for its first job, and a look chosen.
GALLERY_PAGE(EpisodeFirstJob) {
  EnterLobby(2, 1);
  gallery.Shoot("episode_lobby_build_controls");
  EpisodeJobManager::Find()->OnCliCkBuildPopup();
  StepSeconds(1.5f);
  gallery.Shoot("episode_job_list");
  if (PopupJobList* list = JobList(); list && list->nextProbItem) list->nextProbItem->OnClickPay();
  StepSeconds(2.5f);
  gallery.Shoot("episode_variation_picker");
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->probMenu) lobby->probMenu->OnClickVariation(2);
  StepFrames(2);
  gallery.Shoot("episode_variation_picked");
}

// Later in the episode: a milestone reached, props to redecorate, and a job the stars do not pay for.
GALLERY_PAGE(EpisodeJobListStates) {
  EnterLobby(8, 2);
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  jobs.ChageProbData(1, 1, 0, 2, false);
  jobs.ChageProbData(1, 2, 0, 1, false);
  jobs.ChageProbData(1, 3, 0, 0, false);
  UIManagerLobby::Find()->SettingProbBtn();
  UIManagerLobby::Find()->RefreshJobNoti();
  // The room is dressed again from the rows just written, as a lobby that loads with them dresses it.
  jobs.InitSetProbData();
  (void)StepUntil([&] { return jobs.IsRoomSetUp(); }, 10);
  StepFrames(2);
  gallery.Shoot("episode_lobby_progress");
  jobs.OpenPopupJobGetReward();
  StepSeconds(0.6f);
  gallery.Shoot("episode_job_list_milestone");
  StepSeconds(3);
  while (PopupManager::Instance().IsOpendedPopup()) PopupManager::Instance().Close();
  StepSeconds(1);
  jobs.OnCliCkBuildPopup();
  StepSeconds(1.5f);
  gallery.Shoot("episode_job_list_next");
  if (PopupJobList* list = JobList()) list->OnCilckBtnJob(0);
  StepFrames(2);
  gallery.Shoot("episode_job_list_redecorate");
}

// The area-complete banner over the finished room, as its burst opens and at its height.
GALLERY_PAGE(EpisodeClearBanner) {
  EnterLobby(8, 0);
  if (auto* clear = PopupManager::Instance().Open<PopupEpisodeClear>(E_Popup::PopupEpisodeClear)) clear->InitData({});
  StepSeconds(0.3f);
  gallery.Shoot("episode_clear_opening");
  StepSeconds(1.2f);
  gallery.Shoot("episode_clear_banner");
}
