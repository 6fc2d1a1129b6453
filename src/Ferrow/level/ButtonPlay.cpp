/*
 * Keeps the play button in step with the player's progress and decides where a tap leads. Refresh
 * runs at the start and at every level change, and picks the button and the number. OnClickPlay
 * tries the destinations in a fixed order: ordinary levels first, then unfinished episodes, a
 * league already entered, a league that can be entered, and last a notice. Each branch returns, so
 * one tap opens one thing.
 */
#include "Ferrow/level/ButtonPlay.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/events/ObjectByLeague.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Ferrow/lobby/widgets/LevelTextLocalizer.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/review/AppReviewManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Button.h"

REGISTER_COMPONENT(ButtonPlay);

void ButtonPlay::Start() {
  Refresh();
  PlayerDataManager::AddEvent(PlayerDataManager::EventType::LevelChanged, this, &ButtonPlay::Refresh);
  isSubscribed = true;
}

// An object destroyed before Start ran has no subscription to remove, hence the flag.
void ButtonPlay::OnDestroy() {
  if (isSubscribed)
    PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::LevelChanged, this, &ButtonPlay::Refresh);
}

void ButtonPlay::Refresh() {
  SpecDataManager* tables = SpecDataManager::Find();
  // With no tables the record is empty and the difficulty falls back to 0, which shows the plain
  // button.
  currentLevelMapData = tables ? tables->GetMapData() : std::nullopt;
  const int difficulty = currentLevelMapData ? currentLevelMapData->difficulty : 0;
  // The plain button takes every value other than 1 and 2, so an unexpected difficulty such as 5
  // still leaves one button to tap.
  if (buttonPlay) buttonPlay->GetNode().SetActive(difficulty != 1 && difficulty != 2);
  if (buttonPlayHard) buttonPlayHard->GetNode().SetActive(difficulty == 1);
  if (buttonPlaySuperHard) buttonPlaySuperHard->GetNode().SetActive(difficulty == 2);
  const int level = PlayerDataManager::IsLeagueEnter() ? PlayerDataManager::LeagueLevel() : PlayerDataManager::Level();
  for (const Ref<LevelTextLocalizer>& label : buttonPlayLevelLocal)
    if (label) label->Initialize(level);
  if (leagueMarks) leagueMarks->Refresh();
}

void ButtonPlay::OpenGameStart(int gid) {
  *FerrowIngameManager::startRute = StartLevelRute::Main;
  if (auto* popup = PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart))
    popup->InitGameStartData(gid);
}

void ButtonPlay::OnClickPlay() {
  Audio::PlaySound("button_click");
  const int level = PlayerDataManager::Level();
  const SpecDataManager* tables = SpecDataManager::Find();
  // Missing tables count as "not past the last level", so the tap still goes the ordinary way.
  if (!tables || !tables->IsOverMaxLevel(level)) {
    // Both must have run out to block the start: 0 lives with 90 seconds of unlimited play left
    // still passes.
    if (PlayerDataManager::Life() <= 0 && PlayerDataManager::RemainUnlimitedLifeSecond() <= 0) {
      PopupMoreLives::Open();
      return;
    }
    OpenGameStart(level);
    return;
  }
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  // The live job manager answers when there is one; otherwise the saved state does.
  if (!(jobs ? jobs->IsCompleteAllEpisode() : EpisodeJobManager::IsCompleteAllEpisodeSaved())) {
    // The callback looks the lobby up when it runs rather than capturing it, so a lobby that has
    // gone by then is simply skipped.
    auto* start = PopupManager::Instance().Open<PopupLeagueStart>(E_Popup::PopupLeagueStart, [] {
      if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickBuildUp();
    });
    if (start) start->SetNoticeDesc(Localization::Get("Popup_League_Start_Desc"));
    return;
  }
  if (PlayerDataManager::IsLeagueEnter()) {
    // The start button makes the life check on this path.
    OpenGameStart(PlayerDataManager::LeagueLevel());
    return;
  }
  if (PlayerDataManager::IsLeagueEnterable()) {
    PopupManager::Instance().Open(E_Popup::PopupLeagueEnter);
    Refresh();
    return;
  }
  // Every level is played and no league runs: there is nothing to start until an update brings more.
  auto* notice =
      PopupManager::Instance().Open<PopupNotice>(E_Popup::PopupNotice, [] { AppReviewManager::GoToReview_URL(); });
  if (notice)
    notice->SetNoticeDesc(Localization::Get("Popup_ForceUpdate_Title"), Localization::Get("Popup_ForceUpdate_Desc"));
}
