#include "Ferrow/events/AttendanceCalendar.h"

#include <array>
#include <memory>
#include <string_view>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/ui/SpeechBubble.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/review/AppReviewManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Time.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Graphic.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/RectTransform.h"

REGISTER_COMPONENT(DailyEventSlot);
REGISTER_COMPONENT(PopupDailyEvent);
REGISTER_COMPONENT(PopupDailyEvent_20230302);

namespace {

using Platform::DateTime;
using Platform::TimeSpan;

constexpr std::string_view kRatePopupShownKey = "RatePopup_IsShown";
constexpr float kReviewDelaySeconds = 1;
constexpr float kReviewQuietSeconds = 0.3f;
/// The stamp falls from this scale onto the slot.
constexpr float kStampFromScale = 2.4f;
constexpr float kStampFallSeconds = 0.28f;
/// How long the stamped slot shows before the popup closes.
constexpr float kStampHoldSeconds = 0.55f;
/// A stamped day's reward icons show through faintly: paid, and still there to see.
constexpr float kStampedRewardAlpha = 0.45f;

/// One row per kind of slot, one name per look (idle, today, stamping, stamped).
constexpr std::array<std::array<std::string_view, 4>, 3> kLookNames{{
    {"Idle", "Today", "Stamping", "Stamp"},
    {"Idle", "Today", "Stamping_6", "Stamp_6"},
    {"Idle", "Today", "Stamping_Event", "Stamp_Event"},
}};
/// The stamp each row brings down: the plain one, the week's big day's, an event's.
constexpr std::array<std::string_view, 3> kStampSprites{"events/calendar_stamp", "events/calendar_stamp_big",
                                                        "events/calendar_stamp_event"};
/// The big day's stamp comes down from higher and lands harder.
constexpr std::array<float, 3> kStampFromScales{kStampFromScale, 3.2f, kStampFromScale};
constexpr std::array<float, 3> kStampPunches{0.15f, 0.3f, 0.15f};

std::size_t LookRow(int animationIndex) {
  return animationIndex >= 0 && animationIndex < static_cast<int>(kLookNames.size())
             ? static_cast<std::size_t>(animationIndex)
             : 0;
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

Task<> AskForReviewLater(Ref<UIManagerLobby> lobby, std::shared_ptr<const bool> chainOver) {
  co_await Seconds(kReviewDelaySeconds);
  // The chain goes on as the calendar closes: the rating sheet waits until its popups are through, so that it never
  // stands over an offer or an event's introduction. A lobby left meanwhile asks at a later calendar instead.
  while (chainOver && !*chainOver) {
    if (!lobby) co_return;
    co_await NextFrame();
  }
  // The sheet stands over the quiet lobby only: not over a popup, a build, a dialogue or a tutorial that leads the
  // player, and never over a level the player went into meanwhile. The lobby's tutorials start as it falls quiet, so
  // it stays quiet a moment first and a tutorial that starts then goes first.
  for (float quiet = 0;; co_await NextFrame()) {
    if (!lobby || !SceneControlManager::IsCurrent(E_SCENE::Lobby) || SceneControlManager::Instance().IsSwitching())
      co_return;
    const bool isQuiet = !PopupManager::Instance().IsOpendedPopup() && !lobby->IsLeadingThePlayer();
    quiet = isQuiet ? quiet + Time::RealDelta() : 0;
    if (quiet >= kReviewQuietSeconds) break;
  }
  // Another calendar may have asked in the meantime.
  if (Preferences::GetInt(kRatePopupShownKey) != 0) co_return;
  Preferences::SetInt(kRatePopupShownKey, 1);
  AppReviewManager::GoToReview_API();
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
  if (btn) {
    btn->SetInteractable(false);
    // Locked, yet in its colours: a fresh stamp is as red as yesterday's, not greyed like a button out of use.
    for (Graphic* graphic : GetNode().GetAllInChildren<Graphic>(Include::Inactive)) graphic->isGrey = false;
  }
  if (!stamp) {
    if (onEnd) onEnd();
    return;
  }
  const std::size_t row = LookRow(animationIndex);
  Node& mark = stamp->GetNode();
  mark.SetLocalScale(kStampFromScales[row]);
  Tweens::Scale(mark, 1, kStampFallSeconds).Ease(Ease::InQuad);
  Tweens::After(*this, kStampFallSeconds, [self = Ref<DailyEventSlot>(this), punch = kStampPunches[row]] {
    if (!self) return;
    self->ApplyLook(Look::Stamped);
    if (self->stamp) Tweens::PunchScale(self->stamp->GetNode(), Vec3(punch, punch, 0), 0.3f);
  });
  Tweens::After(*this, kStampFallSeconds + kStampHoldSeconds, std::move(onEnd));
}

std::string_view DailyEventSlot::CurrentLookName() const {
  return kLookNames[LookRow(animationIndex)][static_cast<std::size_t>(look)];
}

void DailyEventSlot::ApplyLook(Look next) {
  look = next;
  const bool isStamped = next == Look::Stamped || next == Look::Stamping;
  if (stamp) {
    stamp->GetNode().SetActive(isStamped);
    if (isStamped) stamp->SetSprite(Sprite::Load(kStampSprites[LookRow(animationIndex)]));
    if (next == Look::Stamped) stamp->GetNode().SetLocalScale(1);
  }
  if (todayGlow) todayGlow->SetActive(next == Look::Today || next == Look::Stamping);
  for (const Ref<Image>& icon : rewardIcons)
    if (icon) icon->color.a = next == Look::Stamped ? kStampedRewardAlpha : 1;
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
  // Calendars open in the lobby's entry chain, which their closing carries on.
  const Ref<UIManagerLobby> lobby = UIManagerLobby::Find();
  std::shared_ptr<bool> chainOver;
  if (lobby && closeCallback) {
    chainOver = std::make_shared<bool>(false);
    lobby->onEntryChainEnd.Subscribe([chainOver] { *chainOver = true; });
  }
  // Put away without a claim, it grants nothing, and the chain still goes on.
  if (closeCallback) {
    auto callback = std::move(closeCallback);
    closeCallback = {};
    callback(std::move(granted));
  }
  if (Preferences::GetInt(kRatePopupShownKey) == 0) Attendance::AskForReviewLater(lobby, chainOver);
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
  // What is open stays under the calendar and shows again once it closes: a popup taken away here would never run
  // its close action, and the month's-end popup of the season pays and moves the season on through its own.
  popup = PopupManager::Instance().Open<PopupDailyEvent>(E_Popup::PopupDailyEvent);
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

// PopupDailyEvent_20230302

namespace {

constexpr float kSpringTimerStepSeconds = 0.5f;
constexpr int kHintSlot = 5;
constexpr std::string_view kFirstOpenKeys[] = {"PopupDailyEvent_2023Spring_FirstOpen_1",
                                               "PopupDailyEvent_2023Spring_FirstOpen_2"};
constexpr int kFirstOpenDays[] = {5, 10};

/// The spring row, when it runs for the player now.
std::optional<SpecAttendanceReward> RunningSpringRow() {
  if (!ServerTime::IsValidServerTime()) return std::nullopt;
  const SpecDataManager* tables = SpecDataManager::Find();
  std::optional<SpecAttendanceReward> row =
      tables ? tables->GetAttendanceData(PopupDailyEvent_20230302::kSpringId) : std::nullopt;
  if (!row || row->is_active == 0 || PlayerDataManager::Level() < row->min_level) return std::nullopt;
  const std::int64_t now = ServerTime::GetServerTime().ToUnixSeconds();
  if (now < row->begin || now > row->end) return std::nullopt;
  return row;
}

int Phase(int total, int dayCount) { return dayCount > 0 ? (total - 1) / dayCount : 0; }

/// The album token that a list of rewards pays: the spring ticket or the album's own, the first found.
std::optional<ItemType> TokenOf(const std::vector<SpecReward>& rewards) {
  for (const SpecReward& reward : rewards)
    if (reward.Item() == ItemType::event_ticket_spring_2023 || reward.Item() == ItemType::photo_album_ticket)
      return reward.Item();
  return std::nullopt;
}

}  // namespace

PopupDailyEvent_20230302::PopupDailyEvent_20230302() {
  popupName = "PopupDailyEvent_2023Spring";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
  useBackBlockClose = false;
}

bool PopupDailyEvent_20230302::IsEventActivated() { return RunningSpringRow().has_value(); }

bool PopupDailyEvent_20230302::PopupOpen(PopupDailyEvent_20230302*& popup) {
  popup = nullptr;
  const std::optional<SpecAttendanceReward> row = RunningSpringRow();
  if (!row) return false;
  const LocalAttendanceState stored = LocalUserDataManager::GetAttendanceData(kSpringId);
  // One claim a local calendar day; a missed day changes nothing, the next claim pays the next total day.
  if (Attendance::LocalDaysBetween(stored.lastAttendance, ServerTime::GetServerTime()) < 1) return false;
  if (!row->GetRewards(stored.totalDayCount)) return false;
  *AttendanceId = kSpringId;
  popup = PopupManager::Instance().Open<PopupDailyEvent_20230302>(E_Popup::PopupDailyEvent_2023Spring);
  return popup != nullptr;
}

void PopupDailyEvent_20230302::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
  rewards.clear();
  isStamping = false;
  elapsedTime = kSpringTimerStepSeconds;
  const SpecDataManager* tables = SpecDataManager::Find();
  attendanceData = tables ? tables->GetAttendanceData(*AttendanceId) : std::nullopt;
  const LocalAttendanceState stored = LocalUserDataManager::GetAttendanceData(*AttendanceId);
  const int dayCount = attendanceData ? attendanceData->day_count : 0;
  const int phase = Phase(stored.totalDayCount, dayCount);
  ItemType token = ItemType::photo_album_ticket;
  const Ref<PopupDailyEvent_20230302> self = this;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    const int index = static_cast<int>(i) + 1;
    slots[i]->GetNode().SetActive(index <= dayCount);
    const std::vector<SpecReward> slotRewards = RewardsOf(attendanceData, index + dayCount * phase);
    if (const std::optional<ItemType> found = TokenOf(slotRewards)) token = *found;
    const Ref<DailyEventSlot> slot = slots[i];
    const Action hint = [self, slot, slotRewards] {
      if (self && slot) self->OnClickOtherDay(*slot, slotRewards);
    };
    slots[i]->SetData(index, stored.dayCount, slotRewards, hint, hint);
  }
  if (ticketIcon) ticketIcon->SetSprite(RewardSprite(token));
  if (receiveBtn) receiveBtn->SetInteractable(true);
  if (speechBubble) speechBubble->CloseImmediately();
  isOpenAnimationDone = false;
  StartRoutine(FirstOpenHint(phase));
}

void PopupDailyEvent_20230302::OnOpenAnimationEnd() {
  Popup::OnOpenAnimationEnd();
  isOpenAnimationDone = true;
}

Routine PopupDailyEvent_20230302::FirstOpenHint(int phase) {
  // The bubble is placed once, where its slot stands as it opens: not while the popup still grows in.
  while (!isOpenAnimationDone) co_await NextFrame();
  co_await NextFrame();
  const std::size_t which = phase == 0 ? 0 : 1;
  const std::string key(kFirstOpenKeys[which]);
  if (Preferences::GetInt(key, 1) == 0) co_return;
  Preferences::SetInt(key, 0);
  const std::size_t slot = kHintSlot - 1;
  if (slot < slots.size() && slots[slot])
    OnClickOtherDay(*slots[slot], RewardsOf(attendanceData, kFirstOpenDays[which]));
}

void PopupDailyEvent_20230302::OnClickOtherDay(DailyEventSlot& slot, const std::vector<SpecReward>& slotRewards) {
  if (!speechBubble) return;
  for (std::size_t i = 0; i < slotRewards.size(); ++i) {
    const ItemType item = slotRewards[i].Item();
    if (item != ItemType::event_ticket_spring_2023 && item != ItemType::photo_album_ticket) continue;
    speechBubble->SetLocalize(item == ItemType::event_ticket_spring_2023 ? "Popup_SpringCalendar_Toast_EventToken"
                                                                         : "Popup_SpringCalendar_Toast_Token");
    speechBubble->CloseImmediately();
    // On the day's card as a whole: its tail on the card's top, the bubble over the text above the days, so that no
    // day's title or amount hides behind it.
    if (RectTransform* area = GetNode().Get<RectTransform>()) speechBubble->Open(slot.GetNode(), *area, true);
    return;
  }
}

void PopupDailyEvent_20230302::Update() {
  if (!attendanceData || !txtTimer) return;
  elapsedTime += Time::Delta();
  if (elapsedTime < kSpringTimerStepSeconds) return;
  elapsedTime = 0;
  const std::int64_t now = ServerTime::GetServerTime().ToUnixSeconds();
  Modules::GameUtils::SetLocalizedTimeFormat(*txtTimer, attendanceData->end - now);
}

void PopupDailyEvent_20230302::OnPopupClose() {
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  PopupDailyEventBase::OnPopupClose();
  // The countdown stops.
  attendanceData.reset();
}

std::pair<int, int> PopupDailyEvent_20230302::PreReceiveProcessAndSendToServer() {
  const LocalAttendanceState stored = LocalUserDataManager::GetAttendanceData(*AttendanceId);
  const DateTime today = Attendance::LocalDayStart(ServerTime::GetServerTime());
  const int group = attendanceData ? RewardGroupOfDay(*attendanceData, stored.totalDayCount) : 0;
  NetworkRequest::RequestAttendanceRewardReceived(
      nullptr, nullptr, *AttendanceId, Modules::GameUtils::ConvertToTimestamp(today), stored.totalDayCount, group);
  const int dayCount = attendanceData ? attendanceData->day_count : 0;
  LocalUserDataManager::SetAttendanceData(*AttendanceId, stored.dayCount < dayCount ? stored.dayCount + 1 : 1,
                                          stored.totalDayCount + 1, today);
  return {stored.dayCount, stored.totalDayCount};
}
