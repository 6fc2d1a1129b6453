#pragma once

#include <functional>
#include <string>

#include "Ferrow/services/notifications/NotificationPermission.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class LocalizedLabel;
}

/// What the prompt promises: a reward, or word of full lives.
DESCRIBED_ENUM(PopupNotificationsType, General = 0, Heart = 1)

/// Asks the player, in the game's words, to allow notifications before the system's own question appears, so that
/// the system is asked only of a player who wants them. It may show once a day, from start-up or from the lives
/// popup, and at start-up only after the first session and then once a week.
///
/// The days it counts are local midnights in whole seconds since 1970, kept in the preferences.
class PopupNotifications : public Popup {
public:
  static constexpr std::string_view kOpenDateKey = "POPUP_NOTIFICATION_OPEN_DATE";
  static constexpr std::string_view kNotDetermineDateKey = "NOTIFICATION_NOT_DETERMINE_DATE";
  static constexpr std::string_view kOpenedAtLaterLaunchKey = "NOTIFICATION_IS_OPENED_APP_2ND_LAUNCH";
  /// Days between two start-up prompts.
  static constexpr int kSplashIntervalDays = 7;

  PopupNotifications();

  Kit::Widget Compose();

  /// `closeCallback` hears whether notifications were allowed. `closeRewardCallback` runs when they were; without
  /// one the lobby grants the reward for allowing them on the player's next visit.
  void Init(PopupNotificationsType type, std::function<void(bool)> closeCallback, Action closeRewardCallback = {},
            Action notRewardCallback = {});

  void OnClickClose();
  void OnClickAgree();
  void OnPopupClose() override;

  /// At start-up: only while the player has not answered the system, never in the first session, and then once a
  /// week. Answering true counts this launch as a showing.
  static bool IsOpenableAtSplash();
  static bool IsOpenableAtPopupMoreLives();
  /// Whether the prompt last opened before today.
  static bool IsExpiredOpenDate();

  Ref<LocalizedLabel> textDesc;

  std::function<void(bool)> closeCallback;
  Action closeRewardCallback;
  Action notRewardCallback;
  std::string popupTypeForLog;

private:
  Routine AskSystem();
  bool isAsking = false;
};
