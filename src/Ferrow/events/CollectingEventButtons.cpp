/*
 * Keeps the cookie and balloon event buttons in step with the player's current run. Each Init
 * stops the running routines, reads the record, hides the button when there is nothing to show,
 * and otherwise chooses the badge, the line of text and the ring from the run's state. The
 * countdown loop has no end of its own: it lasts until the next Init or until the button is
 * disabled. It reads goalTime, which therefore has to be set before the countdown starts.
 */
#include "Ferrow/events/CollectingEventButtons.h"

#include <algorithm>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Ferrow/events/MNTimer.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(PumblesCookieButton);
REGISTER_COMPONENT(BalloonCollectButton);

namespace {

constexpr float kRingSeconds = 0.5f;
// Ring values run from 0 to 100 in this code, while the image's fill runs from 0 to 1.
constexpr float kFull = 100;
constexpr std::string_view kEndedTerm = "Popup_VIPPass_End_Time_Desc";
constexpr std::string_view kBalloonNewKey = "Balloon_Collect_Event_New";

using CycleState = CollectEventCycle::State;

const SpecDataManager* Tables() { return SpecDataManager::Find(); }

}  // namespace

// CollectingEventButton

float CollectingEventButton::RingValue() const { return imgSlider ? imgSlider->fillAmount * kFull : 0; }

// A countdown stopped here does not come back by showing the node again; it takes another Init.
void CollectingEventButton::OnDisable() { StopAllRoutines(); }

void CollectingEventButton::SetRing(float value, bool isAnimating) {
  if (!imgSlider) return;
  // Values outside the range are clamped: 45 gives 0.45, and 130 gives 1.
  const float share = std::clamp(value, 0.f, kFull) / kFull;
  // An older tween must go first, or it would keep writing its own fill over the value set below.
  Tweens::Kill(*imgSlider);
  if (isAnimating)
    Tweens::Fill(*imgSlider, share, kRingSeconds).Ease(Ease::OutQuad);
  else
    imgSlider->fillAmount = share;
}

void CollectingEventButton::ShowBadge(int count) {
  if (objNotice) objNotice->SetActive(count > 0);
  if (txtNotice) txtNotice->SetText(std::to_string(count));
}

// This label is also the countdown's. A term stays readable only while no countdown runs, since
// the countdown rewrites the label every frame.
void CollectingEventButton::ShowTerm(std::string_view term) {
  if (txtProgress) txtProgress->SetText(Localization::Get(term));
}

// Does not stop an earlier countdown; both Init methods do that before they come here.
void CollectingEventButton::StartCountdown() { StartRoutine(Countdown()); }

Routine CollectingEventButton::Countdown() {
  while (true) {
    if (txtProgress) {
      // The goal and the clock are both Pacific time, so the difference needs no zone shift. The
      // cast drops the fraction: 59.9 seconds shows as 59.
      const double left = (goalTime - MNTimer::CurrentTimePST()).TotalSeconds();
      Modules::GameUtils::SetLocalizedTimeFormat(*txtProgress, static_cast<std::int64_t>(left));
    }
    co_await NextFrame();
  }
}

void CollectingEventButton::Hide() { GetNode().SetActive(false); }

void CollectingEventButton::Show() { GetNode().SetActive(true); }

// PumblesCookieButton

void PumblesCookieButton::SetTextBg(int index) {
  // One background shows at a time, and an index outside the list hides them all.
  for (std::size_t i = 0; i < imgTextBg.size(); ++i)
    if (imgTextBg[i]) imgTextBg[i]->SetActive(static_cast<int>(i) == index);
}

void PumblesCookieButton::Init(bool isAnimating) {
  // Comes before everything else, or a countdown from the last set-up would write over the new
  // text.
  StopAllRoutines();
  data = PlayerDataManager::GetCurrentPumbleCookieData();
  if (!data) {
    Hide();
    return;
  }
  const CycleState state = CollectEventCycle::GetState(*data);
  if (state == CycleState::Closed) {
    Hide();
    return;
  }
  Show();
  const SpecDataManager* tables = Tables();
  goalTime =
      CollectEventCycle::EndTime(*data, tables ? tables->GetCurrentRunningPumbleCookieEventSpec() : std::nullopt);
  const std::vector<SpecCollection> steps = CollectEventCycle::Steps(*data);
  const float ring = CollectEventCycle::GetProgressRate(*data, steps) * kFull;
  const bool isOver = CollectEventCycle::IsOver(*data);

  // The picture of the first step still ahead, the last one once every goal is reached.
  std::size_t shown = steps.empty() ? 0 : steps.size() - 1;
  // A goal met exactly counts as reached. With goals 10, 30 and 60, a value of 30 shows picture 2,
  // and so does a value of 70 through the default above.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].goal_value > data->mission_value) {
      shown = i;
      break;
    }
  for (std::size_t i = 0; i < objPumble.size(); ++i)
    if (objPumble[i]) objPumble[i]->SetActive(i == shown);

  if (state == CycleState::RewardAble) {
    SetTextBg(1);
    ShowBadge(CollectEventCycle::GetRewardCount(*data, steps));
    ShowTerm(isOver ? kEndedTerm : "Popup_Cookie_Button_Open");
    // Part-way to another goal in a running event, the countdown and its background replace the
    // term just set, while the badge keeps the number of rewards. At ring 40 the time shows; at 0
    // or 100 the term stays.
    if (ring > 0 && ring < kFull && !isOver) {
      SetTextBg(0);
      StartCountdown();
    }
  } else {
    SetTextBg(0);
    ShowBadge(0);
    StartCountdown();
  }
  SetRing(ring, isAnimating);
}

void PumblesCookieButton::OnClick() {
  PopupManager& popups = PopupManager::Instance();
  // A tap while a popup is open is dropped, so quick taps do not stack popups.
  if (popups.IsOpendedPopup()) return;
  popups.Open(E_Popup::PopupPumbleCookie);
}

// BalloonCollectButton

void BalloonCollectButton::Init(bool isAnimating) {
  StopAllRoutines();
  data = PlayerDataManager::GetCurrentUserBalloonCollectData();
  if (!data) {
    Hide();
    return;
  }
  Show();
  const SpecDataManager* tables = Tables();
  goalTime = CollectEventCycle::EndTime(*data, tables ? tables->GetCurrentRunningBalloonEventSpec() : std::nullopt);
  // Cleared on each set-up, so the mark from an earlier call goes once the run is no longer new.
  if (newNotice) newNotice->SetActive(false);
  const std::vector<SpecCollection> steps = CollectEventCycle::Steps(*data);
  const float ring = CollectEventCycle::GetProgressRate(*data, steps) * kFull;

  // The new look wins over every state, Closed included, and returns without a countdown. The
  // balloon popup deletes this key when it opens.
  if (Preferences::GetInt(kBalloonNewKey) == 1) {
    ShowBadge(0);
    if (newNotice) newNotice->SetActive(true);
    ShowTerm("Event_Start_Icon_Name");
    SetRing(ring, isAnimating);
    return;
  }
  const CycleState state = CollectEventCycle::GetState(*data);
  if (state == CycleState::Closed) {
    Hide();
    return;
  }
  const bool isOver = CollectEventCycle::IsOver(*data);
  // An expired run is treated like a claimable one, so its unclaimed rewards still show on the
  // badge.
  if (state == CycleState::RewardAble || state == CycleState::Expired) {
    ShowBadge(CollectEventCycle::GetRewardCount(*data, steps));
    ShowTerm(isOver ? kEndedTerm : "Popup_Balloon_Button_Open");
    // As on the cookie button, the countdown takes over the label from the term when the ring is
    // partly filled and the event runs.
    if (ring > 0 && ring < kFull && !isOver) StartCountdown();
  } else {
    ShowBadge(0);
    StartCountdown();
  }
  SetRing(ring, isAnimating);
}

void BalloonCollectButton::OnClick() {
  PopupManager& popups = PopupManager::Instance();
  if (popups.IsOpendedPopup()) return;
  popups.Open(E_Popup::PopupBalloonCollect);
}
