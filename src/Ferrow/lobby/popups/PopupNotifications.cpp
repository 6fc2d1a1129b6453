/*
 * Runs the prompt that comes before the system's notification question, and decides when it may
 * appear. The static checks compare today's midnight with days kept in the preferences; Init then
 * words the prompt, stores the callbacks and marks the day as used. From there a refusal goes
 * through OnClickClose, while agreeing starts AskSystem, which waits for the system's answer and
 * closes the prompt itself. The isAsking flag keeps the two paths from both answering.
 */
#include "Ferrow/lobby/popups/PopupNotifications.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Clock.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/LocalizedLabel.h"

using NotificationWrapper::NotificationPermission;
using NotificationWrapper::NotificationsManager;

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kUnset = -1;

/// The local midnight that began today.
int Today() { return Modules::GameUtils::ConvertToTimestamp(Clock::LocalNow().Date()); }

NotificationPermission Permission() { return NotificationsManager::Instance().GetNotificationPermission(); }

}  // namespace

PopupNotifications::PopupNotifications() {
  popupName = "PopupNotifications";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupNotifications::Init(PopupNotificationsType type, std::function<void(bool)> onClose, Action onReward,
                              Action onNoReward) {
  closeCallback = std::move(onClose);
  closeRewardCallback = std::move(onReward);
  notRewardCallback = std::move(onNoReward);
  // A prompt taken away during the system's question never reaches the line that clears this, and
  // would ignore both buttons on its next use.
  isAsking = false;
  popupTypeForLog = type == PopupNotificationsType::Heart ? "life" : "reward";
  if (textDesc)
    textDesc->SetTerm(type == PopupNotificationsType::Heart ? "Popup_Push_Desc_Life" : "Popup_Push_Desc_Reward");
  popupName = "PopupPush_" + popupTypeForLog;
  AppEventManager::OnPopupOpenCheck();
  // Opening uses up the day whatever the answer: IsExpiredOpenDate is false until the next local
  // midnight.
  Preferences::SetInt(kOpenDateKey, Today());
}

// Any close from outside counts as a refusal, so it takes the same guarded path as the button.
void PopupNotifications::OnPopupClose() { OnClickClose(); }

void PopupNotifications::OnClickClose() {
  // While the system's question is up the answer closes the prompt; a second close would be a refusal too.
  if (isAsking || PopupManager::Instance().GetCurrentPopup() != this) return;
  // Copied first, so that a callback that calls Init again cannot replace the function being run.
  const auto onClose = closeCallback;
  const Action onNoReward = notRewardCallback;
  if (onClose) onClose(false);
  // The base is named outright, for this class's own override would lead straight back here.
  Popup::OnPopupClose();
  if (onNoReward) onNoReward();
  AppEventManager::SendClosePushPermissionPrePrompt(0, popupTypeForLog);
}

void PopupNotifications::OnClickAgree() {
  if (isAsking) return;
  AppEventManager::SendClosePushPermissionPrePrompt(1, popupTypeForLog);
  // Set before the routine starts, since AskSystem is what clears it.
  isAsking = true;
  StartRoutine(AskSystem());
}

Routine PopupNotifications::AskSystem() {
  // Bound to the prompt: one taken away meanwhile ends here without calling anyone back.
  const NotificationPermission result = co_await NotificationsManager::Instance().RequestNotificationPermission();
  isAsking = false;
  const auto onClose = closeCallback;
  const Action onReward = closeRewardCallback;
  Popup::OnPopupClose();
  AppEventManager::SendClosePushPermissionPrompt(std::string(EnumName(result)));
  const bool isAuthorized = result == NotificationPermission::Authorized;
  if (onClose) onClose(isAuthorized);
  if (!isAuthorized) co_return;
  if (onReward)
    onReward();
  else
    PlayerDataManager::state->isShowNotification = true;
}

bool PopupNotifications::IsExpiredOpenDate() {
  const int today = Today();
  // With no day stored the default is a day ago, so a prompt never opened counts as expired.
  return Preferences::GetInt(kOpenDateKey, today - kSecondsPerDay) < today;
}

bool PopupNotifications::IsOpenableAtPopupMoreLives() {
  if (Permission() == NotificationPermission::Authorized) return false;
  return IsExpiredOpenDate();
}

bool PopupNotifications::IsOpenableAtSplash() {
  if (Permission() != NotificationPermission::NotDetermined) return false;
  const int today = Today();
  int countedFrom = Preferences::GetInt(kNotDetermineDateKey, kUnset);
  // The first call starts the week even when the answer turns out false.
  if (countedFrom == kUnset) {
    countedFrom = today;
    Preferences::SetInt(kNotDetermineDateKey, today);
  }
  // Whole days: 6 days after the stored one gives 6 < 7, still within the week; 7 days gives 7,
  // and the week is over.
  const bool isWithinWeek = (today - countedFrom) / kSecondsPerDay < kSplashIntervalDays;
  const bool isFirstSession = AppEventDataManager::Data().total_session_count == 0;
  const bool hasShownAtLaterLaunch = Preferences::GetInt(kOpenedAtLaterLaunchKey, 0) != 0;
  if ((isWithinWeek && (isFirstSession || hasShownAtLaterLaunch)) || !IsExpiredOpenDate()) return false;
  Preferences::SetInt(kNotDetermineDateKey, today);
  Preferences::SetInt(kOpenedAtLaterLaunchKey, 1);
  return true;
}
