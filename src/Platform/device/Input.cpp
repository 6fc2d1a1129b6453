/*
 * Turns queued pointer, wheel, key and text events into a steady picture for one frame. The
 * `Queue` functions only append; in the Input phase `BeginFrame` clears what belonged to the last
 * frame and applies events in order until one refuses, which then waits at the front with all that
 * follow. The queries read the resulting tables, so their answers hold until the next Input phase,
 * except that consuming the back key hides it from later callers.
 */
#include "Platform/device/Input.h"

#include <bitset>
#include <deque>
#include <variant>

#include "Platform/core/FrameLoop.h"
#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

// Relies on `Middle` being the last button, as `kKeyCount` relies on `Alt`.
constexpr size_t kButtonCount = static_cast<size_t>(MouseButton::Middle) + 1;

/// Buttons and keys share one table, the buttons first.
using Switches = std::bitset<kButtonCount + kKeyCount>;

size_t IndexOf(MouseButton button) { return static_cast<size_t>(button); }
// With three buttons, `Key::A` is at 3 and `Key::B` at 4.
size_t IndexOf(Key key) { return kButtonCount + static_cast<size_t>(key); }

struct PointerMove {
  Vec2 position;
};
struct ButtonChange {
  MouseButton button;
  bool isDown;
};
struct WheelTurn {
  Vec2 notches;
};
struct KeyChange {
  Key key;
  bool isDown;
};
struct Typing {
  std::string text;
};
struct ReleaseAll {};

struct Devices {
  Devices() {
    FrameLoop::On(FrameLoop::Phase::Input).Subscribe([this] { BeginFrame(); });
  }

  // The resets come first because refusals depend on them: with nothing changed yet, the front
  // event is always accepted, so the queue cannot get stuck.
  void BeginFrame() {
    changed.reset();
    wheel = {};
    keystrokes.clear();
    hasButtonChanged = false;
    isBackConsumed = false;
    while (!queue.empty() && std::visit([this](const auto& event) { return TryApply(event); }, queue.front()))
      queue.pop_front();
    onApplied.Raise();
  }

  // Each of these refuses an event that would hide something that already happened in this frame.

  bool TryApply(const PointerMove& move) {
    // Moving on now would make the press or release appear at a place where it did not happen.
    if (hasButtonChanged) return false;
    pointer = move.position;
    return true;
  }

  bool TryApply(const ButtonChange& change) {
    if (!TrySet(IndexOf(change.button), change.isDown)) return false;
    hasButtonChanged = true;
    return true;
  }

  bool TryApply(const WheelTurn& turn) {
    wheel += turn.notches;
    return true;
  }

  bool TryApply(const KeyChange& change) {
    // A shortcut is polled as "this key went down while that one is held", so releases wait for presses to be seen.
    if (!change.isDown && (changed & held).any()) return false;
    if (!TrySet(IndexOf(change.key), change.isDown)) return false;
    // Reached for repeats too, so a held key types again. The modifiers are those held at this
    // point in the queue, not at the end of the frame.
    if (change.isDown) keystrokes.push_back({{}, change.key, held[IndexOf(Key::Control)], held[IndexOf(Key::Shift)]});
    return true;
  }

  bool TryApply(const Typing& typing) {
    keystrokes.emplace_back().text = typing.text;
    return true;
  }

  bool TryApply(ReleaseAll) {
    // Waits for a frame without changes, since a press made in this one would otherwise vanish
    // unseen.
    if (changed.any()) return false;
    // What was held becomes what changed, and nothing is held any more, so each of those buttons
    // and keys reads as having gone up.
    changed = std::exchange(held, {});
    return true;
  }

  bool TrySet(size_t index, bool isDown) {
    // Must precede the next test: a repeat is accepted without being marked as a change, even in
    // the frame of the press itself.
    if (held[index] == isDown) return true;
    // Press, release and press of one button thus take three frames.
    if (changed[index]) return false;
    held[index] = isDown;
    changed[index] = true;
    return true;
  }

  bool WentDown(size_t index) const { return changed[index] && held[index]; }
  bool WentUp(size_t index) const { return changed[index] && !held[index]; }

  std::deque<std::variant<PointerMove, ButtonChange, WheelTurn, KeyChange, Typing, ReleaseAll>> queue;
  // Held and changed together tell the four cases: both set means went down, changed alone went
  // up, held alone still down, neither at rest.
  Switches held;
  Switches changed;
  Vec2 pointer{0};
  Vec2 wheel{0};
  std::vector<Input::Keystroke> keystrokes;
  bool hasButtonChanged = false;
  bool isBackConsumed = false;
  Event<> onApplied;
};

ProcessState<Devices> devices;

}  // namespace

Vec2 Input::PointerPosition() { return devices->pointer; }
bool Input::IsPointerDown(MouseButton button) { return devices->WentDown(IndexOf(button)); }
bool Input::IsPointerHeld(MouseButton button) { return devices->held[IndexOf(button)]; }
bool Input::IsPointerUp(MouseButton button) { return devices->WentUp(IndexOf(button)); }
Vec2 Input::Wheel() { return devices->wheel; }

bool Input::IsKeyDown(Key key) { return devices->WentDown(IndexOf(key)); }
bool Input::IsKeyHeld(Key key) { return devices->held[IndexOf(key)]; }
bool Input::IsKeyUp(Key key) { return devices->WentUp(IndexOf(key)); }
const std::vector<Input::Keystroke>& Input::Keystrokes() { return devices->keystrokes; }

std::string Input::TypedText() {
  std::string text;
  for (const Keystroke& stroke : Keystrokes()) text += stroke.text;
  return text;
}

bool Input::IsBackPressed() { return IsKeyDown(Key::Escape) && !devices->isBackConsumed; }
// The exchange runs only if Escape went down, so a call in another frame uses nothing up.
bool Input::ConsumeBack() { return IsKeyDown(Key::Escape) && !std::exchange(devices->isBackConsumed, true); }

Event<>& Input::OnApplied() { return devices->onApplied; }

void Input::QueuePointerMove(Vec2 position) { devices->queue.emplace_back(PointerMove{position}); }
void Input::QueuePointerButton(MouseButton button, bool isDown) {
  devices->queue.emplace_back(ButtonChange{button, isDown});
}
void Input::QueueWheel(Vec2 notches) { devices->queue.emplace_back(WheelTurn{notches}); }
void Input::QueueKey(Key key, bool isDown) { devices->queue.emplace_back(KeyChange{key, isDown}); }
void Input::QueueText(std::string text) { devices->queue.emplace_back(Typing{std::move(text)}); }
void Input::QueueReleaseAll() { devices->queue.emplace_back(ReleaseAll{}); }
bool Input::HasQueued() { return !devices->queue.empty(); }

}  // namespace Platform
