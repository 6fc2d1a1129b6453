// How a level ends: the clear sequence, the game-over sequence, the clear's game-end reply and the way back to the
// lobby.

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameClear.h"
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/storage/Preferences.h"

namespace {

/// The end-of-level bonus starts this long after the goals are met, so that the last crush is seen.
constexpr float kBonusDelaySeconds = 0.25f;
// Used when the level is lost; the clear sequence here does not touch the music.
constexpr float kMusicFadeSeconds = 0.6f;
/// The balloon event's lobby animations are due again after any clear.
constexpr std::string_view kBalloonAnimationKeys[]{"BalloonCollect_ani_1", "BalloonCollect_ani_2",
                                                   "BalloonCollect_ani_3", "BalloonCollect_start_ani"};

using EndEvent = GameEndInfo::EventType;

// Gives 0 without a record, which matches no step in ClearFunnelStep, so no funnel event is sent.
int RecordId() {
  const auto& record = *FerrowIngameManager::gameStartMapData;
  return record ? record->id : 0;
}

// Only the listed levels are milestones; for the rest the empty result tells OnGameClear to send
// nothing.
std::optional<AppEventManager::FunnelStep> ClearFunnelStep(int levelId) {
  using Step = AppEventManager::FunnelStep;
  switch (levelId) {
    case 1: return Step::Level1Cleared;
    case 2: return Step::LevelCleared2;
    case 3: return Step::LevelCleared3;
    case 5: return Step::LevelCleared5;
    case 10: return Step::LevelCleared10;
    case 15: return Step::LevelCleared15;
    case 20: return Step::LevelCleared20;
    case 25: return Step::LevelCleared25;
    case 50: return Step::LevelCleared50;
    default: return std::nullopt;
  }
}

// A missing popup manager counts as no popup, so the waits built on this cannot hang for lack of
// one.
bool IsAnyPopupOpen() {
  const PopupManager* popups = PopupManager::Find();
  return popups && popups->GetCurrentPopup();
}

// The type tells which path TalentShowProgress took: -1 for an update of the running show, 2 for a
// show taken on for the first time, 1 for a different show replacing the stored one, 0 for a reply
// that brought no usable show. Without a show the cup is sent as empty text.
void SendTalentTrace(int type, const std::optional<UserTalentShow>& show) {
  AppEventManager::SendCloudCustomEvent("TraceTalentShow", {{"type", std::to_string(type)},
                                                            {"cup", show ? std::to_string(show->cup) : std::string()},
                                                            {"uid", std::to_string(PlayerDataManager::UserID())}});
}

/// The current show has ended: it waits for its reward, and the level goes on without one. An older result that
/// still waits for its claim keeps its place; the ended show becomes a result once that one is claimed.
void RetireTalentShow() {
  auto& ranked = *PlayerDataManager::rankedEvents;
  if (ranked.talentEventData && !ranked.RewardAbleTalentEventData) {
    // The result is built from the show's data, so it must come before the reset that drops it.
    ranked.RewardAbleTalentEventData = PlayerEvent::TalentRewardAbleData::FromShow(*ranked.talentEventData);
    ranked.talentEventData.reset();
  }
  PlayerDataManager::RefreshTalentRewardAble();
}

}  // namespace

// Shared by clear, loss and quit. The facts are read at the call, so callers run it before they
// change moves or goals.
void FerrowIngameManager::SendLevelEndAnalytics() const {
  if (isLeague) {
    const auto& league = PlayerDataManager::rankedEvents->leagueEventData;
    AppEventManager::SendLeagueRoundEnd(LevelFacts(), league ? league->group_id : 0,
                                        static_cast<float>(MNTimer::GetLeagueTimer() / 60.0),
                                        league ? league->tiara : 0, league ? league->rank : 0);
    return;
  }
  AppEventManager::SendAppEventLevelEnd(LevelFacts());
}

void FerrowIngameManager::MarkDynamicBalanceAfterTries() const {
  // OnGameStart has already counted this play, and the limit is inclusive: with a retry count of
  // 5, the fifth try sets the mark. The mark goes on the player's own level, in a league round
  // too.
  if (PlayerDataManager::LevelTryCount() >= OptionDataManager::DynamicRetryCount())
    PlayerDataManager::SetDynamicBalanceLevel(PlayerDataManager::Level());
}

void FerrowIngameManager::SendGameEnd(std::function<void(ResponsePacket_GameEnd)> onSuccess,
                                      std::function<void()> onFail, bool isTalent) {
  const Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  // Offline, the end goes as an offline game end, which is taken now, while the board is as it ended.
  auto offline = [self = Ref<FerrowIngameManager>(this)] {
    // The offline path may run later than this call, so it checks that the manager still exists
    // and looks the board up again instead of keeping the reference from above.
    if (!self) return;
    if (const auto* board = Pebblegrid::BoardManager::Find())
      NetworkRequest::RequestOfflineGameEnd(*self, *board, self->cashedGameStartPacket, self->gameStartTime,
                                            Clock::UtcNow());
  };
  NetworkRequest::RequestGameEnd(*this, board, std::move(onSuccess), std::move(onFail), std::move(offline), isLeague,
                                 isTalent);
}

// Reports the win at once and leaves the bonus, rewards and save to ClearRoutine, so the report
// reflects the board as the goals were met.
void FerrowIngameManager::OnGameClear() {
  AppEventManager::SendTamblinPlayCount();
  if (const auto step = ClearFunnelStep(RecordId())) AppEventManager::SendAppEventFunnel(*step);
  SendLevelEndAnalytics();

  // The game-end report reads these two, so they are written before it.
  GameEndInfo& result = *gameEndInfo;
  if (isLeague) result.eventCoinCount[EndEvent::League] = GetEventCoinCountByDifficulty();
  if (PlayerDataManager::state->IsOpenTalentShow)
    result.eventCoinCount[EndEvent::TalentShow] = GetEventCoinCountByDifficulty();
  // The handler copies the level id and the league flag instead of holding this manager, because
  // the reply may arrive once the lobby has loaded. If the report fails, the clear is noted
  // locally.
  SendGameEnd([levelId = RecordId(),
               league = isLeague](ResponsePacket_GameEnd reply) { OnGameClearReply(reply, levelId, league); },
              [] { AppEventDataManager::LevelLocalClear(); }, PlayerDataManager::state->IsOpenTalentShow);

  isGameClear = true;
  // Kept before ClearRoutine starts the bonus, so it holds the moves left at the moment of
  // winning.
  endClearMove = move.Count();
  if (modePanel) modePanel->UpdateState(endClearMove);
  StartRoutine(ClearRoutine());
}

Routine FerrowIngameManager::ClearRoutine() {
  co_await Seconds(kBonusDelaySeconds);
  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  if (board.firstSlot)
    board.CreateActivate(board.firstSlot->index, Pebblegrid::Activates::Common_BlockConvert_Param_StageEnd);
  // The comparison is strict: a player exactly at the unskippable level does not see the hint.
  if (PlayerDataManager::Level() > OptionDataManager::Ingame_Gameend_Unskippable_Level()) ShowSkipHint(true);
  co_await Until([] { return !IsAnyPopupOpen(); });
  // The bonus has to play out first. Pieces it clears can still add to outGameCollectCount, which
  // is read just below.
  co_await Until([] { return Pebblegrid::BoardManager::Instance().workingActivates.empty(); });

  GameEndInfo& result = *gameEndInfo;
  result.eventCoinCount[EndEvent::BlockCollect] = outGameCollectCount;
  result.collectEventId = outGameCollectEventId;
  if (const SpecDataManager* spec = SpecDataManager::Find()) {
    const int difficulty = gameStartMapData->has_value() ? (*gameStartMapData)->difficulty : 0;
    result.eventCoinCount[EndEvent::PumblesCookie] = spec->GetPumbleCookieDifficultGainCount(difficulty);
    result.eventCoinCount[EndEvent::BalloonCollect] = spec->GetBalloonCollectionCurrentGainCount();
  }
  for (const std::string_view key : kBalloonAnimationKeys) Preferences::DeleteKey(key);

  // From here the bookings made at the start are taken back: the life mark goes, and the streak
  // returns to its value from before the level. It is restored ahead of LevelClear, which would
  // otherwise meet the cleared one.
  PlayerDataManager::ClearNeedLifeReduceOnStart();
  PlayerDataManager::SetSuccessCount(originSuccessCount);
  PlayerDataManager::LevelClear(outGameLevel);
  // A league round gives no star.
  if (!isLeague) PlayerDataManager::GainStar(1, EarnedBy::LevelClear);
  // Set after the game-end report was requested, unlike the League and TalentShow points, so it
  // reaches the lobby through gameEndInfo.
  result.eventCoinCount[EndEvent::SeasonPass] = GetEventCoinCountByDifficulty();

  if (MNTimer* timer = MNTimer::Find()) {
    // When a refresh is due, the ranking is fetched from the server in both modes. Otherwise the
    // rank is advanced locally, by level in a normal game and by the league's own rule in a league
    // round.
    if (!isLeague && !timer->isRankRefresh) {
      timer->LocalRankUp(outGameLevel);
    } else if (timer->isRankRefresh) {
      NetworkRequest::RequestGetGlobalRank(nullptr, nullptr);
      // Sets the next refresh as a point in time: at second 100 with a timer of 300, it falls at
      // 400.
      timer->rankTime = static_cast<float>(Time::Now()) + static_cast<float>(OptionDataManager::RankTimer());
      timer->isRankRefresh = false;
    } else {
      timer->LocalLeagueRank();
    }
  }
  // Saved before the popup opens, because closing the popup leaves the scene, and the clear must
  // be stored by then.
  PlayerDataManager::SaveUserData(true);

  // Its close raises the lobby's reward flag and loads the Lobby.
  if (auto* clear = PopupManager::Instance().Open<PopupGameClear>(E_Popup::PopupGameClear))
    clear->InitGameLevel(outGameLevel, move.Count(),
                         gameStartMapData->has_value() ? (*gameStartMapData)->difficulty : 0);
  ShowSkipHint(false);
}

// Static, and fed by parameters, so that it works without a live manager.
void FerrowIngameManager::OnGameClearReply(const ResponsePacket_GameEnd& reply, int levelId, bool isLeague) {
  if (reply.server_clear_time) AppEventDataManager::LevelClear(*reply.server_clear_time);
  // Runs before the streak code, because it can retire or create the show whose state decides
  // below whether the streak counts.
  TalentShowProgress(reply.user_talent_show_info);
  PlayerDataManager::State& player = *PlayerDataManager::state;
  player.guild_id = reply.guild_id;
  // Tests the flag as it stood before this reply; the new value is stored only at the end. A clear
  // whose reply opens the streak therefore does not count towards it, while one whose reply closes
  // it still does.
  if (player.IsOpenWinning) {
    if (PlayerDataManager::Level() < OptionDataManager::Default_Winning_Start_Level()) {
      player.winningStreakValue = 0;
    } else {
      using TalentState = PlayerEvent::TalentShowEventData::State;
      const TalentState talent = PlayerDataManager::GetTalentShowState();
      // While a talent show waits for its reward or is in the Continue state, the streak is
      // frozen: neither raised nor reset, and nothing is sent.
      if (talent != TalentState::RewardAble && talent != TalentState::Continue) {
        ++player.winningStreakValue;
        const SpecDataManager* spec = SpecDataManager::Find();
        // The pair 1, 1 reports a win, where OnLossReply sends 0, 0. The league id is 0 outside a
        // league round.
        NetworkRequest::RequestWinningGameClear(levelId, 1, 1, isLeague && spec ? spec->GetLeagueId() : 0, nullptr,
                                                nullptr);
      }
    }
  } else {
    player.winningStreakValue = 0;
  }
  player.IsOpenWinning = reply.open_win_streak;
}

// Brings the stored show in line with the reply: update the same show, retire a different one, or
// create the first. Without a usable show it only retires one whose time has run out.
void FerrowIngameManager::TalentShowProgress(const std::optional<ResponsePacket_GameEnd::UserTalentShowInfo>& info) {
  auto& ranked = *PlayerDataManager::rankedEvents;
  if (info && PlayerDataManager::state->IsOpenTalentShow && info->user_talent_show) {
    const UserTalentShow& show = *info->user_talent_show;
    if (const auto& current = ranked.talentEventData) {
      // Year, week and show id must all match, so the same show id in week 13 is a different show
      // from week 12.
      if (current->year != show.year || current->week != show.week_number || current->show_id != show.show_id) {
        // A new week's show has begun: the old one waits for its reward and this clear counts for neither.
        RetireTalentShow();
        // The variable current refers to the stored pointer itself, which RetireTalentShow may
        // just have emptied, so it must not be read after that call. Once the slot is empty, a
        // later reply with a show fills it through the branch below.
        SendTalentTrace(1, show);
        return;
      }
      current->goods = show.cup;
      current->rank = info->my_ranking;
      current->end_timestamp = info->expire_timestamp;
      SendTalentTrace(-1, show);
    } else {
      ranked.talentEventData = std::make_shared<PlayerEvent::TalentShowEventData>(
          show, info->my_ranking, info->expire_timestamp, info->start_timestamp);
      SendTalentTrace(2, show);
    }
    // The first entry is queued in gameEndInfo, which outlives this scene.
    if (info->is_first) {
      gameEndInfo->firstEnterEvent.push_back(EndEvent::TalentShow);
      AppEventManager::SendTalentShowMatch(show.group_id);
    }
    return;
  }
  // A reply without a show (a repeated report, or a level that won no cup) leaves a running show as it was.
  if (ranked.talentEventData && ranked.talentEventData->IsOver()) RetireTalentShow();
  SendTalentTrace(0, info ? info->user_talent_show : std::nullopt);
}

// The base class expects a plain return, so the task is dropped here and nothing waits for the
// sequence or sees its result.
void FerrowIngameManager::OnGameOver() { [[maybe_unused]] const Task<> sequence = GameOverSequence(); }

Task<> FerrowIngameManager::GameOverSequence() {
  AppEventManager::SendTamblinPlayCount();
  SendLevelEndAnalytics();
  MarkDynamicBalanceAfterTries();
  Audio::StopMusic(kMusicFadeSeconds);
  // The handler takes only the guild id. The player may still continue from here, so the lost
  // streak is not reported yet; that belongs to OnLossReply.
  SendGameEnd([](ResponsePacket_GameEnd reply) { PlayerDataManager::state->guild_id = reply.guild_id; }, nullptr,
              false);
  PopupManager::Instance().Open(E_Popup::PopupIngameNoMove);
  // The continue offer must not open on top of the no-moves popup, so the sequence waits until no
  // popup is left.
  co_await Until([] { return !IsAnyPopupOpen(); });
  // The offer continues the level or gives it up.
  if (auto* offer = PopupManager::Instance().Open<PopupGameContinue>(E_Popup::PopupIngameContinue)) {
    offer->isSeapassBuy = false;
    offer->InitPopup(outGameCollectCount);
  }
}

void FerrowIngameManager::OnLossReply(const ResponsePacket_GameEnd& reply) {
  PlayerDataManager::State& player = *PlayerDataManager::state;
  player.guild_id = reply.guild_id;
  // The guild id is stored before these exits, so it is updated even where the streak does not
  // apply.
  if (!player.IsOpenWinning || PlayerDataManager::Level() < OptionDataManager::Default_Winning_Start_Level()) return;
  using TalentState = PlayerEvent::TalentShowEventData::State;
  const TalentState talent = PlayerDataManager::GetTalentShowState();
  if (talent == TalentState::RewardAble || talent == TalentState::Continue) return;
  // The mode comes from the player data, since a static handler has no manager to ask. It selects
  // both the level and the league id in the report.
  const bool inLeague = PlayerDataManager::IsLeagueEnter();
  const SpecDataManager* spec = SpecDataManager::Find();
  NetworkRequest::RequestWinningGameClear(inLeague ? PlayerDataManager::LeagueLevel() : PlayerDataManager::Level(), 0,
                                          0, inLeague && spec ? spec->GetLeagueId() : 0, nullptr, nullptr);
}

// Does not touch the bookings made at the start, so the life mark and the cleared streak stay in
// force after quitting. The analytics go out before the scene change, while the board can still be
// read.
void FerrowIngameManager::GameQuit() {
  SendLevelEndAnalytics();
  MarkDynamicBalanceAfterTries();
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default);
}
