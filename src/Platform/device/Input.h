#pragma once

#include <string>
#include <vector>

#include "Platform/core/Event.h"
#include "Platform/core/Math.h"

namespace Platform {

/// A touch counts as the left button.
enum class MouseButton { Left, Right, Middle };

/// Letters, digits and function keys are each consecutive. The modifiers stand for either side of the keyboard.
// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Left, Right, Up, Down, Home, End, PageUp, PageDown,
  Escape, Enter, Space, Tab, Backspace, Delete, Insert, Minus, Equals,
  Shift, Control, Alt,
};
// clang-format on
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Alt) + 1;

/// The pointer and the keyboard as they stand in this frame.
///
/// The window, or a test, queues what happened; the next frame's Input phase applies it. A button or key changes at
/// most once a frame and whatever follows waits its turn, so a press and a release queued together are seen in two
/// frames, each where it happened. Positions are screen pixels from the lower left corner.
namespace Input {

/// One step of typing: a piece of text, or a key that went down or repeats.
struct Keystroke {
  /// UTF-8; empty for a key.
  std::string text;
  std::optional<Key> key;
  bool withControl = false;
  bool withShift = false;
};

Vec2 PointerPosition();
/// Went down in this frame.
bool IsPointerDown(MouseButton button = MouseButton::Left);
/// From the frame it went down until the one before it went up.
bool IsPointerHeld(MouseButton button = MouseButton::Left);
/// Went up in this frame.
bool IsPointerUp(MouseButton button = MouseButton::Left);
/// Notches turned in this frame; y is positive away from the player.
Vec2 Wheel();

bool IsKeyDown(Key key);
bool IsKeyHeld(Key key);
bool IsKeyUp(Key key);
/// This frame's typing, in order.
const std::vector<Keystroke>& Keystrokes();
/// Just the text of it.
std::string TypedText();

/// Whether the back key, Escape, went down in this frame and nobody has consumed it.
bool IsBackPressed();
/// The same, but true for only one caller.
bool ConsumeBack();

/// Raised in the Input phase of every frame, once the queue has been applied.
Event<>& OnApplied();

void QueuePointerMove(Vec2 position);
void QueuePointerButton(MouseButton button, bool isDown);
void QueueWheel(Vec2 notches);
/// Pressing a key that is held is a repeat: it types again, but does not go down again.
void QueueKey(Key key, bool isDown);
void QueueText(std::string text);
/// Lets go of every button and key, for a window that loses the focus and will not hear of their release.
void QueueReleaseAll();
/// Whether anything still waits for a later frame.
bool HasQueued();

}  // namespace Input
}  // namespace Platform
