#pragma once

#include <filesystem>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/Event.h"
#include "Platform/core/Wait.h"
#include "Platform/device/Input.h"

namespace Platform {
class Node;
}

/// Plays the application as a person would, with no display, on a temporary data folder.
///
/// Every gesture goes through the real input queue and hit-testing. The frame clock stands still while a request or a
/// worker is in flight, so nothing sleeps and nothing races. What cannot be done throws, which fails the test.
class Driver {
public:
  /// `start` does what the program's main does before its first frame; it runs now and at every restart.
  explicit Driver(Action start);
  /// The same with the clock set to `utc` first. A play that runs for hours of game time starts at a fixed hour, so
  /// that whether its day turns while it plays does not hang on the hour the test runs at.
  Driver(Action start, DateTime utc);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  void Step(int frames = 1);
  void Wait(float seconds);
  /// Steps, letting each request land first, until the condition holds; throws, naming the line that waited, when it
  /// still does not once `limitSeconds` have passed both in game time and on the wall clock. A socket's events come
  /// from another thread in their own time, and an optimised build steps the frames of 30 game seconds in a fraction
  /// of one: game time alone would give up on them on a busy machine.
  void WaitUntil(const std::function<bool()>& condition, float limitSeconds = 30,
                 std::source_location waiter = std::source_location::current());

  /// The active node of that name, or whose path ends so ("PopupAsk/Yes"); of several, the last. Null if none.
  Node* Find(std::string_view name) const;
  /// The centre of a control, in screen pixels.
  Vec2 PointOf(std::string_view name) const;
  /// Throws if the control is absent, or if something else would take the tap.
  void Tap(std::string_view name);
  void TapAt(Vec2 point);
  /// Presses the control and keeps the finger still on it for that long before letting go; checked as a tap is.
  void Hold(std::string_view name, float seconds = 0.8f);
  void HoldAt(Vec2 point, float seconds);
  void Drag(Vec2 from, Vec2 to, int frames = 8);
  void Press(Key key);
  void PressBack() { Press(Key::Escape); }
  void Type(std::string text);

  /// Noon of the player's day, as the clock stands now (the machine's, or where an earlier test left it), in UTC.
  static DateTime TodayAtNoon();
  void MoveClock(TimeSpan by);
  void SetOnline(bool isOnline);
  /// Quits as closing the window does, and starts again on the same data folder, clock and network.
  void Restart();
  void Screenshot(const std::filesystem::path& file) const;

  const std::filesystem::path& Folder() const { return folder; }

  /// A prompt that comes up by itself in a scene, and the control of it that answers it.
  struct Answer {
    std::string scene;
    std::string prompt;
    std::string control;
  };
  /// Tapped whenever they show, between the steps of a test that is about something else. At first the title's
  /// push-permission prompt, which a returning player meets at a later launch, answered "later"; a test of such a
  /// prompt takes its entry out.
  std::vector<Answer> answers{{"FirstLoadScene", "PopupNotifications", "Later"}};

private:
  void Launch(DateTime now);
  /// The centre of the control, which must be what a press there reaches.
  Vec2 ReachablePointOf(std::string_view name, std::string_view gesture) const;
  void FinishInput();
  void AnswerPrompts();

  Action start;
  std::filesystem::path folder;
  bool isAnswering = false;
};
