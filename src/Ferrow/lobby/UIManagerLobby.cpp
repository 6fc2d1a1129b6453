#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/events/ButtonLeague.h"
#include "Ferrow/shop/BundleBanner.h"

#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/HeartPanel.h"
#include "Ferrow/common/hud/StarPanel.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/net/ServerPaths.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/lobby/widgets/EvenyKey.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"

REGISTER_COMPONENT(UIManagerLobby);

namespace {

constexpr std::string_view kPrologueSeenKey = "Prologe";
constexpr std::string_view kTestSceneName = "TestScene";
/// The episode set-up waits this many ends of frames, so that every page has laid itself out first.
constexpr int kSetUpFrameWaits = 3;
constexpr float kCoverFadeSeconds = 1.0f;
constexpr float kLeagueRewardCheckDelaySeconds = 0.5f;

/// One template for every lobby, so that the pool keeps one queue of toasts.
ProcessState<Template> alertTemplate;

const Template& AlertTemplate() {
  if (!*alertTemplate) *alertTemplate = UIAlert::MakeTemplate();
  return *alertTemplate;
}

/// Toasts sort above every popup and the counters lifted over them.
constexpr int kToastSortingOrder = 2000;
ProcessState<Ref<Node>> toastLayer;

/// Made again with each scene, which takes the last one with it.
Node& ToastLayer() {
  if (!*toastLayer) {
    Node& layer = Kit::MakeCanvas("ToastLayer");
    Canvas& canvas = *layer.Get<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayer = PopupManager::PopupLayer();
    canvas.sortingOrder = kToastSortingOrder;
    *toastLayer = layer;
  }
  return **toastLayer;
}

}  // namespace

void UIManagerLobby::Awake() {
  MonoSingleton::Awake();
  if (!uiAlert) uiAlert = AlertTemplate();
  if (!objKey) objKey = EvenyKey::MakeTemplate();
  // The lobby's counters are driven by its fly-ins: coins are granted before they fly, and the counter counts up as
  // they land instead of jumping at the grant.
  if (coinPanel) {
    coinPanel->isLobby = true;
    coinPanel->autoText = false;
  }
  if (starPanel) starPanel->isLobby = true;
}

void UIManagerLobby::OnDestroy() {
  PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::LevelChanged, this, &UIManagerLobby::SetBuildBtn);
  // The chat rows go back to the pool with the scene; a list that still named them would pool them a second time.
  // So does a life request still waiting for its echo: the next lobby may ask again, and the service says if not.
  if (ChatManager* chat = ChatManager::Find()) {
    chat->chatSlotList.clear();
    chat->isReqHeart = false;
  }
  // A scene switch in the middle of a chain must not leave the next screen deaf.
  if (isInputOffByLobby) Platform::EventSystem::SetEnabled(true);
  // A popup that lifted a counter may go with the scene before it puts it back; the popup layer outlives the lobby.
  for (const LiftedCounter& lifted : liftedCounters)
    if (lifted.counter && !lifted.counter->IsWithin(GetNode())) lifted.counter->Destroy();
  // The floating "+N" rises on the fly-in layer, which outlives the lobby.
  if (txtPoint && !txtPoint->GetNode().IsWithin(GetNode())) txtPoint->GetNode().Destroy();
  MonoSingleton::OnDestroy();
}

void UIManagerLobby::Init() {
  if (Scenes::Active().name == kTestSceneName) return;
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (!scenes || scenes->currentSceneType != E_SCENE::Lobby) return;

  PlayerDataManager::State& player = *PlayerDataManager::state;
  player.isLockInteration = *isGetStar;
  Preferences::SetInt(kPrologueSeenKey, 1);
  isFastAnim = false;
  ++player.lobbyEnterCount;
  MNTimer::Instance().isRankGuildRefresh = true;

  StartRoutine(UpdateRoutine());
  SetAllKey();
  StartRoutine(InitRoutine());

  SeasonInit();
  EventPhotoAlbumInit();
  TalentShowInit();
  if (isCheckRank()) ShowWinningRankContinuePopup();
  if (isCheckTalentRank()) ShowTalentRankContinuePopupInit();
  WinningInit();
  PumbleCookieInit();
  BalloonCollectInit();
  GetHeart();
  InitInputField();
  StartRoutine(SetGuild());
  InitBundleBanner();
  if (player.isFirstLobby)
    if (MNRanking* ranking = MNRanking::Find()) ranking->InitData();
}

Routine UIManagerLobby::InitRoutine() {
  for (int i = 0; i < kSetUpFrameWaits; ++i) co_await EndOfFrame();
  if (btnLeague) btnLeague->Refresh();
  // The rooms' content ships with the game, so the episode's rows and room are set up at every visit.
  EpisodeJobManager& jobs = EpisodeJobManager::Instance();
  jobs.Init();
  jobs.GetEpisodeData(PlayerDataManager::GetEpisodeListData());
  // Past the last level the build button gives way to what comes after the episodes.
  PlayerDataManager::AddEvent(PlayerDataManager::EventType::LevelChanged, this, &UIManagerLobby::SetBuildBtn);
  if (MNEpisode* page = MNEpisode::Find()) page->Init();
  InitData();
  StartRoutine(InitDialog());
  RefreshJobNoti();
  SettingProbBtn();
  if (buttonPlay) buttonPlay->Refresh();
  if (heartPanel) heartPanel->SetInitData();

  if (canvasGroup) {
    const Ref<CanvasGroup> cover = canvasGroup;
    Tweens::Fade(*canvasGroup, 0, kCoverFadeSeconds).OnComplete([cover] {
      if (cover) cover->GetNode().SetActive(false);
    });
  }
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kLeagueRewardCheckDelaySeconds);
  CheckAnyLeagueReward();
}

void UIManagerLobby::FirstRankingFetch() {
  PlayerDataManager::State& player = *PlayerDataManager::state;
  if (player.isFirstLobby || !player.isLoginSuccess || !MNRanking::Find()) return;
  const GuildManager* guilds = GuildManager::Find();
  // Until the team is known the player's own row would show none; a player below the team level has none to wait for.
  if (PlayerDataManager::Level() >= OptionDataManager::Default_Guild_Create_Level() && !isInitGuildTutorial() &&
      !(guilds && guilds->isInitGuildInfo))
    return;
  // A request that the gate would drop is tried again at a later frame.
  if (!ServerPaths::GetGlobalRankingInfo.Info().IsOpen()) return;
  player.isFirstLobby = true;
  // A failure builds the page from whatever is cached, which takes its loading cover away.
  const auto build = [] {
    if (MNRanking* ranking = MNRanking::Find()) ranking->InitData();
  };
  if (MNRanking* ranking = MNRanking::Find()) ranking->ShowLoading(true);
  NetworkRequest::RequestGetGlobalRank(nullptr, build, build);
  MNTimer::Instance().ResetRankTimer();
}

Routine UIManagerLobby::UpdateRoutine() {
  while (true) {
    PlayerDataManager::IsResetSeasonData();
    FirstRankingFetch();
    if (MNCollectEvent* collect = MNCollectEvent::Find()) collect->SetTimer();
    SetRequestHeartTimer();
    ScrollerScrollingChanged();
    CloseBubblesOnTapBeside();
    co_await NextFrame();
  }
}

void UIManagerLobby::SetCameraMask(std::uint32_t mask) {
  const bool isUiShown = (mask >> kUiLayer & 1) != 0;
  if (pnHomeUi) pnHomeUi->SetActive(isUiShown);
  if (mnScroll && mnScroll->trTabBar) mnScroll->trTabBar->SetActive(isUiShown);
}

void UIManagerLobby::SetEventSystem(bool isOn) {
  isInputOffByLobby = !isOn;
  Platform::EventSystem::SetEnabled(isOn);
}

void UIManagerLobby::ShowSimpleAlert(std::string text, float yPos) {
  // Over everything, popups too: many toasts answer a tap in a popup.
  Node& layer = ToastLayer();
  auto* alert = ObjectGenerator::Instance().GenerateObject<UIAlert>(uiAlert, &layer);
  if (!alert) return;
  alert->GetNode().SetLocalScale(1);
  alert->GetNode().SetLocalPosition({0, yPos, 0});
  alert->Init(std::move(text));
}

void UIManagerLobby::InitBundleBanner() {
  if (bundleBannerContainer) bundleBannerContainer->RefreshBanners();
}

void UIManagerLobby::InitResetData() {
  *isGetStar = false;
  FerrowIngameManager::gameEndInfo->coinCount = 0;
  if (int* collected = FerrowIngameManager::gameEndInfo->eventCoinCount.Find(GameEndInfo::EventType::BlockCollect))
    *collected = 0;
}

bool UIManagerLobby::isCheckRank() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (!scenes || scenes->currentSceneType != E_SCENE::Lobby) return false;
  const auto& winning = PlayerDataManager::state->winningEventData;
  return winning && winning->user_win_streak && winning->my_group_ranking != 0;
}

bool UIManagerLobby::isCheckTalentRank() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (!scenes || scenes->currentSceneType != E_SCENE::Lobby) return false;
  const auto& talent = PlayerDataManager::rankedEvents->talentEventData;
  return talent && talent->rank != 0;
}

void UIManagerLobby::ShowWinningRankContinuePopup() {
  const auto& winning = PlayerDataManager::state->winningEventData;
  if (!winning || !winning->user_win_streak) return;
  const UserWinStreak& streak = *winning->user_win_streak;
  NetworkRequest::RequestWinningRanking(
      streak.year, streak.week_number, streak.win_streak_id,
      [](WinStreakResultResponse reply) {
        auto& list = PlayerDataManager::state->winRankingList;
        list.clear();
        if (reply.winStreakRankingInfo) list = std::move(reply.winStreakRankingInfo->group_ranking_list);
      },
      nullptr);
}

void UIManagerLobby::ShowTalentRankContinuePopupInit() {
  NetworkRequest::RequestGetTalentShowRank(
      [](ResponsePacket_TalentShowRank reply) {
        auto& list = PlayerDataManager::state->talentRankingList;
        list.clear();
        list = std::move(reply.talentRankingInfo.ranking_list);
      },
      nullptr);
}

void UIManagerLobby::SetAllKey() {
  const auto& rows = SpecDataManager::Instance().specData.season_pass;
  if (!rows) return;
  for (const auto& row : *rows) seasonAllKeyValue += row.goal_value;
}
