// Plays the whole game at random, as a careless player would, and fails on the first error in the log or the first
// stretch of game time in which nothing on the screen would take a tap.

#include <deque>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>

#include "Backend/InProcess.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/Application.h"
#include "Platform/device/CommandLine.h"
#include "Platform/device/Screen.h"
#include "Platform/net/Reachability.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/PointerHandlers.h"
#include "Platform/ui/RectTransform.h"
#include "support/platform/Driver.h"

using namespace Platform;

namespace {

// Differs from the 1 that `Run` returns for a fault, so a caller can tell wrong flags from a
// failed game.
constexpr int kUsageExitCode = 2;
/// Longer than any animation, transition or end sequence the game plays while it holds input off.
constexpr double kLongestDeafSeconds = 45;
// Counted in played frames. An action is not cut short for a check, so after a wait of 90 frames
// the check comes once, at its end.
constexpr int kFramesBetweenChecks = 30;
constexpr size_t kRememberedActions = 24;

// The backend goes first, so that it is there when the game begins.
void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

// Gives "none" while there is no scene manager, so the log of actions and the fault report can ask
// at any moment.
std::string SceneName() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes ? std::string(EnumName(scenes->currentSceneType)) : "none";
}

/// Whether a level's board waits for a swap, as it does for the one move of a tutorial's step while the rest of the
/// screen takes nothing.
bool BoardTakesInput() {
  // Either may be null outside a level, so the condition below tests each pointer before it reads
  // through it.
  const Pebblegrid::InGameManager* game = Pebblegrid::InGameManager::Find();
  const Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find();
  return game && board && game->state == Pebblegrid::GameState::Play && game->swapAssistant &&
         game->swapAssistant->isBoardInitialized && game->inputAssistant && game->inputAssistant->IsInputable();
}

/// Whether a tap somewhere on the screen would reach something that answers it.
bool SomethingTakesInput() {
  // Asked before the event system, so that a waiting board counts even while the event system is
  // off.
  if (BoardTakesInput()) return true;
  if (!EventSystem::IsEnabled()) return false;
  const Vec2 size = Vec2(Screen::Size());
  constexpr int kColumns = 9;
  constexpr int kRows = 16;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      // The middle of each grid cell: on a screen of 1080 by 1920 the cells are 120 by 120, and
      // the first point is 60,60.
      const Vec2 point{(static_cast<float>(column) + 0.5f) * size.x / kColumns,
                       (static_cast<float>(row) + 0.5f) * size.y / kRows};
      Node* hit = EventSystem::Raycast(point);
      if (!hit) continue;
      // A hit alone is not enough, since a node that merely covers the screen answers nothing. A
      // handler for a click, a drag or a press must be found from it.
      if (EventSystem::FindHandler<ClickHandler>(hit) || EventSystem::FindHandler<DragHandler>(hit) ||
          EventSystem::FindHandler<PressHandler>(hit))
        return true;
    }
  return false;
}

/// The centres of the buttons that are showing and can be pressed.
std::vector<Vec2> PressableButtons() {
  std::vector<Vec2> points;
  // Both trees are walked, as a button can stand in the active scene or among the persistent
  // nodes.
  for (Node* root : {&Scenes::Active(), &Scenes::Persistent()})
    root->Walk(Include::Active, [&](Node& node) {
      const Button* button = node.Get<Button>();
      const RectTransform* rect = node.Get<RectTransform>();
      // The centre may lie off the screen or beneath another node; neither is checked here, so a
      // tap at it need not reach the button.
      if (button && rect && button->CanInteract()) points.push_back(rect->ScreenRect().Center());
    });
  return points;
}

/// What a deaf screen looks like from inside: whether input is on at all, the popups open (top last), and what a tap
/// at each button on the screen would reach instead of it.
std::string WhatHoldsInput() {
  std::string facts = EventSystem::IsEnabled() ? "input on" : "input off";
  facts += "; popups:";
  for (const auto& popup : PopupManager::Instance().OpenedPopups())
    facts += " " + (popup ? popup->popupName : std::string("(gone)"));
  const Vec2 size = Vec2(Screen::Size());
  for (const Vec2& at : PressableButtons()) {
    // A centre off the screen says nothing about what covers the button.
    if (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y) continue;
    const Node* hit = EventSystem::Raycast(at);
    facts += fmt::format("\n  a tap at {:.0f},{:.0f} reaches {}", at.x, at.y, hit ? hit->Path() : "nothing");
  }
  return facts;
}

// Each random choice comes from one generator, seeded once. The number and order of the `Pick`
// calls are therefore part of what a seed means: one more call changes the choices after it, and
// an old seed no longer replays the same run.
class Monkey {
public:
  Monkey(unsigned seed, std::filesystem::path shots) : random(seed), shots(std::move(shots)) {}

  // Returns 0 for a clean run and 1 for a fault. `frames` is a lower bound, as the last action
  // runs to its end: with 10 frames left, a wait of 90 still plays 90.
  int Run(long frames) {
    // Declared before the driver, so it listens while the driver is constructed and, as locals go
    // in reverse order, while it is destroyed. Only the first message is kept, because later ones
    // may just follow from it.
    Log::Listener watch([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::Error || message.starts_with(Log::kMissingPrefix))
        if (fault.empty()) fault = fmt::format("logged: {}", message);
    });
    Driver driver(StartWithBackend);
    double lastResponsive = Time::Now();
    long nextCheck = 0;
    try {
      while (played < frames && fault.empty()) {
        Act(driver);
        if (Application::IsQuitting()) {
          Remember("the game quit; start it again");
          driver.Restart();
          ++restarts;
          // The time before the quit must not count against the restarted game.
          lastResponsive = Time::Now();
        }
        if (played >= nextCheck) {
          nextCheck = played + kFramesBetweenChecks;
          scenes.insert(SceneName());
          // The time of the last response moves only at these checks. If it was 100 s, a deaf
          // check at 145 s still passes, and one at 145.5 s is a fault.
          if (SomethingTakesInput())
            lastResponsive = Time::Now();
          else if (Time::Now() - lastResponsive > kLongestDeafSeconds)
            fault = fmt::format("nothing took input for {:.0f} s of game time ({})", Time::Now() - lastResponsive,
                                WhatHoldsInput());
        }
      }
    } catch (const std::exception& error) {
      // Caught here so that the summary and the last actions are still printed.
      fault = fmt::format("the driver failed: {}", error.what());
    }

    fmt::print(
        "{} frames: {} taps, {} drags, {} holds, {} backs, {} focus losses, {} spells offline, {} restarts; scenes:",
        played, taps, drags, holds, backs, focusLosses, offlineSpells, restarts);
    for (const std::string& scene : scenes) fmt::print(" {}", scene);
    fmt::print("\n");
    if (fault.empty()) return 0;
    fmt::print(stderr, "FAULT in {} after {} frames: {}\nlast actions:\n", SceneName(), played, fault);
    for (const std::string& action : recent) fmt::print(stderr, "  {}\n", action);
    // The driver lives outside the `try` block, so it can still take the picture after an
    // exception.
    if (!shots.empty()) {
      std::filesystem::create_directories(shots);
      driver.Screenshot(shots / "monkey-fault.png");
      fmt::print(stderr, "screenshot: {}\n", (shots / "monkey-fault.png").string());
    }
    return 1;
  }

private:
  void Act(Driver& driver) {
    const Vec2 size = Vec2(Screen::Size());
    // One roll in a thousand picks the action, and the bounds below must rise: 38% taps, 42%
    // drags, 4% backs, 0.3% focus losses, 0.2% network changes, 0.1% clock moves, 2% holds, and
    // the remaining 13.4% waits.
    const int roll = Pick(0, 999);
    if (roll < 380) {
      const std::vector<Vec2> buttons = PressableButtons();
      // Rolls below 120 tap anywhere, even where there are buttons: 50 taps a random point, 200 a
      // button. The test for an empty list also keeps `Pick` from getting the range 0 to -1.
      const Vec2 at = buttons.empty() || roll < 120 ? RandomPoint(size) : buttons[Pick(0, int(buttons.size()) - 1)];
      // Remembered before it is played, here and in the other branches, so that the action that
      // brings a fault stands last in the report.
      Remember(fmt::format("tap {:.0f},{:.0f}", at.x, at.y));
      Played(driver, [&] { driver.TapAt(at); });
      ++taps;
    } else if (roll < 800) {
      // Mostly one cell's width in one of four directions, as a swap on the board would be.
      const Vec2 from = RandomPoint(size);
      static constexpr Vec2 kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      // One drag in four goes three times as far. On a screen 1080 wide the reach is 108 or 324,
      // and the end point is not held to the screen.
      const float reach = size.x * (Pick(0, 3) == 0 ? 0.3f : 0.1f);
      const Vec2 to = from + kDirections[Pick(0, 3)] * reach;
      Remember(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
      Played(driver, [&] { driver.Drag(from, to, Pick(2, 10)); });
      ++drags;
    } else if (roll < 840) {
      Remember("back");
      Played(driver, [&] { driver.PressBack(); });
      ++backs;
    } else if (roll < 843) {
      Remember("lose focus for a second");
      // Focus goes before the pause and comes back after it, so the two changes nest.
      Application::SetFocused(false);
      Application::SetPaused(true);
      Played(driver, [&] { driver.Wait(1); });
      Application::SetPaused(false);
      Application::SetFocused(true);
      ++focusLosses;
    } else if (roll < 845) {
      // The new state is the opposite of the present one. Only going offline adds to the count, so
      // a spell is counted once.
      const bool isOnline = !Reachability::IsReachable();
      Remember(isOnline ? "come back online" : "go offline");
      driver.SetOnline(isOnline);
      offlineSpells += isOnline ? 0 : 1;
    } else if (roll < 846) {
      const int minutes = Pick(1, 180);
      Remember(fmt::format("the clock moves {} minutes on", minutes));
      // Not run through `Played`, so moving the clock adds nothing to the frames played.
      driver.MoveClock(TimeSpan::FromMinutes(minutes));
    } else if (roll < 866) {
      // Long enough to be a hold, which brings up whatever a control explains about itself.
      const std::vector<Vec2> buttons = PressableButtons();
      const Vec2 at = buttons.empty() ? RandomPoint(size) : buttons[Pick(0, int(buttons.size()) - 1)];
      // Picked in frames and turned into seconds for the driver: at 60 frames a second, 30 to 90
      // frames are 0.5 to 1.5 s.
      const float seconds = static_cast<float>(Pick(30, 90)) / Time::kFramesPerSecond;
      Remember(fmt::format("hold {:.0f},{:.0f} for {:.1f} s", at.x, at.y, seconds));
      Played(driver, [&] { driver.HoldAt(at, seconds); });
      ++holds;
    } else {
      const int frames = Pick(1, 90);
      Remember(fmt::format("wait {} frames", frames));
      Played(driver, [&] { driver.Step(frames); });
    }
  }

  /// Counts the frames that one action took.
  void Played(Driver&, const std::function<void()>& action) {
    // Measured rather than computed, since the driver decides how many frames a gesture takes:
    // from frame 100 to 112 adds 12.
    const long before = Time::Frame();
    action();
    played += Time::Frame() - before;
  }

  Vec2 RandomPoint(Vec2 size) {
    // The upper bounds stop one short, so the point stays on the screen: a width of 1080 gives 0
    // to 1079.
    return {static_cast<float>(Pick(0, int(size.x) - 1)), static_cast<float>(Pick(0, int(size.y) - 1))};
  }
  // Both ends are included, and `min` must not be above `max`.
  int Pick(int min, int max) { return std::uniform_int_distribution<int>(min, max)(random); }

  void Remember(std::string action) {
    // The scene named is the one in which the action begins, as callers remember it before they
    // play it.
    recent.push_back(fmt::format("[{}] {}", SceneName(), std::move(action)));
    if (recent.size() > kRememberedActions) recent.pop_front();
  }

  std::mt19937 random;
  std::filesystem::path shots;
  // Empty while all is well; any text here ends the loop in `Run`.
  std::string fault;
  std::deque<std::string> recent;
  std::set<std::string> scenes;
  // Frames that ran inside `Played` only; a restart adds none.
  long played = 0;
  int taps = 0, drags = 0, holds = 0, backs = 0, focusLosses = 0, offlineSpells = 0, restarts = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string frames = "200000";
  std::string seed = "1";
  std::string shots;
  CommandLine flags("ferrow-monkey", "Plays the game at random and fails on an error or a screen deaf to input.");
  flags.Add("--frames", frames, "How many frames to play; 200000 by default");
  flags.Add("--seed", seed, "Seeds the random player; 1 by default");
  flags.Add("--shots", shots, "Where a screenshot of a fault goes; none by default");
  // A value here means that the program is to end at once with that code.
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;
  const std::optional<int> frameCount = Text::ParseInt(frames);
  const std::optional<int> seedValue = Text::ParseInt(seed);
  // Text that is no number gives no value and is refused like a number out of range. Seed 0 is
  // allowed, 0 frames are not.
  if (!frameCount || *frameCount <= 0 || !seedValue || *seedValue < 0) {
    fmt::print(stderr, "ferrow-monkey: --frames and --seed take whole numbers\n");
    return kUsageExitCode;
  }
  Log::SetConsoleLevel(LogLevel::Error);
  // Set before `Run`, which starts the game.
  DataFolder::UseTemporaryByDefault();
  return Monkey(static_cast<unsigned>(*seedValue), shots).Run(*frameCount);
}
