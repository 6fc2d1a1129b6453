/*
 * Draws the lobby button for the current state of the win streak and routes a press to the popup
 * that fits it. Init redraws everything from the player state and, for a running streak, starts
 * Tick, which calls Init again once the week is being settled. A press refreshes the state first,
 * then opens the introduction, requests the running ranking, waits for the final one or shows a
 * toast. The two waiting paths hold a loading popup that has to be closed on their failing exits
 * too.
 */
#include "Ferrow/events/WinningButton.h"

#include <fmt/format.h>

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Label.h"

void WinningButton::Init() {
  // Only the running state starts a countdown again, so stopping it here keeps an old one from
  // writing over the text of another state.
  tick.Stop();
  state = PlayerDataManager::GetWinningState();
  const auto& winning = PlayerDataManager::state->winningEventData;
  switch (state) {
    case State::StartAble:
      GetNode().SetActive(true);
      if (objBg) objBg->SetActive(false);
      SetText(txtRank, "");
      SetText(txtProgress, Localization::Get("Event_Start_Icon_Name"));
      ShowNotice(true);
      break;
    case State::Continue:
      GetNode().SetActive(true);
      if (objBg) objBg->SetActive(true);
      // The button is reused: without a user record no earlier rank may stay on it.
      SetText(txtRank, winning->user_win_streak ? fmt::format("#{}", winning->my_group_ranking) : "");
      ShowCountdown(MNTimer::GetWinningShowTimer());
      ShowNotice(false);
      tick = StartRoutine(Tick());
      break;
    case State::RewardAble: {
      GetNode().SetActive(true);
      // Both the event data and its list are read without a check, so this state relies on the two
      // being present.
      const auto& list = *winning->not_reward_ranking_list;
      const auto mine = std::ranges::find(list, PlayerDataManager::UserID(), &RankInfo::uid);
      if (mine == list.end()) {
        // A final ranking without the player pays nothing: the state goes as after a claim.
        PlayerDataManager::state->winningEventData = nullptr;
        PlayerDataManager::state->winningStreakValue = 0;
        PlayerDataManager::SetJoinRank(false);
        Init();
        // `winning` refers to the field that was just cleared and `mine` points into its list, so
        // neither may be used after this point.
        return;
      }
      SetText(txtRank, fmt::format("#{}", mine->rank));
      SetText(txtProgress, Localization::Get("Popup_VIPPass_End_Time_Desc"));
      ShowNotice(true);
      break;
    }
    case State::Closed: GetNode().SetActive(false); break;
    case State::Calculate:
      GetNode().SetActive(true);
      SetText(txtRank, "");
      SetText(txtProgress, Localization::Get("Event_Calculate_Icon_Name"));
      ShowNotice(true);
      break;
  }
}

Routine WinningButton::Tick() {
  while (true) {
    const double left = MNTimer::GetWinningShowTimer();
    // When the time is up but the state has not yet moved to Calculate, the last text stays and
    // the check repeats on the next frame.
    if (left > 0) {
      ShowCountdown(left);
    } else if (PlayerDataManager::GetWinningState() == State::Calculate) {
      Init();
      co_return;
    }
    co_await NextFrame();
  }
}

void WinningButton::OnClickBtn() {
  if (PopupManager::Instance().IsOpendedPopup()) return;
  // The state stored by the last Init may be out of date by the time of a press, so it is
  // refreshed and read again before it decides anything.
  PlayerDataManager::RefreshWinningRewardAble();
  state = PlayerDataManager::GetWinningState();
  if (!IsNetworkVerified(state)) return;
  switch (state) {
    case State::StartAble: PopupManager::Instance().Open(E_Popup::PopupWinningStart); break;
    case State::RewardAble:
      // A final ranking that cannot be claimed yet gets the same waiting toast as one still being
      // settled.
      if (PlayerDataManager::GetRewardAble()) {
        StartRoutine(ShowWinningRewardPopup());
        break;
      }
      [[fallthrough]];
    case State::Calculate: Toast("Popup_TalentShow_ServerWait"); break;
    case State::Continue: ShowWinningRankContinuePopup(); break;
    case State::Closed: break;
  }
}

void WinningButton::ShowWinningRankContinuePopup() {
  const auto& winning = PlayerDataManager::state->winningEventData;
  const Lease<Popup> loading = PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  const auto onFail = [loading] {
    CloseLoading(loading);
    PopupManager::Instance().Open(E_Popup::PopupWinningStart);
  };
  if (!winning || !winning->user_win_streak) return onFail();
  const UserWinStreak& streak = *winning->user_win_streak;
  // The answer may arrive after the button is gone; the reference is tested before the redraw.
  const Ref<WinningButton> self = this;
  NetworkRequest::RequestWinningRanking(
      streak.year, streak.week_number, streak.win_streak_id,
      [loading, onFail, self](WinStreakResultResponse reply) {
        // An answer without a ranking counts as a failure and leads to the introduction.
        if (!reply.winStreakRankingInfo) return onFail();
        CloseLoading(loading);
        auto& player = *PlayerDataManager::state;
        const auto& info = *reply.winStreakRankingInfo;
        // The level start strip and its full ranking read this same list, so they show the new
        // places as well.
        player.winRankingList = info.group_ranking_list;
        // Checked again, since the event data may have been cleared while the request was under
        // way.
        if (player.winningEventData) {
          player.winningEventData->expire_timestamp = info.expire_timestamp;
          player.winningEventData->my_group_ranking = info.my_group_ranking;
        }
        // The button shows the rank that the ranking has just shown once it closes, as the talent show's does.
        const auto redraw = [self] {
          if (self) self->Init();
        };
        if (auto* popup = PopupManager::Instance().Open<PopupWinningRank>(E_Popup::PopupWinningRank, redraw))
          popup->Init(info.group_ranking_list, false);
      },
      onFail);
}

Routine WinningButton::ShowWinningRewardPopup() {
  const Lease<Popup> loading = PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  while (PlayerDataManager::state->isCheckWinRewadData) co_await NextFrame();
  // Read after the wait, because the pending refresh may change the event data. An empty list is
  // treated like a missing one.
  const auto winning = PlayerDataManager::state->winningEventData;
  if (winning && winning->not_reward_ranking_list && !winning->not_reward_ranking_list->empty()) {
    // Over the loading popup, which its claim closes with every other.
    if (auto* popup = PopupManager::Instance().Open<PopupWinningRank>(E_Popup::PopupWinningRank))
      popup->Init(*winning->not_reward_ranking_list, true);
    else
      CloseLoading(loading);
    co_return;
  }
  // The final ranking did not come: the wait ends rather than leaving the loading popup up.
  Toast("Message_NoInternet_Default");
  CloseLoading(loading);
}
