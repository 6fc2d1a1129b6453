/*
 * Runs a booster from the press of its button to its use on the board. Select checks that the
 * board is idle, notes the booster and starts WaitForTarget, which locks input and waits for the
 * activate button or a touch. A valid target creates the booster and counts its use; an invalid
 * one cancels. isSelecting spans the wait, and the booster panel reads it to know when to hide.
 * DeSelect resets the selection but leaves the board's input lock to its callers.
 */
#include "Ferrow/level/BoosterEnabler.h"

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/specials/Booster.h"
#include "Platform/scene/Scenes.h"
#include "Platform/scene/Template.h"

namespace {

using Pebblegrid::BoardManager;
using Pebblegrid::BoosterType;
using Pebblegrid::TutorialInfo;

/// How long the Shuffler's "nothing to shuffle" notice stays.
constexpr float kShuffleNoticeSeconds = 1.2f;

// Null stands for no current step, no assistant or no game alike; callers then apply no tutorial
// limits.
const TutorialInfo* CurrentTutorialStep() {
  FerrowIngameManager* game = FerrowIngameManager::Find();
  if (!game || !game->tutorialAssistant) return nullptr;
  return game->tutorialAssistant->CurrentTutorial();
}

bool IsFreeTutorialBooster(BoosterType type) {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  return game && std::ranges::find(game->CurrentTutorialBoosterType, type) != game->CurrentTutorialBoosterType.end();
}

// A type without a template counts as aimed by touch.
bool FiresByButton(BoosterType type) {
  const Template* origin = BoardManager::Instance().objects.boosters.Find(type);
  const Pebblegrid::Booster* booster = origin ? origin->Prototype().Get<Pebblegrid::Booster>() : nullptr;
  return booster && booster->IsActivateByButton();
}

// Without this, a cell touched earlier could be taken as the next booster's target.
void ClearLastTouch() {
  if (FerrowIngameManager* game = FerrowIngameManager::Find(); game && game->inputAssistant)
    game->inputAssistant->lastTouchSlot = {};
}

}  // namespace

BoosterEnabler* BoosterEnabler::Find() { return Scenes::Find<BoosterEnabler>(); }

// A running selection also makes this false, so Select ignores further presses until the aim ends.
bool BoosterEnabler::IsBoosterUseable() const {
  const BoardManager* board = BoardManager::Find();
  return !isSelecting && board && !board->isInputLock && board->IsBoardStable() && board->workingActivates.empty() &&
         board->workingBoosters.empty();
}

bool BoosterEnabler::IsShuffleBoosterUseable() {
  const BoardManager* board = BoardManager::Find();
  return board && !board->GetBlocks(Pebblegrid::BlockKey("N", ""), true).empty();
}

void BoosterEnabler::ShowShuffleBoosterNonUseable() {
  if (!NonUseableShufflerPrefab) return;
  // Switching it off first makes a notice that is already up appear afresh.
  NonUseableShufflerPrefab->SetActive(false);
  NonUseableShufflerPrefab->SetActive(true);
  StartRoutine(HideShuffleNotice());
}

Routine BoosterEnabler::HideShuffleNotice() {
  co_await Seconds(kShuffleNoticeSeconds);
  if (NonUseableShufflerPrefab) NonUseableShufflerPrefab->SetActive(false);
}

// Takes a button's number, not the enum's value; 1 and any number outside 2 to 4 give the Hammer.
BoosterType BoosterEnabler::GetBoosterType(int index) const {
  switch (index) {
    case 2: return BoosterType::Darts;
    case 3: return BoosterType::Roller;
    case 4: return BoosterType::Shuffler;
    default: return BoosterType::Hammer;
  }
}

bool BoosterEnabler::IsSelectableIfTutorial(const Pebblegrid::SlotObject& cell) {
  const TutorialInfo* step = CurrentTutorialStep();
  if (!step) return true;
  return cell.index == step->startSlot ||
         std::ranges::find(step->touchableSlots, cell.index) != step->touchableSlots.end();
}

void BoosterEnabler::DeSelect() {
  if (overlayCanvas) overlayCanvas->SetActive(true);
  isSelecting = false;
  selectedBoosterIndex = 0;
  ClearLastTouch();
}

void BoosterEnabler::Select(int booster) {
  if (!IsBoosterUseable()) return;
  isButtonInput = false;
  // Ends a wait left from an earlier booster, so that two waits cannot act on the same touch.
  StopAllRoutines();
  // That also stopped the timer of the "nothing to shuffle" notice, which would otherwise stay up for good.
  if (NonUseableShufflerPrefab) NonUseableShufflerPrefab->SetActive(false);
  BoardManager& board = BoardManager::Instance();
  if (booster <= 0 || booster == selectedBoosterIndex) {
    board.isInputLock = false;
    DeSelect();
    return;
  }
  FerrowIngameManager* game = FerrowIngameManager::Find();
  if (!game || game->state != Pebblegrid::GameState::Play) return;
  selectedBoosterIndex = booster;
  ClearLastTouch();
  board.isInputLock = false;
  currentType = GetBoosterType(booster);
  AppEventManager::SendAppEventIngameItemClick(game->LevelFacts(), currentType);
  StartRoutine(WaitForTarget());
}

Routine BoosterEnabler::WaitForTarget() {
  if (isSelecting) co_return;
  isSelecting = true;
  BoardManager::Instance().isInputLock = true;
  // Kept locally because currentType is a field that can change while the routine waits.
  const BoosterType type = currentType;
  const bool byButton = FiresByButton(type);

  if (byButton) {
    while (!isButtonInput) co_await NextFrame();
  } else {
    // The press that selected the booster is over by now; the next one anywhere aims it.
    while (!Pebblegrid::InputAssistant::IsTouchDown()) co_await NextFrame();
  }

  FerrowIngameManager* game = FerrowIngameManager::Find();
  BoardManager& board = BoardManager::Instance();
  Pebblegrid::SlotObject* target = game && game->inputAssistant ? game->inputAssistant->lastTouchSlot.Get() : nullptr;
  // A button booster skips the cell checks and falls back to the first slot when no cell was
  // touched. An aimed one needs a cell that can hold a block and that the tutorial step allows;
  // otherwise nothing is created or spent.
  if (byButton || (target && target->info && target->info->IsBlockLocateable() && IsSelectableIfTutorial(*target))) {
    if (!target) target = board.GetFirstSlot();
    if (target && game) {
      board.CreateBooster(target->index, type);
      game->AddBoosterUseCount(type);
      // Uses are counted either way, but stock is spent only outside a tutorial step and for
      // boosters not on the free list. The item is the booster's number plus 7, so both enums must
      // keep their order.
      if (!CurrentTutorialStep() && !IsFreeTutorialBooster(type))
        PlayerDataManager::ConsumeItem(static_cast<ItemType>(static_cast<int>(type) + 7), ConsumeBy::UseBooster);
      game->InvokeCustomEvent("useIngameBooster", "");
      AppEventManager::SendAppEventIngameItemUse(game->LevelFacts(), type);
    }
  } else {
    board.isInputLock = false;
  }

  const TutorialInfo* step = CurrentTutorialStep();
  if (step && step->type == TutorialInfo::MoveType::N) {
    // The tutorial's next touch takes the same booster again.
    co_await NextFrame();
    // Cleared before the restart, because WaitForTarget returns at once while it is set.
    isSelecting = false;
    StartRoutine(WaitForTarget());
    co_return;
  }
  DeSelect();
  isSelecting = false;
}
