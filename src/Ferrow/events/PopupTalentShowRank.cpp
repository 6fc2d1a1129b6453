/*
 * Shows the talent show's ranking and, for an ended show, claims its reward on closing. Init picks
 * the show's year and week from the running show or from the result that waits for its claim, and
 * stamps them on the rows, since row rewards are looked up by week. Closing a running ranking
 * stores the player's rank and refreshes the lobby button. Closing an ended one sends the claim,
 * whose success grants the reward and drops the result, while a failure keeps it.
 */
#include "Ferrow/events/PopupTalentShowRank.h"

#include <algorithm>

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
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(PopupTalentShowRank);
REGISTER_COMPONENT(TalentShowRankingSlot);
REGISTER_COMPONENT(TalentShowDynamicContentPanel);

namespace {

constexpr double kSecondsPerMinute = 60;

// Does nothing outside the lobby scene, so the close and reply handlers can call it wherever the
// popup was open.
void InitLobbyButton() {
  if (!SceneControlManager::IsCurrent(E_SCENE::Lobby)) return;
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->TalentShowInit();
}

}  // namespace

// The row

void TalentShowRankingSlot::Refresh(bool isBool) {
  GetNode().name = std::to_string(data.rank);
  RankingRowSlot::Refresh(isBool);
}

// The year and week come from the row itself, so they must be stamped by the popup's Init before
// the row is filled.
std::vector<SpecReward> TalentShowRankingSlot::RewardsFor(const RankInfo& row) const {
  const SpecDataManager* spec = SpecDataManager::Find();
  return spec ? spec->GetRankingEventReward(RankingEvent::TalentShow, row.rank, row.year, row.week_number)
              : std::vector<SpecReward>{};
}

std::string TalentShowRankingSlot::NameFor(const RankInfo& row) const {
  return row.uid == PlayerDataManager::UserID() ? PlayerDataManager::NickName() : row.nickname;
}

// The popup

PopupTalentShowRank::PopupTalentShowRank() {
  popupName = "PopupTalentShowRank";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupTalentShowRank::Init(std::vector<RankInfo> list, bool isEnd) {
  isEndContents = isEnd;
  const auto& events = *PlayerDataManager::rankedEvents;
  const auto& result = events.RewardAbleTalentEventData;
  const auto& show = events.talentEventData;
  // An ended ranking reads the held result and a running one the current show; if that record is
  // missing, year and week are 0.
  year = isEnd ? (result ? result->year : 0) : (show ? show->year : 0);
  week = isEnd ? (result ? result->week_number : 0) : (show ? show->week : 0);
  // Stamped before the list is copied and passed on, because the list's rows and the player's
  // pinned row are both filled from these copies.
  for (RankInfo& row : list) {
    row.year = year;
    row.week_number = week;
  }
  const SpecDataManager* spec = SpecDataManager::Find();
  rankRewards = spec ? spec->GetRankingEventRewardList(RankingEvent::TalentShow, year, week)
                     : std::vector<SpecRankingEventReward>{};
  InitRewardBox();
  // MyListedRank and MyRow search this copy, so it is set before them. The pointer from MyRow ends
  // with InitList, which assigns rankingList again.
  rankingList = list;
  myRankIdx = MyListedRank();
  const RankInfo* mine = MyRow();
  if (isEnd)
    AppEventManager::SendCompetitionEnd(PlayerEvent::EventType::TalentShow, result ? result->group_id : 0,
                                        mine ? mine->score : 0, myRankIdx);
  else
    AppEventManager::SendCompetitionInfo(PlayerEvent::EventType::TalentShow, show ? show->group_id : 0,
                                         static_cast<float>(MNTimer::GetTalentShowTimer() / kSecondsPerMinute),
                                         show ? show->goods : 0, myRankIdx);
  InitList(std::move(list), isEnd);
}

bool PopupTalentShowRank::IsRewardRank(int rank) const { return HasWeeklyReward(rankRewards, rank); }

double PopupTalentShowRank::RemainTime() const { return MNTimer::GetTalentShowTimer(); }

void PopupTalentShowRank::SetResult(int rank) {
  if (txtRank) txtRank->SetText(Text::Format("#{0}", rank));
  // Uses the year and week that Init stored, so that the result shows the rewards of the same week
  // as the rows.
  const std::vector<SpecReward> rewards = WeeklyRewards(rankRewards, rank, year, week);
  if (objNoReward) objNoReward->SetActive(rewards.empty());
  if (objReward) objReward->SetActive(!rewards.empty());
  if (!rewards.empty() && imgReward) imgReward->Initialize(rewards);
}

void PopupTalentShowRank::OnInfoButtonPress() { PopupManager::Instance().Open(E_Popup::PopupTalentShowStart); }

void PopupTalentShowRank::OnPopupClose() {
  const PopupManager* popups = PopupManager::Find();
  // Only the top popup may close, so a press that arrives under the loader or another popup sends
  // no claim.
  if (!popups || popups->GetCurrentPopup() != this) return;
  // Both values are read before the base class closes the popup, and the steps below work from
  // these copies.
  const bool ended = isEndContents;
  const int rank = myRankIdx;
  RankingPopup::OnPopupClose();
  if (!ended) {
    // The rank is stored before InitLobbyButton runs, so that the button is set up with the new
    // place.
    if (const auto& show = PlayerDataManager::rankedEvents->talentEventData) show->rank = rank;
    if (PlayerDataManager::IsUserNeverChangedNickname()) PopupManager::Instance().Open(E_Popup::PopupEnterName);
    InitLobbyButton();
    return;
  }
  const auto result = PlayerDataManager::rankedEvents->RewardAbleTalentEventData;
  // Without a held result there is nothing to claim, so this ends like a failed request: the
  // popups close and the button is set up again.
  if (!result) {
    OnRewardFail();
    return;
  }
  // Sent for every rank: a rank that pays nothing is retired by its claim as well.
  PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  const Ref<PopupTalentShowRank> self = this;
  NetworkRequest::RequestSetTalentRankingReward(
      result->year, result->week_number, result->show_id, result->group_id,
      [self](ResponsePacket_SetTalentShowRankingReward reply) {
        if (self) self->OnRewardSuccess(reply);
      },
      [self] {
        if (self) self->OnRewardFail();
      });
}

void PopupTalentShowRank::OnRewardSuccess(const ResponsePacket_SetTalentShowRankingReward& reply) {
  CloseAll();
  const int rank = myRankIdx;
  // The server decides whether a reward is due, while the items come from the local tables. A rank
  // without a row gives an empty list, for which nothing is granted.
  if (reply.is_reward == 1)
    GrantRankRewards(WeeklyRewards(rankRewards, rank, year, week), EarnedBy::Talent, "RewardByTalent", rank);
  // Dropped before the refresh and the button's setup, so that both run with no result waiting.
  PlayerDataManager::rankedEvents->RewardAbleTalentEventData = nullptr;
  PlayerDataManager::RefreshTalentRewardAble();
  InitLobbyButton();
}

void PopupTalentShowRank::OnRewardFail() {
  // The result stays, to be claimed again.
  CloseAll();
  InitLobbyButton();
}
