/*
 * Runs whole application lifetimes on dummy video and audio drivers, ended by a signal, a restart
 * or a failed start. The start callback subscribes to the events of its run, and the exit code and
 * recorded events are checked once Run has returned.
 */
#include "Platform/device/Application.h"

#include <gmock/gmock.h>

#include <csignal>

#include "Platform/Prelude.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Time.h"
#include "Platform/device/Screen.h"
#include "main/ExpectedLog.h"

namespace {

class ApplicationTest : public testing::Test {
protected:
  ApplicationTest() {
    // Set before Run starts SDL; the last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
  }
};

TEST_F(ApplicationTest, ASignalRaisesPauseThenQuitOnceAndEndsTheRun) {
  std::vector<std::string> heard;
  const int exitCode = Application::Run({.size = Vec2i(200, 300)}, [&] {
    EXPECT_EQ(Screen::Size(), Vec2i(200, 300));
    Application::OnPause().Subscribe([&](bool isPaused) { heard.push_back(isPaused ? "pause" : "resume"); });
    Application::OnQuit().Subscribe([&] {
      heard.push_back("quit");
      // Quitting again from inside the quit handler must not raise the event a second time.
      Application::Quit();
    });
    FrameLoop::On(FrameLoop::Phase::Input).Subscribe([] {
      if (Time::Frame() == 3) std::raise(SIGTERM);
    });
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_THAT(heard, testing::ElementsAre("pause", "quit"));
  EXPECT_FALSE(Application::IsQuitting()) << "the run must end in a shutdown";
}

TEST_F(ApplicationTest, ARestartEndsTheRunAndStartsAFreshOneInANewWindow) {
  int starts = 0;
  const int exitCode = Application::Run({.size = Vec2i(200, 300)}, [&starts] {
    // Copied into the frame handler below, because this local is gone by the time frames run.
    const bool isFirst = ++starts == 1;
    EXPECT_EQ(Time::Frame(), 0) << "the clock starts afresh";
    EXPECT_EQ(Screen::Size(), Vec2i(200, 300));
    FrameLoop::On(FrameLoop::Phase::Input).Subscribe([isFirst] {
      // Reached in both runs, since the frame count begins at 0 again after the restart.
      if (Time::Frame() != 3) return;
      if (isFirst)
        Application::Restart();
      else
        Application::Quit();
    });
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(starts, 2);
  EXPECT_FALSE(Application::IsRestarting());
}

TEST_F(ApplicationTest, AFailedStartIsOneLineAndAnExitCode) {
  const ExpectedLog fault("no levels");
  EXPECT_NE(Application::Run({}, [] { throw std::runtime_error("no levels"); }), 0);
}

TEST_F(ApplicationTest, ReadsASize) {
  EXPECT_EQ(Application::ParseSize("540x960"), Vec2i(540, 960));
  // Both sides must be positive and within a limit, with nothing left over after the second.
  for (const char* text : {"", "540", "0x960", "540x-1", "1x2x3", "99999x10"})
    EXPECT_FALSE(Application::ParseSize(text)) << text;
}

}  // namespace
