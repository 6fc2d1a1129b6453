/*
 * Holds the player's talent show, win streak and league data and derives from it what each event
 * offers now. Login fills the shared state and rankedEvents, and the state getters compute their
 * answer on each call instead of storing one. When an event ends, a refresh method turns the held
 * show into a claimable result, or asks the server for the streak's ranking, whose reply
 * OnSuccessRewadList puts into winningEventData.
 */
#include <algorithm>

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/storage/Preferences.h"

namespace {

using TalentState = PlayerEvent::TalentShowEventData::State;
using WinningState = PlayerEvent::WinningEventData::State;

/// The player has taken part in the current win streak.
constexpr std::string_view kStartWinningKey = "StartWinning";

bool HasPassed(std::int64_t timestamp) { return MNTimer::GetRemainTimeServer(timestamp) <= 0; }

bool IsOpened(PlayerEvent::EventType type) {
  const auto& opened = PlayerDataManager::rankedEvents->OpenedOutGameEventList;
  return std::ranges::find(opened, type) != opened.end();
}

}  // namespace

// An absent talent or league part leaves the held data as it was, and a row with year 0 counts as
// no event. Shows and results are replaced here but not removed, so a repeated login cannot drop
// an unclaimed one.
void PlayerDataManager::SetLoginRankingStates(const std::optional<ResponsePacket_Login::talentShowState>& talentInfo,
                                              const std::optional<ResponsePacket_Login::leagueState>& leagueInfo,
                                              const std::optional<ResponsePacket_Login::WinningState>& winningInfo) {
  RankedEventState& events = *rankedEvents;
  if (talentInfo) {
    if (talentInfo->user_talent_show && talentInfo->user_talent_show->year != 0)
      events.talentEventData =
          std::make_shared<PlayerEvent::TalentShowEventData>(*talentInfo->user_talent_show, talentInfo->my_ranking,
                                                             talentInfo->expire_timestamp, talentInfo->start_timestamp);
    // A result is kept even without a running show.
    if (talentInfo->not_reward_ranking_list && !talentInfo->not_reward_ranking_list->empty())
      events.RewardAbleTalentEventData =
          std::make_shared<PlayerEvent::TalentRewardAbleData>(talentInfo->not_reward_ranking_list);
  }
  if (leagueInfo && leagueInfo->not_reward_ranking_list && !leagueInfo->not_reward_ranking_list->empty())
    events.RewardAbleLeagueEventData =
        std::make_shared<PlayerEvent::LeagueRewardAbleData>(leagueInfo->not_reward_ranking_list);

  State& player = *state;
  if (!winningInfo) {
    // The server no longer tells of a streak: what is held keeps its timing but no longer counts one.
    if (player.winningEventData) player.winningEventData->user_win_streak = std::nullopt;
  } else if (winningInfo->user_win_streak && winningInfo->user_win_streak->year != 0) {
    player.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>(*winningInfo);
    player.winningStreakValue = winningInfo->user_win_streak->curr_win_streak;
  } else if (winningInfo->not_reward_ranking_list && !winningInfo->not_reward_ranking_list->empty()) {
    // Results came without a running streak: they replace the held state, while winningStreakValue
    // keeps its last count.
    player.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>(*winningInfo);
  }
}

void PlayerDataManager::SetOpenedRankingEvents(bool open_talent_show, bool open_win_streak) {
  RankedEventState& events = *rankedEvents;
  events.OpenedOutGameEventList.clear();
  state->IsOpenTalentShow = open_talent_show;
  state->IsOpenWinning = open_win_streak;
  if (open_talent_show) events.OpenedOutGameEventList.push_back(PlayerEvent::EventType::TalentShow);
  if (open_win_streak) events.OpenedOutGameEventList.push_back(PlayerEvent::EventType::WinStreak);
}

// The order sets the priority: an unclaimed result hides a running show, and StartAble is not
// reported until both are gone.
TalentState PlayerDataManager::GetTalentShowState() {
  if (rankedEvents->RewardAbleTalentEventData) return TalentState::RewardAble;
  if (rankedEvents->talentEventData) return TalentState::Continue;
  if (IsOpened(PlayerEvent::EventType::TalentShow)) return TalentState::StartAble;
  return TalentState::Closed;
}

void PlayerDataManager::RefreshTalentRewardAble() {
  RankedEventState& events = *rankedEvents;
  if (events.RewardAbleTalentEventData || !events.talentEventData || !events.talentEventData->IsOver()) return;
  // Must come before the next line, which lets go of the show this reads.
  events.RewardAbleTalentEventData = PlayerEvent::TalentRewardAbleData::FromShow(*events.talentEventData);
  events.talentEventData = nullptr;
}

// Example with a ranking of 3 and no results list: Continue while the week runs, Calculate once
// expire_timestamp has passed, RewardAble as soon as a non-empty list arrives. With a ranking of 0
// and no list it is StartAble even after the end.
WinningState PlayerDataManager::GetWinningState() {
  const auto& winning = state->winningEventData;
  if (!winning) return WinningState::StartAble;
  const auto& results = winning->not_reward_ranking_list;
  // A state that this run's result replies made has no list yet; once its week is over, its results are awaited.
  const bool awaitsResults = results ? results->empty() : winning->my_group_ranking != 0;
  if (awaitsResults && GetRewardAble()) return WinningState::Calculate;
  if (results && !results->empty()) return WinningState::RewardAble;
  if (winning->my_group_ranking == 0) return WinningState::StartAble;
  return WinningState::Continue;
}

// True for results in hand and also for an ended week whose results have not come, so it does not
// prove there is something to claim; GetWinningState tells the two apart.
bool PlayerDataManager::GetRewardAble() {
  const auto& winning = state->winningEventData;
  if (!winning) return false;
  if (winning->not_reward_ranking_list && !winning->not_reward_ranking_list->empty()) return true;
  return HasPassed(winning->expire_timestamp);
}

bool PlayerDataManager::CheckCaulation() { return GetRewardAble(); }

bool PlayerDataManager::IsCheckAbleTime() {
  return state->winningEventData && HasPassed(state->winningEventData->expire_timestamp);
}

// Waits past the week's end before fetching: with an end of 1000 and a wait of 60, nothing is
// requested until 1060. The pending flag is lowered first, even when no fetch follows, and
// TimerResetWinning raises it again if it sends one.
void PlayerDataManager::RefreshWinningRewardAble() {
  state->isCheckWinRewadData = false;
  const auto& winning = state->winningEventData;
  if (!winning || (winning->not_reward_ranking_list && !winning->not_reward_ranking_list->empty())) return;
  // In 64 bits: the server's end may lie as far ahead as its number allows.
  const std::int64_t settled =
      std::int64_t{winning->expire_timestamp} + std::int64_t{OptionDataManager::TalentShowRankSetWaitTime()};
  if (HasPassed(settled)) TimerResetWinning(false);
}

// Requests the ranking of the held streak's group, taking preWinningEventData first when there is
// one. The time is not tested here; RefreshWinningRewardAble does that before calling. With
// isCheck true the request goes out without raising isCheckWinRewadData.
void PlayerDataManager::TimerResetWinning(bool isCheck) {
  std::shared_ptr<ResponsePacket_Login::WinningState> source = state->preWinningEventData;
  if (!source) source = state->winningEventData;
  // Absent, or never ranked in a group: nothing is held to settle.
  if (!source || !source->user_win_streak || source->my_group_ranking == 0) return;
  // A state that the result replies made carries no results list: its results are still to come.
  if (!source->not_reward_ranking_list) source->not_reward_ranking_list.emplace();
  const auto& results = source->not_reward_ranking_list;
  if (!results || !results->empty()) return;
  const UserWinStreak streak = source->user_win_streak.value_or(UserWinStreak{});
  // The flag stands for a fetch in flight, so it goes up only with the request.
  if (!isCheck) state->isCheckWinRewadData = true;
  // A request that fails, or that the gate drops, must not leave the fetch pending: the reward button waits on it.
  NetworkRequest::RequestWinningRewardRankList(streak.year, streak.week_number, streak.win_streak_id, streak.group_id,
                                               &PlayerDataManager::OnSuccessRewadList,
                                               [] { state->isCheckWinRewadData = false; });
}

void PlayerDataManager::OnSuccessRewadList(ResponPacket_SetRankRewardList list) {
  state->isCheckWinRewadData = false;
  // The result may have been claimed, and the state dropped, while the request was away.
  if (!state->winningEventData) return;
  // An empty list leaves the state at Calculate after the week's end, so a later refresh can ask
  // again.
  state->winningEventData->not_reward_ranking_list = std::move(list.group_ranking_list);
  if (SceneControlManager::IsCurrent(E_SCENE::Lobby))
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->WinningInit();
}

// Updates the held object in place and leaves not_reward_ranking_list alone, which
// ResetRewardWinning fills. Unlike a login without a streak, a reply without one sets
// winningStreakValue to 0.
void PlayerDataManager::ResetWinning(const ResponseRacket_Winning& res) {
  auto& winning = state->winningEventData;
  if (!winning) winning = std::make_shared<ResponsePacket_Login::WinningState>();
  winning->user_win_streak = res.user_win_streak;
  winning->start_timestamp = res.start_timestamp;
  winning->expire_timestamp = res.expire_timestamp;
  winning->remain_time = res.remain_time;
  winning->my_group_ranking = res.my_group_ranking;
  state->winningStreakValue = res.user_win_streak ? res.user_win_streak->curr_win_streak : 0;
}

void PlayerDataManager::ResetRewardWinning(const ResponseRacket_Winning& res) {
  auto& winning = state->winningEventData;
  if (!winning) winning = std::make_shared<ResponsePacket_Login::WinningState>();
  winning->not_reward_ranking_list = res.not_reward_ranking_list;
}

void PlayerDataManager::SetJoinRank(bool isOn) { Platform::Preferences::SetInt(kStartWinningKey, isOn ? 1 : 0); }

bool PlayerDataManager::isCheckWinner() { return Platform::Preferences::GetInt(kStartWinningKey, 0) != 0; }

// A tie counts: with a best of 5, a current streak of 5 gives true and 4 gives false. A best of 0
// gives false whatever the current streak.
bool PlayerDataManager::isCheckBestWin() {
  const auto& winning = state->winningEventData;
  if (!winning || !winning->user_win_streak) return false;
  const UserWinStreak& streak = *winning->user_win_streak;
  return streak.best_win_streak != 0 && streak.curr_win_streak >= streak.best_win_streak;
}

int PlayerDataManager::CheckWinCnt() {
  const auto& winning = state->winningEventData;
  if (!winning || !winning->user_win_streak || winning->user_win_streak->best_win_streak == 0) return 0;
  return winning->user_win_streak->curr_win_streak;
}

// With a streak held, false is left for one case, no best yet while the current streak is above 0:
// best 0 and current 3 give false, best 0 and current 0 give true.
bool PlayerDataManager::IsCheckWin() {
  const auto& winning = state->winningEventData;
  if (!winning || !winning->user_win_streak) return false;
  const UserWinStreak& streak = *winning->user_win_streak;
  return streak.best_win_streak != 0 || streak.curr_win_streak <= 0;
}

// Tells whether the player qualifies for the league; IsLeagueEnter adds the held league data and
// its timer. Missing design data means no.
bool PlayerDataManager::IsLeagueEnterable() {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec || !spec->IsOverMaxLevel(Level())) return false;
  if (MNTimer::GetVersionLeagueTimer() <= 0) return false;
  // With the job manager absent, the saved completion state answers instead.
  if (const EpisodeJobManager* jobs = EpisodeJobManager::Find()) return jobs->IsCompleteAllEpisode();
  return EpisodeJobManager::IsCompleteAllEpisodeSaved();
}
