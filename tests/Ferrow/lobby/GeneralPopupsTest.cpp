/*
 * Opens lobby popups through the PopupManager singleton, plays simulated time and button taps
 * against them, and checks what is shown, which popup is current and which callbacks ran. A Driver
 * loaded with the popup catalogue is set up before a popup is opened. Tests of popups with buttons
 * then follow one pattern: open and fill the popup, let half a second pass, answer it, and let
 * time pass again before asking the manager what is left.
 */
#include <gmock/gmock.h>

#include <set>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Ferrow/lobby/popups/PopupLoadingTooltip.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Ferrow/lobby/popups/PopupNotifications_ON.h"
#include "Ferrow/services/notifications/NotificationRegisterer.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/scene/Node.h"
#include "Platform/services/LocalNotifications.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "support/platform/Driver.h"

namespace {

struct Answers {
  int yes = 0;
  int no = 0;
};

// The callbacks keep a reference to the caller's counters, so those must outlive the last answer
// given to this popup. The popup is pooled, so a reference from an earlier call may name the same
// object that a later call fills anew.
PopupAsk& Ask(Answers& answers, bool closeWhenYes = true, bool closeWhenNo = true,
              std::optional<std::string> yesTerm = std::nullopt) {
  auto& ask = *PopupManager::Instance().Open<PopupAsk>(E_Popup::PopupAsk);
  ask.SetAskSetting(
      "Popup_Quit_Title", "Popup_Quit_Desc", closeWhenYes, closeWhenNo, [&answers] { ++answers.yes; },
      [&answers] { ++answers.no; }, std::move(yesTerm));
  return ask;
}

std::string Shown(const Ref<LocalizedLabel>& label) { return label->GetNode().Get<Label>()->Text(); }

TEST(PopupAsk, EachAnswerClosesAsItWasToldAndThenActs) {
  Driver driver(LoadPopupCatalogue);
  for (const char* button : {"Yes", "No"}) {
    SCOPED_TRACE(button);
    Answers answers;
    PopupAsk& ask = Ask(answers);
    EXPECT_EQ(ask.PopupName(), "Popup_Quit_Desc");
    driver.Wait(0.5f);
    driver.Tap(button);
    // A tap on Yes must leave the counters at 1 and 0, a tap on No at 0 and 1, so a swapped or
    // doubled callback fails here.
    EXPECT_EQ(answers.yes, std::string(button) == "Yes" ? 1 : 0);
    EXPECT_EQ(answers.no, std::string(button) == "No" ? 1 : 0);
    driver.Wait(0.5f);
    EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::Null);
  }

  // A yes that does not close leaves the question up, and the pooled popup takes the default wording back.
  Answers staying;
  PopupAsk& ask = Ask(staying, false, true, "Popup_Quit_Button_Stay");
  driver.Wait(0.5f);
  EXPECT_EQ(Shown(ask.textYes), "Stay");
  driver.Tap("Yes");
  driver.Wait(0.5f);
  EXPECT_EQ(staying.yes, 1);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), &ask);
  // No still closes, which returns the popup to the pool before the next Ask. That call passes no
  // term, so a label still reading Stay would mean the old wording leaked into the new question.
  driver.Tap("No");
  driver.Wait(0.5f);
  Answers again;
  PopupAsk& reused = Ask(again);
  driver.Step();
  EXPECT_EQ(Shown(reused.textYes), "Yes");
}

TEST(PopupAsk, AClosingAnswerDoesNothingWhileAnotherPopupIsOverTheQuestion) {
  Driver driver(LoadPopupCatalogue);
  Answers answers;
  PopupAsk& ask = Ask(answers, true, false);
  driver.Wait(0.5f);
  auto& notice = *PopupManager::Instance().Open<PopupNotice>(E_Popup::PopupNotice);
  notice.SetNoticeDesc("Title", "Text");
  driver.Wait(0.5f);
  // Calling the handler directly skips the tap, so the popup itself has to notice that another is
  // on top and refuse to close or act.
  ask.OnClickYes();
  EXPECT_EQ(answers.yes, 0);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), &notice);
  ask.OnClickNo();
  EXPECT_EQ(answers.no, 1) << "an answer that does not close acts wherever the question is";

  notice.OnClose();
  driver.Wait(0.5f);
  ask.OnClickYes();
  EXPECT_EQ(answers.yes, 1);
  driver.Wait(0.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::Null);
}

TEST(PopupNotifications_ON, ItsSettingsButtonClosesItOnlyWhenItIsOnTop) {
  Driver driver(LoadPopupCatalogue);
  SimulatedLocalNotifications& centre = LocalNotifications::Simulate();
  NotificationWrapper::NotificationsManager::Instance().Initialize(
      "device-1", "push-app", std::make_unique<NotificationWrapper::NotificationRegisterer>(),
      {NotificationWrapper::GameNotificationChannel("game_channel_0", "Game", "Reminders")});
  auto& prompt = *PopupManager::Instance().Open<PopupNotifications_ON>(E_Popup::PopupNotifications_ON);
  driver.Wait(0.5f);
  auto& notice = *PopupManager::Instance().Open<PopupNotice>(E_Popup::PopupNotice);
  notice.SetNoticeDesc("Title", "Text");
  driver.Wait(0.5f);
  prompt.OnClickGoToOperatingSystemSetting();
  driver.Wait(0.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), &notice);
  EXPECT_EQ(PopupManager::Instance().OpenedPopups().size(), 2u);
  EXPECT_TRUE(centre.openedSettings.empty()) << "the player is not sent away from the popup on top";

  // Ok removes the notice and leaves the prompt on top, so the same settings button now both
  // closes it and opens the system settings. A channel is registered above, yet the request
  // carries none.
  driver.Tap("Ok");
  driver.Wait(0.5f);
  driver.Tap("Settings");
  driver.Wait(0.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::Null);
  EXPECT_THAT(centre.openedSettings, testing::ElementsAre(std::nullopt)) << "the app's settings, no channel";
}

TEST(PopupLoadingTooltip, EachShowingShowsExactlyOneTipPickedAfresh) {
  Driver driver(LoadPopupCatalogue);
  std::set<std::string> seen;
  // Forty showings make a run of one tip negligible: with two equally likely tips, the odds of
  // forty alike are 1 in 2 to the 39th.
  for (int showing = 0; showing < 40; ++showing) {
    auto& tip = *PopupManager::Instance().Open<PopupLoadingTooltip>(E_Popup::Loading_Tooltip);
    driver.Step();
    int shown = 0;
    for (const Ref<Node>& node : tip.objTooltip)
      if (node->IsActiveSelf()) {
        ++shown;
        seen.insert(node->name);
      }
    EXPECT_EQ(shown, 1) << "showing " << showing;
    PopupManager::Instance().DeleteAllPopup();
    driver.Step();
  }
  EXPECT_GT(seen.size(), 1u);
}

}  // namespace
