#include "Ferrow/services/notifications/NotificationRegisterer.h"

#include <climits>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/Preferences.h"

namespace NotificationWrapper {
namespace {

constexpr std::string_view kIdCounterKey = "NOTIFICATION_ID_INC";
/// The regular reminders: noon and six in the evening over the coming week.
constexpr int kRegularReminderCount = 14;
constexpr int kNoonHour = 12;
constexpr int kEveningHour = 18;
/// The season pass reminds in the evening, and not once the evening is nearly over.
constexpr int kSeasonPassHour = 19;
constexpr int kSeasonPassTooLateHour = 20;
constexpr double kSeasonPassEndMinutes = 19 * 60 + 30;
constexpr int kSeasonPassEndReminders = 3;
/// The league and the talent show remind on the evening of their first day, and again shortly before they end.
constexpr int kEventStartedMinutes = 1230;
constexpr int kLeagueEndingHours = 4;
constexpr int kTalentShowEndingHours = 1;
/// The collect event reminds at the end of today's window.
constexpr int kCollectEventMinutes = 20 * 60 + 59;
/// Reminders of the events are only delivered from 08:00 to 20:59.
constexpr int kFirstHour = 8;
constexpr int kLastHour = 20;

/// The last opening local notification already reported, and the last opened push notification already seen.
ProcessState<int> alreadyProcLocalNotiId;
ProcessState<std::optional<std::string>> alreadyProcRemoteNotiId;

bool IsInHourWindow(DateTime time) { return time.Hour() >= kFirstHour && time.Hour() <= kLastHour; }

bool IsWeekend(DateTime day) { return day.Weekday() == DayOfWeek::Saturday || day.Weekday() == DayOfWeek::Sunday; }

std::string TypeNumber(NotificationId type) { return std::to_string(static_cast<int>(type)); }

std::string Description(NotificationId type) {
  return Localization::Get(fmt::format("Push_Local_type{}_Description", static_cast<int>(type)));
}

}  // namespace

NotificationRegisterer::NotificationRegisterer() : idInc(Preferences::GetInt(kIdCounterKey, 0)) {}

void NotificationRegisterer::OnForeground(bool callFromInitializing) {
  if (!callFromInitializing) SendAppEventLaunchWithOpenPush();
}

std::optional<std::string> NotificationRegisterer::SendAppEventLaunchWithOpenPush() {
  NotificationsManager* manager = NotificationsManager::Find();
  // Before the notifications are set up nothing can have opened the game, and nothing is scheduled.
  if (!manager || !manager->IsInitialized()) return std::nullopt;

  std::optional<std::string> reported;
  if (const std::shared_ptr<IGameNotification> opened = manager->GetLastClickedLocalNotification();
      opened && (!opened->Id || *opened->Id != *alreadyProcLocalNotiId)) {
    *alreadyProcLocalNotiId = opened->Id.value_or(0);
    reported = opened->Data;
    AppEventManager::SendLaunchWithOpenPush(*reported);
  }
  if (const std::optional<PushNotification>& push = manager->GetLastClickedRemoteNotification();
      push && push->notificationId != *alreadyProcRemoteNotiId)
    *alreadyProcRemoteNotiId = push->notificationId;

  manager->CancelAllRegisteredLocalNotifications();
  manager->RemoveAllDisplayedNotifications();
  return reported;
}

void NotificationRegisterer::OnBackground() {
  if (!LocalUserDataManager::IsNotificationOn()) return;
  const DateTime now = Clock::LocalNow();
  RegisterLivesFull(now);
  RegisterRegularReminders(now);
  RegisterLeague();
  RegisterTalentShow();
  RegisterSeasonPass(now);
  RegisterCollectEvent();
  SaveNotificationId();
}

int NotificationRegisterer::GetNotificationId() {
  // Written out so that the counter wraps to 1 rather than overflowing.
  const long long next = static_cast<long long>(idInc) + 1;
  idInc = next > INT_MAX || next < 0 ? 1 : static_cast<int>(next);
  return idInc;
}

void NotificationRegisterer::SaveNotificationId() const {
  Preferences::SetInt(kIdCounterKey, idInc);
  Preferences::Flush();
}

void NotificationRegisterer::Register(DateTime deliveryTime, std::optional<std::string> title, std::string body,
                                      std::string data) {
  // A time already past is dropped by the manager, but its id is used up all the same.
  const int id = GetNotificationId();
  NotificationsManager::Instance().RegisterLocalNotification(std::move(body), deliveryTime, std::move(title), id, {},
                                                             std::nullopt, std::nullopt, std::move(data));
}

void NotificationRegisterer::RegisterLivesFull(DateTime now) {
  if (!PlayerDataManager::state->userData) return;
  const int missing = PlayerDataManager::SeasonPassMoreLife() - PlayerDataManager::Life();
  // With full lives this lies in the past and the manager drops it.
  const std::int64_t seconds = PlayerDataManager::RemainLifeRecoverSecond() +
                               static_cast<std::int64_t>(PlayerDataManager::LifeRecoverTime()) * (missing - 1);
  const DateTime full = now.AddSeconds(static_cast<double>(seconds));
  if (!IsInHourWindow(full)) return;
  const NotificationId type = NotificationId::HeartFullCharged;
  Register(full, Localization::Get("Push_Local_type2_Title"), Description(type), TypeNumber(type));
}

void NotificationRegisterer::RegisterRegularReminders(DateTime now) {
  const DateTime today = now.Date();
  DateTime slot = now;
  for (int i = 0; i < kRegularReminderCount; ++i) {
    NotificationId type;
    const int hour = slot.Hour();
    if (hour >= kNoonHour && hour < kEveningHour) {
      slot = slot.Date().AddHours(kEveningHour);
      type = IsWeekend(slot) ? NotificationId::RegularWeekendPush2 : NotificationId::RegularWeekdayPush2;
    } else {
      if (hour >= kEveningHour) slot = slot.AddDays(1);
      slot = slot.Date().AddHours(kNoonHour);
      type = IsWeekend(slot) ? NotificationId::RegularWeekendPush1 : NotificationId::RegularWeekdayPush1;
    }
    const int days = (slot.Date() - today).Days();
    Register(slot, std::nullopt, Description(type), std::to_string(static_cast<int>(type) * 10 + days));
  }
}

void NotificationRegisterer::RegisterEvent(DateTime deliveryTime, NotificationId type) {
  Register(deliveryTime, Localization::Get(fmt::format("Push_Local_type{}_Title", static_cast<int>(type))),
           Description(type), TypeNumber(type));
}

void NotificationRegisterer::RegisterInHourWindow(DateTime deliveryTime, NotificationId type) {
  // Outside the window the reminder is skipped before it takes an id.
  if (IsInHourWindow(deliveryTime)) RegisterEvent(deliveryTime, type);
}

void NotificationRegisterer::RegisterLeague() {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec || !spec->GetVersionSpec()) return;
  const std::optional<SpecLeague> league = spec->GetCurrentLeagueSpec();
  if (!league) return;
  const DateTime start = Clock::Zone().ToLocal(league->start_datetime);
  const DateTime end = Clock::Zone().ToLocal(league->end_datetime);
  RegisterInHourWindow(start.AddMinutes(kEventStartedMinutes), NotificationId::LuxuryLeague1);
  RegisterInHourWindow(end - TimeSpan::FromHours(kLeagueEndingHours), NotificationId::LuxuryLeague2);
}

void NotificationRegisterer::RegisterTalentShow() {
  const std::shared_ptr<PlayerEvent::TalentShowEventData> show = PlayerDataManager::rankedEvents->talentEventData;
  if (!show) return;
  const auto local = [](std::int64_t timestamp) {
    return Clock::Zone().ToLocal(Modules::GameUtils::ConvertToDateTime(static_cast<int>(timestamp)));
  };
  if (show->start_timestamp > 0)
    RegisterInHourWindow(local(show->start_timestamp).AddMinutes(kEventStartedMinutes), NotificationId::TalentShow1);
  if (show->end_timestamp > 0)
    RegisterInHourWindow(local(show->end_timestamp) - TimeSpan::FromHours(kTalentShowEndingHours),
                         NotificationId::TalentShow2);
}

void NotificationRegisterer::RegisterCollectEvent() {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec || !spec->specData.collection_event || spec->specData.collection_event->size() < 2) return;
  const std::vector<SpecCollectionEvent>& rows = *spec->specData.collection_event;
  const int today = MNTimer::GetCurrentSpecWeekDay();
  // The first row runs within its own days; the second takes the rest of the week. Each reminds by its own type.
  const bool isFirstRunning = rows[0].start_weekday <= today && today < rows[0].end_weekday;
  const SpecCollectionEvent& running = isFirstRunning ? rows[0] : rows[1];
  const NotificationId type = isFirstRunning ? NotificationId::CollectEvent1 : NotificationId::CollectEvent2;
  const DateTime eventEnd = MNTimer::CurrentTimePST().AddDays(running.end_weekday - today).Date();
  const DateTime reminder = Clock::LocalNow().Date().AddMinutes(kCollectEventMinutes);
  // Both plain clock readings, compared as they stand.
  if (reminder <= eventEnd) RegisterEvent(reminder, type);
}

void NotificationRegisterer::RegisterSeasonPass(DateTime now) {
  // The pass runs for a calendar month on the Pacific clock.
  const DateTime pacificNow = MNTimer::CurrentTimePST();
  const DateTime monthEnd = DateTime(pacificNow.Year(), pacificNow.Month(), 1).AddMonths(1);
  const std::string title = Localization::Get("Push_Local_type50_Title");

  DateTime evening = now.Date().AddHours(kSeasonPassHour);
  if (now.Hour() >= kSeasonPassTooLateHour) evening = evening.AddDays(1);
  // Both plain clock readings, compared as they stand.
  if (evening < monthEnd)
    Register(evening, title, Description(NotificationId::SeasonPass1), TypeNumber(NotificationId::SeasonPass1));

  const DateTime lastEvening = Clock::Zone().ToLocal(monthEnd).Date().AddMinutes(kSeasonPassEndMinutes);
  for (int daysLeft = 1; daysLeft <= kSeasonPassEndReminders; ++daysLeft)
    Register(lastEvening.AddDays(-daysLeft), title, Localization::Format("Push_Local_type52_Description", daysLeft),
             TypeNumber(NotificationId::SeasonPass2) + std::to_string(daysLeft));
}

}  // namespace NotificationWrapper
