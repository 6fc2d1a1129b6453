/*
 * Takes the player through a list of steps, one at a time. Show raises the overlay and the step's
 * cells, then waits for a press or points the hand, depending on the step's type. A successful
 * swap, a click or that press leads to Hide, which lowers everything, drops the step and starts
 * the wait that ends in the next Show. The list's front is the current step, or the coming one
 * while currentTutorial is empty.
 */
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/core/Log.h"

namespace Pebblegrid {
namespace {

using MoveType = TutorialInfo::MoveType;

constexpr float kHandDepth = -50;

std::string_view HandStateOf(MoveType type) {
  switch (type) {
    case MoveType::U: return "Up";
    case MoveType::D: return "Down";
    case MoveType::L: return "Left";
    case MoveType::R: return "Right";
    default: return "Touch";
  }
}

/// Whether the step's move can be made on the board as it stands. Input is held to that move while the step shows.
bool IsPlayable(const TutorialInfo& step) {
  SlotObject* start = BoardManager::Instance().GetSlot(step.startSlot);
  const auto swapsWith = [start](Direction direction) {
    return start && SwapAssistant::GetSwapInfoWithFakeSwap(start, start->connectedSlots[direction]) != nullptr;
  };
  switch (step.type) {
    case MoveType::U: return swapsWith(Direction::Up);
    case MoveType::D: return swapsWith(Direction::Down);
    case MoveType::L: return swapsWith(Direction::Left);
    case MoveType::R: return swapsWith(Direction::Right);
    case MoveType::N: return start && start->IsCrushableOnUserInput();
    case MoveType::X:
    case MoveType::B: break;
  }
  // Steps of types X and B name no move to test, so they always count as playable, even where
  // startSlot has no cell.
  return true;
}

}  // namespace

void TutorialAssistant::Initialize(const std::vector<TutorialInfo>& steps) {
  // An earlier play may have been left in the middle of a step.
  SetOverlayShown(false);
  // The overlay comes down before this and before slots is refilled, because Lower still needs the
  // earlier step's cells to put their layers back.
  currentTutorial.reset();
  TutorialList = steps;
  if (steps.empty()) return;

  SetCurrentTutorial(steps.front());
  InGameManager::Instance().AddEvent(EventType::Swap, this, &TutorialAssistant::OnSwap);
  InGameManager::Instance().AddEvent(EventType::Click, this, &TutorialAssistant::OnClick);
  Show();
}

void TutorialAssistant::SetCurrentTutorial(const TutorialInfo& step) {
  currentTutorial = step;
  slots.clear();
  for (const Vec2i& pos : step.touchableSlots) slots.emplace_back(BoardManager::Instance().GetSlot(pos));
}

void TutorialAssistant::Show() {
  if (!currentTutorial) return;
  // Showing a move that cannot be made would leave the player nothing to do, for good.
  if (!IsPlayable(*currentTutorial)) {
    Log::Warning("The tutorial's step at {},{} is left out: its move cannot be made", currentTutorial->startSlot.x,
                 currentTutorial->startSlot.y);
    // Hide drops this step and schedules the next, which is tested in its turn, so several
    // unplayable steps in a row are passed over one by one.
    return Hide();
  }
  SetOverlayShown(true);
  pendingWait.Stop();
  if (currentTutorial->type == MoveType::X)
    pendingWait = StartRoutine(HideOnPress());
  else if (currentTutorial->type != MoveType::B)
    ShowHand();
}

void TutorialAssistant::Hide() {
  if (TutorialList.empty()) return;
  SetOverlayShown(false);
  // Between steps the front is one not yet shown, so a second Hide must not erase it. With three
  // steps, hiding the first twice leaves two, and only the wait starts again.
  if (currentTutorial) TutorialList.erase(TutorialList.begin());
  currentTutorial.reset();

  pendingWait.Stop();
  if (IsActive()) pendingWait = StartRoutine(ShowNextWhenSettled());
}

void TutorialAssistant::OnSwap(const EventInfo& info) {
  if (currentTutorial && info.isSuccess) Hide();
}

void TutorialAssistant::OnClick(const EventInfo&) {
  if (currentTutorial) Hide();
}

void TutorialAssistant::SetOverlayShown(bool isShown) {
  tutorialObject->SetActive(isShown);
  isShown ? Lift() : Lower();
  // This also runs when the overlay goes up, so ShowHand has to come after it.
  hand->SetActive(false);
}

void TutorialAssistant::Lift() {
  // Only what stands in the cells is lifted, not what was given back from them in this frame.
  ObjectGenerator::Instance().ParkReturned();
  for (SlotObject* slot : slots) {
    slot->GetNode().Walk(Include::Inactive, [this](Node& node) {
      node.layer = tutorialLayer;
      // Each node is noted by itself, inactive ones too, so that Lower still finds it after its
      // piece has moved to another cell.
      lifted.emplace_back(node);
    });
    RememberViews(*slot);
  }
  for (SpriteAssistant* view : spriteAssistants)
    if (view) view->SetMaskEnable(false);
}

void TutorialAssistant::Lower() {
  for (Node* node : std::exchange(lifted, {}))
    if (node) node->layer = defaultLayer;
  for (SlotObject* slot : slots) {
    if (!slot) continue;
    // Covers what has come into the cells since the lift, which the lifted list does not know. Its
    // views are remembered as well, so that their masks are switched on below; a view listed twice
    // merely gets the same setting twice.
    slot->GetNode().SetLayerRecursively(defaultLayer);
    RememberViews(*slot);
  }
  for (SpriteAssistant* view : std::exchange(spriteAssistants, {}))
    if (view) view->SetMaskEnable(true);
}

void TutorialAssistant::RememberViews(const SlotObject& slot) {
  for (const BlockObject* piece : slot.Blocks.Exists())
    if (piece->resourceObject) spriteAssistants.emplace_back(piece->resourceObject->SpriteAssistant());
}

void TutorialAssistant::ShowHand() {
  hand->SetActive(true);
  handAnim->Play(HandStateOf(currentTutorial->type));
  // The start cell exists here: Show calls this only for types that IsPlayable refuses when there
  // is no such cell.
  const Vec2 cell = BoardManager::Instance().GetSlot(currentTutorial->startSlot)->GetNode().Position();
  hand->SetPosition(Vec3(cell, kHandDepth));
}

Routine TutorialAssistant::HideOnPress() {
  while (!InputAssistant::IsTouchDown()) co_await NextFrame();
  Hide();
}

Routine TutorialAssistant::ShowNextWhenSettled() {
  co_await Seconds(Global::SwapDuration);
  while (!InGameManager::Instance().IsGameStoppable()) co_await NextFrame();
  // Hide has already erased the finished step and starts this routine only while steps are left,
  // so the front is the next one.
  SetCurrentTutorial(TutorialList.front());
  Show();
}

}  // namespace Pebblegrid
