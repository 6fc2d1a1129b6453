#include "Ferrow/level/ButtonPlay.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/level/PopupMoreLives.h"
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

void ButtonPlay::OnDestroy() {
  if (isSubscribed)
    PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::LevelChanged, this, &ButtonPlay::Refresh);
}

void ButtonPlay::Refresh() {
  SpecDataManager* tables = SpecDataManager::Find();
  currentLevelMapData = tables ? tables->GetMapData() : std::nullopt;
  const int difficulty = currentLevelMapData ? currentLevelMapData->difficulty : 0;
  if (buttonPlay) buttonPlay->GetNode().SetActive(difficulty != 1 && difficulty != 2);
  if (buttonPlayHard) buttonPlayHard->GetNode().SetActive(difficulty == 1);
  if (buttonPlaySuperHard) buttonPlaySuperHard->GetNode().SetActive(difficulty == 2);
  const int level = PlayerDataManager::IsLeagueEnter() ? PlayerDataManager::LeagueLevel() : PlayerDataManager::Level();
  for (const Ref<LevelTextLocalizer>& label : buttonPlayLevelLocal)
    if (label) label->Initialize(level);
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
  if (!tables || !tables->IsOverMaxLevel(level)) {
    if (PlayerDataManager::Life() <= 0 && PlayerDataManager::RemainUnlimitedLifeSecond() <= 0) {
      PopupMoreLives::Open();
      return;
    }
    OpenGameStart(level);
    return;
  }
  // PENDING(episodes): EpisodeJobManager::IsCompleteAllEpisode; while an episode is unfinished, PopupLeagueStart
  // opens with "Popup_League_Start_Desc" and a close action that opens the build popup.
  if (PlayerDataManager::IsLeagueEnter()) {
    // The start button makes the life check on this path.
    OpenGameStart(PlayerDataManager::LeagueLevel());
    return;
  }
  if (PlayerDataManager::IsLeagueEnterable()) {
    // PENDING(events): PopupLeagueEnter opens here.
    Refresh();
    return;
  }
  // Every level is played and no league runs: there is nothing to start until an update brings more.
  auto* notice =
      PopupManager::Instance().Open<PopupNotice>(E_Popup::PopupNotice, [] { AppReviewManager::GoToReview_URL(); });
  if (notice)
    notice->SetNoticeDesc(Localization::Get("Popup_ForceUpdate_Title"), Localization::Get("Popup_ForceUpdate_Desc"));
}
