/*
 * Fills the league ranking popup and settles an ended season. Either Init stores the reward rows
 * and the ranking, works out the player's place from them, reports it to analytics and hands the
 * list to the base class, which calls back into SetResult when the season is over. Closing a
 * running ranking goes to the base class; closing an ended one sends a claim, and the popup stays
 * up under the loader until the reply. Both replies delete the popups and drop the held result
 * before they run the close callback.
 */
#include "Ferrow/events/PopupLeagueRank.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/events/RankingRewardItem.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(PopupLeagueRank);
REGISTER_COMPONENT(LeagueRankingSlot);
REGISTER_COMPONENT(LeagueDynamicContentPanel);

namespace {

constexpr double kSecondsPerMinute = 60;

// League rows are found by position, so the table must be in rank order without gaps: with 10
// rows, rank 3 reads rows[2], while ranks 0 and 11 give an empty list.
std::vector<SpecReward> RewardsOfRow(const std::vector<SpecRankingEventReward>& rows, int rank) {
  if (rank < 1 || rank > static_cast<int>(rows.size())) return {};
  const SpecDataManager* spec = SpecDataManager::Find();
  return spec ? spec->GetRewardDataList(rows[static_cast<std::size_t>(rank - 1)].reward_group_id)
              : std::vector<SpecReward>{};
}

std::vector<SpecRankingEventReward> LeagueRewardRows() {
  const SpecDataManager* spec = SpecDataManager::Find();
  return spec ? spec->GetRankingEventRewardList(RankingEvent::League) : std::vector<SpecRankingEventReward>{};
}

}  // namespace

// Asks the spec for the row's rank directly, so a row needs nothing from the popup's own
// rankRewards.
std::vector<SpecReward> LeagueRankingSlot::RewardsFor(const RankInfo& row) const {
  const SpecDataManager* spec = SpecDataManager::Find();
  return spec ? spec->GetRankingEventReward(RankingEvent::League, row.rank) : std::vector<SpecReward>{};
}

PopupLeagueRank::PopupLeagueRank() {
  popupName = "PopupLeagueRank";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

// The order matters: MyListedRank searches rankingList, and InitList reads myRankIdx and
// rankRewards, so these are set before it. A reply without a ranking leaves an empty list and a
// rank of 0.
void PopupLeagueRank::Init(const ResponsePacket_GetLeagueRank& reply) {
  isContentsEnd = false;
  isClaiming = false;
  rankRewards = LeagueRewardRows();
  rankingList = reply.league_ranking_info && reply.league_ranking_info->ranking_list
                    ? *reply.league_ranking_info->ranking_list
                    : std::vector<RankInfo>{};
  myRankIdx = MyListedRank();
  const auto& league = PlayerDataManager::rankedEvents->leagueEventData;
  // The timer counts seconds and the event takes minutes, so 5400 seconds are sent as 90.
  AppEventManager::SendCompetitionInfo(PlayerEvent::EventType::League, league ? league->group_id : 0,
                                       static_cast<float>(MNTimer::GetLeagueTimer() / kSecondsPerMinute),
                                       league ? league->tiara : 0, myRankIdx);
  InitList(rankingList, false);
}

void PopupLeagueRank::Init(std::vector<RankInfo> finalList) {
  isContentsEnd = true;
  isClaiming = false;
  rankRewards = LeagueRewardRows();
  rankingList = std::move(finalList);
  myRankIdx = MyListedRank();
  const auto& result = PlayerDataManager::rankedEvents->RewardAbleLeagueEventData;
  // Points into rankingList, which InitList assigns again, so it is read only before that call.
  const RankInfo* mine = MyRow();
  AppEventManager::SendCompetitionEnd(PlayerEvent::EventType::League, result ? result->group_id : 0,
                                      mine ? mine->score : 0, myRankIdx);
  InitList(rankingList, true);
}

bool PopupLeagueRank::IsRewardRank(int rank) const { return rank >= 1 && rank <= static_cast<int>(rankRewards.size()); }

double PopupLeagueRank::RemainTime() const { return MNTimer::GetLeagueTimer(); }

void PopupLeagueRank::SetResult(int rank) {
  if (txtRank) txtRank->SetText(Text::Format("#{0}", rank));
  const std::vector<SpecReward> rewards = RewardsOfRow(rankRewards, rank);
  // A rank inside the table can still have an empty reward group, and then the no-reward block
  // shows.
  const bool paid = IsRewardRank(rank) && !rewards.empty();
  if (objNoReward) objNoReward->SetActive(!paid);
  if (objReward) objReward->SetActive(paid);
  if (paid && imgReward) imgReward->Initialize(rewards);
}

void PopupLeagueRank::OnPopupClose() {
  if (!isContentsEnd) {
    RankingPopup::OnPopupClose();
    return;
  }
  const PopupManager* popups = PopupManager::Find();
  // While a claim is on its way, or another popup lies on top, a close does nothing, so a second
  // press cannot send a second claim.
  if (isClaiming || !popups || popups->GetCurrentPopup() != this) return;
  TryGetReward(myRankIdx);
}

// An ended ranking is left only by its claim.
void PopupLeagueRank::OnClickBackKey() {
  if (!isContentsEnd) OnPopupClose();
}

void PopupLeagueRank::OnClickBackBlock() {
  if (!isContentsEnd) OnPopupClose();
}

void PopupLeagueRank::TryGetReward(int rank) {
  const auto result = PlayerDataManager::rankedEvents->RewardAbleLeagueEventData;
  if (!result) {
    OnRewardFail();
    return;
  }
  isClaiming = true;
  PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  // The reply may come after the popup has gone, so both callbacks test this reference before they
  // use it.
  const Ref<PopupLeagueRank> self = this;
  NetworkRequest::RequestSetLeagueRankingReward(
      result->league_id, result->group_id,
      [self, rank](ResponseRacket_SetLeagueRankingReward reply) {
        if (self) self->OnRewardSuccess(rank, reply);
      },
      [self] {
        if (self) self->OnRewardFail();
      });
}

void PopupLeagueRank::OnRewardSuccess(int rank, const ResponseRacket_SetLeagueRankingReward& reply) {
  // The callback is taken out and the member emptied before the popups are deleted, so it runs
  // here once, after the rewards are granted and the records are updated.
  const Action after = std::move(closeEvent);
  closeEvent = {};
  PopupManager::Instance().DeleteAllPopup();
  isClaiming = false;
  std::vector<SpecReward> rewards;
  if (reply.is_reward == 1) rewards = RewardsOfRow(rankRewards, rank);
  GrantRankRewards(rewards, EarnedBy::League, "RewardByLuxury", rank);
  auto& ranked = *PlayerDataManager::rankedEvents;
  // The next season can be entered while this result waits for its popup; only the ended season's record goes.
  const int claimedLeague = ranked.RewardAbleLeagueEventData ? ranked.RewardAbleLeagueEventData->league_id : 0;
  // If season 7 is claimed while season 8 is already entered, the ids differ and the record of
  // season 8 stays.
  if (ranked.leagueEventData && ranked.leagueEventData->league_id == claimedLeague) ranked.leagueEventData.reset();
  ranked.RewardAbleLeagueEventData.reset();
  if (after) after();
}

// Also reached without a request, when no result is held. It grants nothing, and the running
// season's record stays as it is.
void PopupLeagueRank::OnRewardFail() {
  const Action after = std::move(closeEvent);
  closeEvent = {};
  isClaiming = false;
  PlayerDataManager::rankedEvents->RewardAbleLeagueEventData.reset();
  PopupManager::Instance().DeleteAllPopup();
  if (after) after();
}
