#include "Ferrow/events/AttendanceCalendar.h"

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/review/AppReviewManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Clock.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"

REGISTER_COMPONENT(DailyEventSlot);
REGISTER_COMPONENT(PopupDailyEvent);

namespace {

using Platform::DateTime;
using Platform::TimeSpan;

constexpr std::string_view kRatePopupShownKey = "RatePopup_IsShown";
constexpr float kReviewDelaySeconds = 1;
/// The stamp falls from this scale onto the slot.
constexpr float kStampFromScale = 2.4f;
constexpr float kStampFallSeconds = 0.28f;
/// How long the stamped slot shows before the popup closes.
constexpr float kStampHoldSeconds = 0.55f;

Task<> AskForReviewLater() {
  co_await Seconds(kReviewDelaySeconds);
  // Another calendar may have asked in the meantime.
  if (Preferences::GetInt(kRatePopupShownKey) != 0) co_return;
  Preferences::SetInt(kRatePopupShownKey, 1);
  AppReviewManager::GoToReview_API();
}

int RewardGroupOfDay(const SpecAttendanceReward& row, int day) {
  for (const SpecAttendanceReward::Reward& entry : row.reward_extra)
    if (entry.day == day) return entry.reward_group_id;
  return 0;
}

std::vector<SpecReward> RewardsOf(const std::optional<SpecAttendanceReward>& row, int day) {
  if (!row) return {};
  return row->GetRewards(day).value_or(std::vector<SpecReward>{});
}

}  // namespace

namespace Attendance {

DateTime LocalDayStart(DateTime utc) {
  const Platform::TimeZone zone = Platform::Clock::Zone();
  return zone.ToUtc(zone.ToLocal(utc).Date());
}

int LocalDaysBetween(DateTime last, DateTime now) {
  const Platform::TimeZone zone = Platform::Clock::Zone();
  // Midnight to midnight of the local dates: a 23- or 25-hour day between them counts as the one day it is.
  const TimeSpan apart = zone.ToLocal(now).Date() - zone.ToLocal(last).Date();
  return static_cast<int>(apart.Ticks() / TimeSpan::kTicksPerDay);
}

std::optional<Due> FindDueRegular() {
  if (!ServerTime::IsValidServerTime()) return std::nullopt;
  const SpecDataManager* tables = SpecDataManager::Find();
  if (!tables) return std::nullopt;
  const DateTime now = ServerTime::GetServerTime();
  const std::int64_t nowSeconds = now.ToUnixSeconds();
  for (const int id : kRegularIds) {
    const std::optional<SpecAttendanceReward> row = tables->GetAttendanceData(id);
    if (!row || row->is_active == 0 || PlayerDataManager::Level() < row->min_level) continue;
    const bool isOutside = nowSeconds < row->begin || nowSeconds > row->end;
    const LocalAttendanceState stored = LocalUserDataManager::GetAttendanceData(id);
    int day = stored.dayCount;
    const int days = LocalDaysBetween(stored.lastAttendance, now);
    // Outside its dates a calendar lets a streak already begun go on, and it pays once a day.
    if ((isOutside && day == 1) || days <= 0) continue;
    if (days > 1) {
      if (isOutside) continue;
      // A missed day starts the streak again.
      day = 1;
      LocalUserDataManager::SetAttendanceData(id, 1, 1, LocalDayStart(now).AddDays(-2));
    }
    if (!row->GetRewards(day)) continue;
    return Due{.id = id, .day = day};
  }
  return std::nullopt;
}

}  // namespace Attendance

// DailyEventSlot

void DailyEventSlot::SetData(int index, int currentDayCount, const std::vector<SpecReward>& rewards,
                             Action onClickToday, Action onClickOtherDay) {
  if (title) title->SetArguments(index);
  if (index == currentDayCount)
    ApplyLook(Look::Today);
  else if (index < currentDayCount)
    ApplyLook(Look::Stamped);
  else
    ApplyLook(Look::Idle);
  for (std::size_t i = 0; i < rewardItems.size(); ++i) {
    const bool isShown = i < rewards.size();
    if (rewardItems[i]) rewardItems[i]->SetActive(isShown);
    if (!isShown) continue;
    const SpecReward& reward = rewards[i];
    if (i < rewardIcons.size() && rewardIcons[i]) rewardIcons[i]->SetSprite(RewardSprite(reward.Item()));
    if (i < rewardCounts.size() && rewardCounts[i])
      rewardCounts[i]->SetText(RewardCountText(reward.Item(), reward.reward_count));
  }
  onClick = index == currentDayCount ? std::move(onClickToday) : std::move(onClickOtherDay);
  if (btn) btn->SetInteractable(true);
}

void DailyEventSlot::OnClickSlot() {
  if (onClick) onClick();
}

void DailyEventSlot::PlayStamping(Action onEnd) {
  ApplyLook(Look::Stamping);
  if (btn) btn->SetInteractable(false);
  if (!stamp) {
    if (onEnd) onEnd();
    return;
  }
  Node& mark = *stamp;
  mark.SetLocalScale(kStampFromScale);
  Tweens::Scale(mark, 1, kStampFallSeconds).Ease(Ease::InQuad);
  Tweens::After(*this, kStampFallSeconds, [self = Ref<DailyEventSlot>(this)] {
    if (!self) return;
    self->ApplyLook(Look::Stamped);
    if (self->stamp) Tweens::PunchScale(*self->stamp, Vec3(0.15f, 0.15f, 0), 0.3f);
  });
  Tweens::After(*this, kStampFallSeconds + kStampHoldSeconds, std::move(onEnd));
}

void DailyEventSlot::ApplyLook(Look next) {
  look = next;
  const bool isStamped = next == Look::Stamped || next == Look::Stamping;
  if (stamp) {
    stamp->SetActive(isStamped);
    if (next == Look::Stamped) stamp->SetLocalScale(1);
  }
  if (todayGlow) todayGlow->SetActive(next == Look::Today || next == Look::Stamping);
}

// PopupDailyEventBase

void PopupDailyEventBase::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
  rewards.clear();
  isStamping = false;
  const SpecDataManager* tables = SpecDataManager::Find();
  attendanceData = tables ? tables->GetAttendanceData(*AttendanceId) : std::nullopt;
  const int day = LocalUserDataManager::GetAttendanceData(*AttendanceId).dayCount;
  const int dayCount = attendanceData ? attendanceData->day_count : 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    const int index = static_cast<int>(i) + 1;
    slots[i]->GetNode().SetActive(index <= dayCount);
    slots[i]->SetData(index, day, RewardsOf(attendanceData, index), {}, {});
  }
  if (receiveBtn) receiveBtn->SetInteractable(true);
}

void PopupDailyEventBase::OnClickReceive() {
  if (isStamping || !attendanceData) return;
  isStamping = true;
  Audio::PlaySound("daily_reward_stamp_hit");
  if (receiveBtn) receiveBtn->SetInteractable(false);
  const auto [slotDay, rewardDay] = PreReceiveProcessAndSendToServer();
  rewards = RewardsOf(attendanceData, rewardDay);
  AppEventManager::StartTransaction();
  for (const SpecReward& reward : rewards)
    PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, EarnedBy::Attendance, "RewardByCalendar",
                                   std::to_string(rewardDay));
  AppEventManager::EndTransaction();
  const std::size_t slot = static_cast<std::size_t>(slotDay - 1);
  const Ref<PopupDailyEventBase> self = this;
  const Action landed = [self] {
    if (self) self->OnFinishedStampingAnimation();
  };
  if (slotDay >= 1 && slot < slots.size() && slots[slot])
    slots[slot]->PlayStamping(landed);
  else
    landed();
}

void PopupDailyEventBase::OnFinishedStampingAnimation() { OnPopupClose(); }

void PopupDailyEventBase::OnPopupClose() {
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  Popup::OnPopupClose();
  std::vector<SpecReward> granted = std::move(rewards);
  rewards.clear();
  if (!granted.empty() && closeCallback) {
    auto callback = std::move(closeCallback);
    closeCallback = {};
    callback(std::move(granted));
  }
  if (Preferences::GetInt(kRatePopupShownKey) == 0) AskForReviewLater();
}

// PopupDailyEvent

PopupDailyEvent::PopupDailyEvent() {
  popupName = "PopupDailyEvent";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
  // Only a claim closes the calendar; the back key puts it away without one.
  useBackBlockClose = false;
}

bool PopupDailyEvent::PopupOpen(PopupDailyEvent*& popup) {
  popup = nullptr;
  const std::optional<Attendance::Due> due = Attendance::FindDueRegular();
  if (!due) return false;
  *AttendanceId = due->id;
  PopupManager& popups = PopupManager::Instance();
  popups.DeleteAllPopup();
  popup = popups.Open<PopupDailyEvent>(E_Popup::PopupDailyEvent);
  return popup != nullptr;
}

std::pair<int, int> PopupDailyEvent::PreReceiveProcessAndSendToServer() {
  const LocalAttendanceState stored = LocalUserDataManager::GetAttendanceData(*AttendanceId);
  const int day = stored.dayCount;
  const DateTime today = Attendance::LocalDayStart(ServerTime::GetServerTime());
  const int group = attendanceData ? RewardGroupOfDay(*attendanceData, stored.totalDayCount) : 0;
  NetworkRequest::RequestAttendanceRewardReceived(nullptr, nullptr, *AttendanceId,
                                                  Modules::GameUtils::ConvertToTimestamp(today), day, group);
  const int dayCount = attendanceData ? attendanceData->day_count : 0;
  const int next = day < dayCount ? day + 1 : 1;
  LocalUserDataManager::SetAttendanceData(*AttendanceId, next, next, today);
  return {day, day};
}
