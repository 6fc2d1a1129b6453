/*
 * Runs the session object inside a Driver and checks when its registered hooks fire and how its
 * count of seconds moves. The hooks append words to one shared list, in the order they are called.
 * The hook test clears that list before each phase, so every check sees just the events since the
 * last clear.
 */
#include "Ferrow/data/player/SessionManager.h"

#include <gmock/gmock.h>

#include "Platform/device/Application.h"
#include "support/platform/Driver.h"

using testing::ElementsAre;

namespace {

// The hooks are plain functions that can capture nothing, so they reach the list through this
// static, which outlives any Driver.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}
void OnPause() { Heard().push_back("pause"); }
void OnReturn() { Heard().push_back("return"); }
void OnQuit() { Heard().push_back("quit"); }

void Start() {
  SessionManager& session = SessionManager::Instance();
  session.AddPauseEvent(&OnPause);
  session.AddFocusEvent(&OnReturn);
  session.AddQuitEvent(&OnQuit);
}

TEST(SessionManagerTest, TheHooksFollowTheApplicationToTheBackgroundBackAndOut) {
  Heard().clear();
  Driver driver(&Start);
  Application::SetFocused(false);
  Application::SetFocused(true);
  EXPECT_TRUE(Heard().empty()) << "losing focus is not going to the background";

  Application::SetPaused(true);
  driver.Step();
  Application::SetPaused(false);
  EXPECT_THAT(Heard(), ElementsAre("pause", "return"));

  Heard().clear();
  driver.Restart();
  EXPECT_THAT(Heard(), ElementsAre("pause", "quit")) << "quitting goes to the background first";

  Heard().clear();
  SessionManager::Instance().RemovePauseEvent(&OnPause);
  Application::SetPaused(true);
  EXPECT_TRUE(Heard().empty());
}

TEST(SessionManagerTest, TheSessionCountsItsSecondsOnTheTick) {
  Driver driver([] { SessionManager::Instance(); });
  // A baseline, because the count need not be 0 once the driver has started.
  const int before = SessionManager::Instance().SeesionTime;
  driver.Wait(3);
  EXPECT_EQ(SessionManager::Instance().SeesionTime - before, 3);
  driver.Restart();
  EXPECT_LE(SessionManager::Instance().SeesionTime, 1) << "a new run counts afresh";
}

}  // namespace
