/*
 * Turns gestures given in cells into pointer events on the platform queue and steps frames so that
 * the running game takes them in. The three public gestures share one shape: a press, a number of
 * evenly spaced moves and a release. They read the live board and its input camera, so both must
 * exist first.
 */
#include "support/board/BoardPointer.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Platform/device/Input.h"
#include "support/platform/Frames.h"

namespace Pebblegrid::BoardPointer {
namespace {

constexpr int kDragFrames = 8;
/// Far enough to swap in any direction.
constexpr float kSwapCells = 1.2f;

/// `cell` counts in cells, with whole numbers at their centres.
void MoveTo(Vec2 cell) {
  // The half moves from a cell's corner to its centre: with slots 100 wide, cell 2 would land at
  // 250.
  const Vec3 local((cell + 0.5f) * static_cast<float>(Global::SlotOffset), 0);
  const Vec3 world = BoardManager::Instance().slotGroup->TransformPoint(local);
  Input::QueuePointerMove(InGameManager::Instance().inputAssistant->controlCam->WorldToScreenPoint(world));
}

void Gesture(Vec2 from, Vec2 cells, int frames) {
  MoveTo(from);
  Input::QueuePointerButton(MouseButton::Left, true);
  StepFrames();
  for (int frame = 1; frame <= frames; ++frame) {
    MoveTo(from + cells * (static_cast<float>(frame) / static_cast<float>(frames)));
    StepFrames();
  }
  Input::QueuePointerButton(MouseButton::Left, false);
  StepFrames();
}

}  // namespace

void Drag(Vec2i from, Vec2 cells) { Gesture(from, cells, kDragFrames); }

void Swap(Vec2i from, Vec2i to) { Gesture(from, Vec2(to - from) * kSwapCells, 1); }

// Zero frames skip the move loop, and with it the division by the frame count.
void Tap(Vec2i cell) { Gesture(cell, {}, 0); }

}  // namespace Pebblegrid::BoardPointer
