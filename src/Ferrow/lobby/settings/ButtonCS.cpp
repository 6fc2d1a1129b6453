/*
 * Turns a press of the support button into a mailto address and hands it to the browser. The
 * address is put together anew on each press, so it carries the user ID, push ID and language of
 * that moment. Subject and body pass through the escaping first, since they hold spaces and line
 * breaks.
 */
#include "Ferrow/lobby/settings/ButtonCS.h"

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Text.h"
#include "Platform/device/Browser.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/net/Http.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Button.h"

REGISTER_COMPONENT(ButtonCS);

namespace {

constexpr std::string_view kTitleTerm = "CS_Title";
/// Below the player's own words, where support reads it.
constexpr std::string_view kBodyFormat =
    "\n\n\n\n****************** \nDevice Model : {0} \nDevice OS : {1} \nDevice ID : {2} \nPush ID : {3} \nUser ID : "
    "{4} \n******************";

}  // namespace

std::string ButtonCS::EscapeUrl(std::string_view text) {
  std::string escaped = Platform::Http::Escape(text);
  // Mail programs read "+" in a mail address's query as a plus sign, not a space.
  std::string result;
  // Relies on the escaping above writing a real plus as "%2B", so that a "+" left over can only
  // mean a space: "a b" arrives as "a+b" and leaves as "a%20b".
  for (const char c : escaped) {
    if (c == '+')
      result += "%20";
    else
      result += c;
  }
  return result;
}

std::string ButtonCS::MailUrl() {
  const Platform::DeviceInfo& device = Platform::DeviceInfo::Current();
  const std::string system = device.systemName + " " + device.systemVersion;
  const std::string pushId = NotificationWrapper::NotificationsManager::Instance().GetPushUserId();
  // The arguments follow the numbers in kBodyFormat, from {0} to {4}; a new fact needs both a
  // placeholder and an argument.
  const std::string body = Platform::Text::Format(kBodyFormat, device.model, system, device.id, pushId,
                                                  std::to_string(PlayerDataManager::UserID()));
  return "mailto:" + OptionDataManager::CSMail() + "?subject=" + EscapeUrl(Localization::Get(kTitleTerm)) +
         "&body=" + EscapeUrl(body);
}

void ButtonCS::Awake() {
  if (Button* button = GetNode().Get<Button>()) button->onClick.Subscribe(this, &ButtonCS::OnClick);
}

void ButtonCS::OnClick() {
  ClickFeedback::Play();
  AppEventManager::SendAppEventCSButtonClicked();
  Platform::Browser::Open(MailUrl());
}
