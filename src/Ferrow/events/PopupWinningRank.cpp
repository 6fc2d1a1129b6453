/*
 * Shows the win streak's ranking and settles the ended week when it is closed. The reward depends
 * on the player's row in the unclaimed list held by the player state, not on the list shown: its
 * year and week choose the reward, and its ids go into the claim. Closing a running ranking only
 * stores the player's place. Success, failure and a missing row all end in the same clean-up,
 * which must come after the last use of that row.
 */
#include "Ferrow/events/PopupWinningRank.h"

#include <algorithm>

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/RankingRewardItem.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(PopupWinningRank);
REGISTER_COMPONENT(WinningRankingSlot);
REGISTER_COMPONENT(WinningDynamicContentPanel);

namespace {

// Both keys are set to 0 after a successful claim.
constexpr std::string_view kWinningPopupKey = "Popup_Winning";
constexpr std::string_view kWinningRankPopupKey = "Popup_Winning_Rank";
/// The places with a background and a shine of their own.
constexpr int kPodium = 3;

}  // namespace

// The row

void WinningRankingSlot::Refresh(bool isBool) {
  // The base fills the row first, since it sets the score colour from the row's palette; the white
  // set below would otherwise be overwritten.
  TalentShowRankingSlot::Refresh(isBool);
  if (txtScore) txtScore->SetTextColor(Color::Hex(0xFFFFFF));
  SetBgImage();
}

std::vector<SpecReward> WinningRankingSlot::RewardsFor(const RankInfo& row) const {
  const SpecDataManager* spec = SpecDataManager::Find();
  // Looked up by place alone, unlike the talent show's rows, which also pass a year and a week.
  return spec ? spec->GetRankingEventReward(RankingEvent::WinStreak, row.rank) : std::vector<SpecReward>{};
}

void WinningRankingSlot::SetBgImage() {
  const int rank = data.rank;
  // A place counts here only if it also has a sprite: rank 2 uses sprRankBg[1], rank 4 is out, and
  // with two sprites loaded rank 3 gets neither background nor shine.
  const bool isPodium = rank >= 1 && rank <= kPodium && rank <= static_cast<int>(sprRankBg.size());
  // The first places' backgrounds take the place of the row's frame.
  if (imgRankBg && isPodium) imgRankBg->SetSprite(sprRankBg[static_cast<std::size_t>(rank - 1)]);
  // The team's name keeps the row's colour on the first places' light backgrounds too, where white would not read.
  const std::size_t look = isMine ? 0 : 1;
  // Entry 0 is the player's colour and entry 1 the others'; a shorter array leaves the colour as
  // it is.
  if (txtGuildName && colorTxtTeam.size() > look) txtGuildName->SetTextColor(colorTxtTeam[look]);
  if (uiShiny) uiShiny->SetActive(isPodium);
  if (frame) frame->SetActive(isMine);
}

// The popup

PopupWinningRank::PopupWinningRank() {
  popupName = "PopupWinningRank";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupWinningRank::Init(std::vector<RankInfo> list, bool isEnd) {
  isEndContents = isEnd;
  const SpecDataManager* spec = SpecDataManager::Find();
  // The rows come without a week; WeeklyRewards picks the week's reward group from the matching
  // row later.
  rankRewards = spec ? spec->GetRankingEventRewardList(RankingEvent::WinStreak) : std::vector<SpecRankingEventReward>{};
  InitRewardBox();
  rankingList = list;
  // Needs rankingList from the line above, and InitList in turn needs this rank for the result and
  // the pinned row.
  myRankIdx = MyListedRank();
  InitList(std::move(list), isEnd);
}

bool PopupWinningRank::IsRewardRank(int rank) const { return HasWeeklyReward(rankRewards, rank); }

double PopupWinningRank::RemainTime() const { return MNTimer::GetWinningShowTimer(); }

// Returns null when no event data is held, when it has no unclaimed list, or when the player is
// not in that list. The pointer leads into the held data, so it must not be used after CommonEnd
// has dropped it.
const RankInfo* PopupWinningRank::MyUnclaimedRow() {
  const auto& winning = PlayerDataManager::state->winningEventData;
  if (!winning || !winning->not_reward_ranking_list) return nullptr;
  const auto& list = *winning->not_reward_ranking_list;
  const auto row = std::ranges::find(list, PlayerDataManager::UserID(), &RankInfo::uid);
  return row == list.end() ? nullptr : &*row;
}

void PopupWinningRank::SetResult(int rank) {
  if (txtRank) txtRank->SetText(Text::Format("#{0}", rank));
  // Without an unclaimed row there is no week to look up, so the no-reward block shows whatever
  // the rank is.
  const RankInfo* mine = MyUnclaimedRow();
  const std::vector<SpecReward> rewards =
      mine ? WeeklyRewards(rankRewards, rank, mine->year, mine->week_number) : std::vector<SpecReward>{};
  if (objNoReward) objNoReward->SetActive(rewards.empty());
  if (objReward) objReward->SetActive(!rewards.empty());
  if (!rewards.empty() && imgReward) imgReward->Initialize(rewards);
}

void PopupWinningRank::OnInfoButtonPress() { PopupManager::Instance().Open(E_Popup::PopupWinningStart); }

void PopupWinningRank::OnPopupClose() {
  const PopupManager* popups = PopupManager::Find();
  // A popup that is not on top ignores the close, so the claim is not sent again from under the
  // loader.
  if (!popups || popups->GetCurrentPopup() != this) return;
  const bool ended = isEndContents;
  const int rank = myRankIdx;
  RankingPopup::OnPopupClose();
  if (!ended) {
    // Kept in the player state, so the place outlives the popup.
    if (const auto& winning = PlayerDataManager::state->winningEventData) winning->my_group_ranking = rank;
    if (PlayerDataManager::IsUserNeverChangedNickname()) PopupManager::Instance().Open(E_Popup::PopupEnterName);
    return;
  }
  const RankInfo* mine = MyUnclaimedRow();
  // A final ranking without the player pays nothing: the state goes as after a claim.
  if (!mine) {
    OnRewardFail();
    return;
  }
  PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  // Tested in both callbacks, as the popup may be gone when the reply arrives.
  const Ref<PopupWinningRank> self = this;
  NetworkRequest::RequestWinningReward(
      mine->year, mine->week_number, mine->win_streak_id, mine->group_id,
      [self](ResponsePacket_SetWinReward reply) {
        if (self) self->OnRewardSuccess(reply);
      },
      [self] {
        if (self) self->OnRewardFail();
      });
}

void PopupWinningRank::OnRewardSuccess(const ResponsePacket_SetWinReward& reply) {
  CloseAll();
  const int rank = myRankIdx;
  // Looked up again because the row found at closing was not kept; this must happen before
  // CommonEnd drops the data.
  const RankInfo* mine = MyUnclaimedRow();
  if (reply.is_reward == 1 && mine)
    GrantRankRewards(WeeklyRewards(rankRewards, rank, mine->year, mine->week_number), EarnedBy::Talent, "RewardByBadge",
                     rank);
  // The next week's introductions show again.
  Preferences::SetInt(kWinningPopupKey, 0);
  Preferences::SetInt(kWinningRankPopupKey, 0);
  CommonEnd();
}

// Grants nothing and leaves the two introduction keys alone, but drops the week's state like a
// success.
void PopupWinningRank::OnRewardFail() {
  CloseAll();
  CommonEnd();
}

void PopupWinningRank::CommonEnd() {
  auto& player = *PlayerDataManager::state;
  // The event data goes before the refresh and the button's setup, so that both see a week that is
  // over. The streak restarts from 0 and the player counts as not joined.
  player.winningEventData = nullptr;
  // The claimed week's streak flies to the button no more.
  player.preWinningEventData = nullptr;
  PlayerDataManager::RefreshWinningRewardAble();
  player.winningStreakValue = 0;
  PlayerDataManager::SetJoinRank(false);
  if (SceneControlManager::IsCurrent(E_SCENE::Lobby))
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->WinningInit();
}
