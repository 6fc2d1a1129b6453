/*
 * Restarts the application through a test driver and checks what carries over: stored preferences,
 * clock offset, screen, connectivity and random sequence survive, while scene nodes do not.
 */
#include <gmock/gmock.h>

#include "Platform/core/Clock.h"
#include "Platform/core/Random.h"
#include "Platform/core/Task.h"
#include "Platform/device/Application.h"
#include "Platform/device/Screen.h"
#include "Platform/net/Http.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "support/platform/Driver.h"

namespace {

TEST(Restart, KeepsTheDataAndTheDeviceButNothingElse) {
  Driver driver([] {
    // The count lives in preferences because it must outlast each run; two restarts bring it to 2.
    Application::OnQuit().Subscribe([] { Preferences::SetInt("quits", Preferences::GetInt("quits", 0) + 1); });
  });
  const Ref<Node> old = Node::Create("Old");
  const DateTime start = Clock::UtcNow();
  Screen::SetSize({1080, 2400});
  Screen::SetSafeArea({0, 0, 1080, 2300});
  driver.MoveClock(TimeSpan::FromHours(30));
  driver.SetOnline(false);
  driver.Restart();
  driver.Restart();

  EXPECT_FALSE(old);
  EXPECT_EQ(Preferences::GetInt("quits", 0), 2);
  // The 30 hours, or 108000 seconds, must survive both restarts; the tolerance covers real time
  // spent in the test.
  EXPECT_NEAR((Clock::UtcNow() - start).TotalSeconds(), 30 * 3600, 0.1);
  EXPECT_EQ(Screen::Size(), Vec2i(1080, 2400));
  EXPECT_EQ(Screen::SafeArea().height, 2300);
  // Being offline also carries over, so the request ends as Offline within one step.
  const Task<HttpResponse> reply = Http::Send({.url = "http://127.0.0.1:1/"});
  driver.Step();
  EXPECT_EQ(reply.Result().error, HttpError::Offline);
}

TEST(Restart, ASeededRunStaysRepeatable) {
  const auto drawAfterRestart = [] {
    // Seeded before the driver exists, so a reseed during start or restart would make the two
    // draws differ.
    Random::Seed(7);
    Driver driver([] {});
    driver.Restart();
    return Random::Value();
  };
  EXPECT_EQ(drawAfterRestart(), drawAfterRestart());
}

}  // namespace
