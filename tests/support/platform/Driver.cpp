/*
 * Plays gestures by queueing pointer and key events and stepping frames until the queue is empty.
 * A named gesture is turned into the centre of the control's rectangle, checked by a raycast, and
 * then handled as the gesture at a point is. Time passes through Step, which settles requests and
 * workers before the frame and answers known prompts after it. Clock, data folder, screen and
 * network are reached through static calls, so Launch and Restart set state that the whole process
 * shares.
 */
#include "support/platform/Driver.h"

#include <chrono>
#include <cstdlib>

#include "Platform/core/Clock.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Random.h"
#include "Platform/core/Time.h"
#include "Platform/core/Worker.h"
#include "Platform/device/Application.h"
#include "Platform/device/Screen.h"
#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/RectTransform.h"

namespace {

std::filesystem::path MakeTemporaryFolder() {
  // `mkdtemp` overwrites the X's in place, so this has to be a writable string, and afterwards it
  // holds the real name.
  std::string path = std::filesystem::temp_directory_path() / "ferrow-driver-XXXXXX";
  if (!mkdtemp(path.data())) throw std::runtime_error("cannot make a temporary data folder");
  return path;
}

}  // namespace

Driver::Driver(Action start) : Driver(std::move(start), Clock::UtcNow()) {}

// Launch already steps a frame and looks through `answers`, so it runs in the body, when every
// member has been initialised.
Driver::Driver(Action start, DateTime utc) : start(std::move(start)), folder(MakeTemporaryFolder()) { Launch(utc); }

Driver::~Driver() {
  // The loop ends before the folder goes, so that whatever shutdown still writes has a place to
  // land.
  FrameLoop::Shutdown();
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void Driver::Launch(DateTime now) {
  // Folder and clock are set before `start`, which may read both. The step after it means that one
  // frame has run by the time a constructor or Restart returns.
  DataFolder::Set(folder);
  Clock::Set(now);
  start();
  Step();
}

void Driver::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    Http::WaitUntilIdle();
    Worker::WaitUntilIdle();
    FrameLoop::Step();
    AnswerPrompts();
  }
}

void Driver::AnswerPrompts() {
  // TapAt steps frames, and each of those steps ends here again. Without the flag, a prompt still
  // showing in the middle of its tap would be tapped again from within.
  if (isAnswering) return;
  for (const Answer& answer : answers) {
    if (Scenes::Active().name != answer.scene) continue;
    Node* prompt = Find(answer.prompt);
    const Node* control = prompt ? prompt->FindDescendant(answer.control) : nullptr;
    const RectTransform* rect = control ? control->Get<RectTransform>() : nullptr;
    if (!rect) continue;
    // Only once it takes the tap: a prompt still coming in is tried again at the next step.
    const Vec2 point = rect->ScreenRect().Center();
    if (const Node* hit = EventSystem::Raycast(point); !hit || !hit->IsWithin(*control)) continue;
    isAnswering = true;
    TapAt(point);
    isAnswering = false;
  }
}

// Rounds to whole frames, so a wait of less than half a frame takes no step.
void Driver::Wait(float seconds) { Step(RoundToInt(seconds * Time::kFramesPerSecond)); }

void Driver::WaitUntil(const std::function<bool()>& condition, float limitSeconds, std::source_location waiter) {
  const double gameLimit = Time::RealNow() + limitSeconds;
  const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  // The condition is tested before the first step: one that already holds costs no frame.
  for (; !condition(); Step())
    if (Time::RealNow() >= gameLimit && std::chrono::steady_clock::now() >= wallLimit)
      throw std::runtime_error(fmt::format("still waiting after {} s for the condition of {}:{}", limitSeconds,
                                           std::filesystem::path(waiter.file_name()).filename().string(),
                                           waiter.line()));
}

Node* Driver::Find(std::string_view name) const {
  const std::string ending = fmt::format("/{}", name);
  Node* found = nullptr;
  // Each match replaces the one before, so a node in the persistent scene wins over one of the
  // same name in the active scene.
  for (Node* root : {&Scenes::Active(), &Scenes::Persistent()})
    root->Walk(Include::Active, [&](Node& node) {
      // The cheap test on the node's own name spares building most paths. For "PopupAsk/Yes", a
      // node called "es" passes it but then fails on the path, which must end in "/PopupAsk/Yes".
      if (name.ends_with(node.name) && node.Path().ends_with(ending)) found = &node;
    });
  return found;
}

Vec2 Driver::PointOf(std::string_view name) const {
  const Node* node = Find(name);
  const RectTransform* rect = node ? node->Get<RectTransform>() : nullptr;
  if (!rect) throw std::runtime_error(fmt::format("no control \"{}\" is showing", name));
  return rect->ScreenRect().Center();
}

Vec2 Driver::ReachablePointOf(std::string_view name, std::string_view gesture) const {
  const Vec2 point = PointOf(name);
  // A hit on a descendant counts, such as the label inside a button. PointOf has already thrown if
  // there is no such node, so Find gives one here.
  if (const Node* hit = EventSystem::Raycast(point); !hit || !hit->IsWithin(*Find(name)))
    throw std::runtime_error(
        fmt::format("a {} on \"{}\" would reach {}", gesture, name, hit ? hit->Path() : "nothing"));
  return point;
}

void Driver::Tap(std::string_view name) { TapAt(ReachablePointOf(name, "tap")); }

// With 0 frames the loop in Drag is skipped, and with it the division by the frame count: what is
// left is a press and a release on one spot.
void Driver::TapAt(Vec2 point) { Drag(point, point, 0); }

void Driver::Hold(std::string_view name, float seconds) { HoldAt(ReachablePointOf(name, "hold"), seconds); }

void Driver::HoldAt(Vec2 point, float seconds) {
  Input::QueuePointerMove(point);
  Input::QueuePointerButton(MouseButton::Left, true);
  // The press is taken in before the wait begins, so the finger is down for the whole of
  // `seconds`.
  FinishInput();
  Wait(seconds);
  Input::QueuePointerButton(MouseButton::Left, false);
  FinishInput();
}

void Driver::Drag(Vec2 from, Vec2 to, int frames) {
  Input::QueuePointerMove(from);
  Input::QueuePointerButton(MouseButton::Left, true);
  FinishInput();
  for (int frame = 1; frame <= frames; ++frame) {
    // With 8 frames the pointer goes 1/8, 2/8 and so on to 8/8 of the way, so it is exactly on
    // `to` before the release. Each move is stepped by itself, so the moves do not pile up in the
    // queue.
    Input::QueuePointerMove(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    FinishInput();
  }
  Input::QueuePointerButton(MouseButton::Left, false);
  FinishInput();
}

void Driver::Press(Key key) {
  Input::QueueKey(key, true);
  Input::QueueKey(key, false);
  FinishInput();
}

void Driver::Type(std::string text) {
  Input::QueueText(std::move(text));
  FinishInput();
}

void Driver::FinishInput() {
  while (Input::HasQueued()) Step();
}

// The day is the one in the player's zone: two hours ahead of UTC, this gives 10:00 UTC.
DateTime Driver::TodayAtNoon() { return Clock::Zone().ToUtc(Clock::LocalNow().Date() + TimeSpan::FromHours(12)); }

void Driver::MoveClock(TimeSpan by) { Clock::Advance(by); }

void Driver::SetOnline(bool isOnline) { Reachability::Set(isOnline); }

void Driver::Restart() {
  // All of this is read before the shutdown and put back before Launch, so that the new run's
  // first frame already sees it.
  const DateTime now = Clock::UtcNow();
  const TimeZone zone = Clock::Zone();
  const bool isOnline = Reachability::IsReachable();
  const Vec2i screenSize = Screen::Size();
  const Rect safeArea = Screen::SafeArea();
  // Drawn from the generator itself, so a test that seeded it stays repeatable across the restart.
  const int seed = Random::Range(0, INT32_MAX);
  Application::Quit();
  FrameLoop::Shutdown();
  Random::Seed(seed);
  Screen::SetSize(screenSize);
  Screen::SetSafeArea(safeArea);
  Clock::SetZone(zone);
  SetOnline(isOnline);
  Launch(now);
}

void Driver::Screenshot(const std::filesystem::path& file) const { Rendering::Screenshot().SavePng(file); }
