/*
 * Keeps the talent show's lobby button in step with the player's records and answers its taps.
 * Init reads the state and sets the texts and the notice; only a running show also starts Tick,
 * which rewrites the countdown each frame and calls Init again at its end. OnClick refreshes the
 * records first and then opens the introduction, the running ranking or the final one. Both
 * rankings may need the server, so a loading popup covers the wait and is closed on each way out.
 */
#include "Ferrow/events/TalentShowButton.h"

#include <fmt/format.h>

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Label.h"

namespace {

/// How often the countdown's end may turn the show into its result in one button's life.
constexpr int kMostRefreshes = 1;

}  // namespace

void TalentShowButton::Awake() { refreshCount = 0; }

void TalentShowButton::Init() {
  // The old countdown stops before anything else, so repeated calls of Init don't leave two Ticks
  // writing the same label.
  tick.Stop();
  state = PlayerDataManager::GetTalentShowState();
  const auto& events = *PlayerDataManager::rankedEvents;
  switch (state) {
    case State::StartAble:
      GetNode().SetActive(true);
      SetText(txtRank, "");
      SetText(txtProgress, Localization::Get("Popup_TalentShowStart_Title"));
      ShowNotice(true);
      break;
    case State::Continue:
      GetNode().SetActive(true);
      SetText(txtRank, fmt::format("#{}", events.talentEventData->rank));
      ShowCountdown(MNTimer::GetTalentShowTimer());
      ShowNotice(false);
      tick = StartRoutine(Tick());
      break;
    case State::RewardAble: {
      GetNode().SetActive(true);
      const auto& result = events.RewardAbleTalentEventData;
      std::string rank;
      // Until the final ranking has been fetched the place stays blank, and the button still
      // offers the claim.
      if (result->rankList) {
        const int uid = PlayerDataManager::UserID();
        const auto mine = std::ranges::find(*result->rankList, uid, &RankInfo::uid);
        if (mine == result->rankList->end()) {
          // A final ranking without the player pays nothing: the result is dropped.
          PlayerDataManager::rankedEvents->RewardAbleTalentEventData = nullptr;
          // Dropping the result can change the state, so everything is read again from the start.
          Init();
          return;
        }
        rank = fmt::format("#{}", mine->rank);
      }
      SetText(txtRank, rank);
      SetText(txtProgress, Localization::Get("Popup_VIPPass_End_Time_Desc"));
      ShowNotice(true);
      break;
    }
    case State::Closed: GetNode().SetActive(false); break;
  }
}

Routine TalentShowButton::Tick() {
  while (true) {
    const double left = MNTimer::GetTalentShowTimer();
    // Counts 0 and 1 pass, so the end of the countdown refreshes at most twice. Without the limit,
    // a show that stays in Continue at zero would go through Init and a new Tick over and over.
    if (left <= 0 && refreshCount <= kMostRefreshes) {
      PlayerDataManager::RefreshTalentRewardAble();
      ++refreshCount;
      Init();
      // Init may have started a new Tick, so this one has to end here.
      co_return;
    }
    ShowCountdown(left);
    co_await NextFrame();
  }
}

void TalentShowButton::OnClick() {
  if (PopupManager::Instance().IsOpendedPopup()) return;
  // The show may have ended since the last Init, so the state is taken afresh before the tap is
  // answered.
  PlayerDataManager::RefreshTalentRewardAble();
  state = PlayerDataManager::GetTalentShowState();
  if (!IsNetworkVerified(state)) return;
  switch (state) {
    case State::StartAble: PopupManager::Instance().Open(E_Popup::PopupTalentShowStart); break;
    case State::RewardAble:
      if (PlayerDataManager::rankedEvents->RewardAbleTalentEventData->IsRequestAble())
        StartRoutine(ShowTalentRewardPopup());
      else
        Toast("Popup_TalentShow_ServerWait");
      break;
    case State::Continue: ShowTalentRankContinuePopup(); break;
    case State::Closed: break;
  }
}

void TalentShowButton::ShowTalentRankContinuePopup() {
  const Lease<Popup> loading = PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  const auto showIntroduction = [loading] {
    CloseLoading(loading);
    PopupManager::Instance().Open(E_Popup::PopupTalentShowStart);
  };
  // Neither callback uses the button itself, so the reply can still be handled after the button is
  // gone.
  NetworkRequest::RequestGetTalentShowRank(
      [loading, showIntroduction](ResponsePacket_TalentShowRank reply) {
        const auto& info = reply.talentRankingInfo;
        const auto& show = PlayerDataManager::rankedEvents->talentEventData;
        // A place of 0, an empty list or a show record that went away during the request leaves no
        // ranking to show.
        if (info.my_ranking == 0 || info.ranking_list.empty() || !show) {
          showIntroduction();
          return;
        }
        CloseLoading(loading);
        // The server's end time and place go into the player's record, where the next Init finds
        // the place for the button.
        show->end_timestamp = info.expire_timestamp;
        show->rank = info.my_ranking;
        if (auto* popup = PopupManager::Instance().Open<PopupTalentShowRank>(E_Popup::PopupTalentShowRank))
          popup->Init(info.ranking_list, false);
      },
      showIntroduction);
}

Routine TalentShowButton::ShowTalentRewardPopup() {
  const Lease<Popup> loading = PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  // The result is shared, so a claim elsewhere while this waits leaves it readable.
  const std::shared_ptr<PlayerEvent::TalentRewardAbleData> result =
      PlayerDataManager::rankedEvents->RewardAbleTalentEventData;
  if (!result) {
    CloseLoading(loading);
    co_return;
  }
  if (!result->rankList) {
    result->RequestRewardUserList();
    while (result->isRequesting) co_await NextFrame();
  }
  // The request can end without a list, so it is checked again after the wait; isUnsettled then
  // picks the toast.
  if (!result->rankList) {
    Toast(result->isUnsettled ? "Popup_TalentShow_ServerWait" : "Message_NoInternet_Default");
    CloseLoading(loading);
    co_return;
  }
  CloseLoading(loading);
  // The records are refreshed when the ranking closes, not when it opens.
  auto* popup = PopupManager::Instance().Open<PopupTalentShowRank>(
      E_Popup::PopupTalentShowRank, [] { PlayerDataManager::RefreshTalentRewardAble(); });
  if (popup) popup->Init(*result->rankList, true);
}
