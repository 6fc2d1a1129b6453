/*
 * A simulated notification centre is driven through scheduling, delivery and tapping, with focus
 * deciding whether the app or the system shows it.
 */
#include "Platform/services/LocalNotifications.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/device/Application.h"

TEST(LocalNotifications, AShownNotificationTappedBringsTheAppBackThroughIt) {
  SimulatedLocalNotifications& centre = LocalNotifications::Simulate();
  std::vector<std::string> delivered;
  centre.onDelivered.Subscribe([&](const LocalNotification& shown) { delivered.push_back(shown.data); });
  // The second call replaces the first under id 4, which is why the tap at the end yields "b".
  centre.Schedule({.id = 4, .body = "first", .data = "a"});
  centre.Schedule({.id = 4, .body = "again", .data = "b"});
  ASSERT_EQ(centre.scheduled.size(), 1U) << "one id is one notification";

  EXPECT_FALSE(centre.Tap(4)) << "not shown yet";
  Application::SetFocused(false);
  // Delivery uses up the schedule, so a second one returns false.
  ASSERT_TRUE(centre.Deliver(4));
  EXPECT_FALSE(centre.Deliver(4));
  EXPECT_TRUE(delivered.empty()) << "in the background the system shows it, not the app";
  ASSERT_TRUE(centre.Tap(4));
  EXPECT_TRUE(Application::IsFocused());
  ASSERT_TRUE(centre.LastOpened());
  EXPECT_EQ(centre.LastOpened()->data, "b");
}
