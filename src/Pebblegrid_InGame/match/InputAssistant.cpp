/*
 * Turns a pointer press into at most one swap or one tap. `Update` records the pressed cell and
 * starts the `Touching` routine, which measures the drag each frame until the pointer lifts or
 * `currentSlot` is cleared. Clearing that field is how a swap or a refusal ends the gesture, and
 * `TouchEnd` does nothing once it is empty.
 */
#include "Pebblegrid_InGame/match/InputAssistant.h"

#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/device/Input.h"

namespace Pebblegrid {
namespace {

constexpr float kCellUnits = Global::SlotOffset;
/// How far a drag must go to swap. Upwards it takes a whole cell.
constexpr float kSwapUnits = 0.8f * kCellUnits;
/// How far a sideways drag may stray up or down.
constexpr float kStrayUnits = 0.5f * kCellUnits;

// In cell widths, a drag of 0.9,0.2 is Right and 0.3,-0.9 is Down, but 0.3,0.9 is still None. So
// is 0.9,0.6, which strays too far for sideways and too wide for up.
Direction DirectionOfDrag(Vec3 drag) {
  if (std::abs(drag.y) < kStrayUnits) {
    if (drag.x > kSwapUnits) return Direction::Right;
    if (drag.x < -kSwapUnits) return Direction::Left;
  } else if (std::abs(drag.x) < kSwapUnits) {
    if (drag.y > kCellUnits) return Direction::Up;
    if (drag.y < -kSwapUnits) return Direction::Down;
  }
  return Direction::None;
}

Vec3 PointerSeenBy(const Camera& camera) { return camera.ScreenToWorldPoint(Vec3(Input::PointerPosition(), 0)); }

bool IsTutorialActive() {
  const TutorialAssistant* tutorial = InGameManager::Instance().tutorialAssistant;
  return tutorial && tutorial->IsActive();
}

}  // namespace

bool InputAssistant::IsTouchDown() { return Input::IsPointerDown(); }

bool InputAssistant::IsTouching() { return Input::IsPointerHeld(); }

bool InputAssistant::IsInputable() const { return !BoardManager::Instance().isInputLock; }

SlotObject* InputAssistant::Raycast() const {
  const BoardManager& board = BoardManager::Instance();
  if (!board.slotGroup) return nullptr;
  const Vec2 point = board.slotGroup->InverseTransformPoint(PointerSeenBy(*controlCam));
  // Rounding down matters left of and below the origin: -0.2 of a cell becomes -1, where
  // truncation would give column or row 0.
  return board.GetSlot(Vec2i(glm::floor(point / kCellUnits)));
}

void InputAssistant::Update() {
  if (!IsTouchDown()) return;
  // Must precede the routine, whose loop reads `currentSlot`.
  OnSlotPressDown(Raycast());
  StartRoutine(Touching());
}

void InputAssistant::OnSlotPressDown(SlotObject* slot) {
  lastTouchSlot = slot;
  currentSlot = IsInputable() ? slot : nullptr;
}

Routine InputAssistant::Touching() {
  const Ref<Camera> camera = InGameManager::Instance().cameraAssistant->MainCam();
  startTouchPosition = PointerSeenBy(*camera);
  // Clears the last gesture's distance, which `TouchEnd` would read if the pointer were up before
  // the loop ran once.
  touchAmount = Vec3(0);
  while (IsTouching() && currentSlot) {
    endTouchPosition = PointerSeenBy(*camera);
    touchAmount = endTouchPosition - startTouchPosition;
    OnDragCheck();
    co_await NextFrame();
  }
  TouchEnd();
}

void InputAssistant::OnDragCheck() {
  if (const Direction direction = DirectionOfDrag(touchAmount); direction != Direction::None)
    OnSlotDrag(currentSlot->connectedSlots[direction]);
}

void InputAssistant::OnSlotDrag(SlotObject* slot) {
  // With no neighbour that way the gesture stays open, and the player can still turn the drag
  // elsewhere.
  if (!slot || slot == currentSlot) return;
  if (MayAct(*slot))
    BoardManager::Instance().StartRoutine(InGameManager::Instance().swapAssistant->Swap(currentSlot, slot));
  else if (IsTutorialActive())
    return;  // The player may still drag the way that the step asks for.
  // Reached after a swap and after a refusal outside a tutorial; either way this press can do no
  // more.
  currentSlot = nullptr;
}

void InputAssistant::TouchEnd() {
  if (!currentSlot) return;
  // A long drag that never swapped, such as one towards a missing neighbour, shows a refusal. A
  // shorter one counts as a tap only if the pointer is still over the cell it pressed.
  if (std::abs(touchAmount.x) > kCellUnits || std::abs(touchAmount.y) > kCellUnits) {
    BlockObject* piece = currentSlot->Blocks[Layer::Block];
    if (piece && !piece->info->IsCrushOnUserInput()) SwapAssistant::ShowRefusal(*piece, GetTouchDirection());
  } else if (Raycast() == currentSlot && MayAct(*currentSlot)) {
    currentSlot->info->OnClick();
  }
}

bool InputAssistant::MayAct(const SlotObject& target) const {
  // A tap passes the same cell as origin and target. During a tutorial its answer alone decides
  // here; the input lock was asked at the press.
  if (IsTutorialActive()) return InGameManager::Instance().tutorialAssistant->Allows(currentSlot->index, target.index);
  return IsInputable();
}

Vec2i InputAssistant::GetTouchDirection() const {
  // Equal distances count as horizontal, so -1.2,1.2 gives -1,0.
  if (std::abs(touchAmount.x) >= std::abs(touchAmount.y)) return {touchAmount.x > 0 ? 1 : -1, 0};
  return {0, touchAmount.y > 0 ? 1 : -1};
}

}  // namespace Pebblegrid
