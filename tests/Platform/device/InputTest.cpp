/*
 * Queues raw pointer and key events, then steps frames to see which state each frame shows. Events
 * that would hide one another are spread over several frames, so a press and release queued
 * together are both seen.
 */
#include "Platform/device/Input.h"

#include "support/platform/Frames.h"

using namespace Platform;

TEST(Input, AQuickTapIsSeenWholeAndWhereItHappened) {
  Input::QueuePointerMove({10, 20});
  Input::QueuePointerButton(MouseButton::Left, true);
  Input::QueuePointerMove({12, 20});
  Input::QueuePointerButton(MouseButton::Left, false);
  // Waits behind the release, so the second frame still reports 12, 20, where the button came up.
  Input::QueuePointerMove({500, 500});

  StepFrames();
  EXPECT_TRUE(Input::IsPointerDown() && Input::IsPointerHeld() && !Input::IsPointerUp());
  EXPECT_FALSE(Input::IsPointerHeld(MouseButton::Right));
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
  StepFrames();
  EXPECT_TRUE(!Input::IsPointerDown() && !Input::IsPointerHeld() && Input::IsPointerUp());
  EXPECT_EQ(Input::PointerPosition(), Vec2(12, 20));
  StepFrames();
  EXPECT_FALSE(Input::IsPointerUp() || Input::HasQueued());
}

TEST(Input, AQuickShortcutStillHasItsModifier) {
  Input::QueueKey(Key::Control, true);
  StepFrames();
  Input::QueueKey(Key::S, true);
  // Held back a frame, so Control still counts as held when S goes down.
  Input::QueueKey(Key::Control, false);
  StepFrames();
  EXPECT_TRUE(Input::IsKeyDown(Key::S) && Input::IsKeyHeld(Key::Control));

  Input::QueueReleaseAll();
  StepFrames(2);
  EXPECT_FALSE(Input::IsKeyHeld(Key::S) || Input::IsKeyHeld(Key::Control));
}

TEST(Input, BackIsConsumedOnceAndDoesNotRepeat) {
  Input::QueueKey(Key::Escape, true);
  StepFrames();
  EXPECT_TRUE(Input::ConsumeBack());
  EXPECT_FALSE(Input::ConsumeBack() || Input::IsBackPressed());

  // A second press without a release is a repeat: it counts as a keystroke but not as a new back
  // press.
  Input::QueueKey(Key::Escape, true);
  StepFrames();
  EXPECT_FALSE(Input::IsBackPressed());
  EXPECT_EQ(Input::Keystrokes().size(), 1u);
}
