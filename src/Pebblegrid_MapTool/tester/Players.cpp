/*
 * Three automatic players run the same kind of loop: make one move or follow the tutorial, take a
 * breather, and go round again until KeepsPlaying() fails, then finish. The smart player scores
 * its moves through PotentialHintList and falls back on a random hint. The default player goes
 * down a fixed order of preferences without scoring. The multi-swap player borrows that choice but
 * does not wait for the board first. A Choice without a starting slot stands for no move.
 */
#include "Pebblegrid_MapTool/tester/Players.h"

#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Pebblegrid_InGame/specials/Mix_5x1Normal.h"
#include "Pebblegrid_MapTool/tester/PotentialHint.h"
#include "Platform/core/Log.h"

namespace Pebblegrid {
namespace {

bool IsInTutorial() { return InGameManager::Instance().tutorialAssistant->IsActive(); }

/// Draws from the tester's own stream, which leaves the board's alone.
template <class T>
const T& AnyOf(const std::vector<T>& items) {
  return items[LWRandom::GetGlobalRandomValue(GlobalRandomType::AutoTest, static_cast<int>(items.size()))];
}

const std::vector<Hint>& BestHints(const HintList& list) {
  return list.specialHints.empty() ? list.hints : list.specialHints;
}

AITesterBase::Choice ChoiceOf(const Hint& hint) { return {hint.fromSlot, hint.toSlot}; }

/// The cells of the specials that a tap would fire now.
std::vector<SlotObject*> ReadySpecials(const std::vector<BlockObject*>& specials) {
  // A special may have no cell at the moment, so the slot is tested before it is used. A Block_2x2
  // is left out even when its cell is ready.
  std::vector<SlotObject*> ready;
  for (const BlockObject* special : specials)
    if (SlotObject* cell = special->slot;
        cell && special->info->BlockID() != Block_2x2::kId && cell->IsSearchable() && cell->IsStable())
      ready.push_back(cell);
  return ready;
}

}  // namespace

AITesterBase::Choice SmartAITester::GetValuableSlots() {
  const BoardState boardState;
  const HintList list = InGameManager::Instance().hintAssistant->GetHintList();
  if (const PotentialHintList candidates(boardState, list); candidates.valuableHint)
    return ChoiceOf(*candidates.valuableHint);
  // Testing hints is enough to make the draw valid: BestHints returns specialHints when that list
  // has entries, and otherwise hints itself.
  if (!list.hints.empty()) return ChoiceOf(AnyOf(BestHints(list)));
  // With no swap left, a special is still a move, and the board is not shuffled while one stands.
  const std::vector<SlotObject*> ready = ReadySpecials(BoardManager::Instance().GetSpecialBlocks());
  return ready.empty() ? Choice() : Choice{AnyOf(ready)};
}

Routine SmartAITester::Loop() {
  while (KeepsPlaying()) {
    co_await WaitForBoard();
    if (IsInTutorial()) {
      co_await MoveCurrentTutorial();
      co_await BoardStable();
    } else if (const Choice choice = GetValuableSlots(); choice.from) {
      Move(choice);
      co_await Seconds(Global::ShuffleDelay);
    }
    co_await Breather();
  }
  co_await Finish();
}

AITesterBase::Choice DefaultAITester::Choose() {
  const HintList list = InGameManager::Instance().hintAssistant->GetHintList();
  // The first mix in list order wins. A Mix_5x1Normal is passed over here, yet it stays in the
  // list for the choice of a plain hint below.
  for (const Hint& hint : list.hints)
    if (hint.mixType && !dynamic_cast<const Mix_5x1Normal*>(hint.mixType.get())) return ChoiceOf(hint);

  const std::vector<BlockObject*> specials = BoardManager::Instance().GetSpecialBlocks();
  if (const std::vector<SlotObject*> ready = ReadySpecials(specials); !ready.empty()) return {AnyOf(ready)};

  if (!list.hints.empty()) return ChoiceOf(BestHints(list).front());
  // ReadySpecials has turned down whatever is left here, so a board with no hint and a lone
  // Block_2x2 still yields a choice.
  return specials.empty() ? Choice() : Choice{specials.front()->slot};
}

Routine DefaultAITester::FollowTutorial() {
  co_await MoveCurrentTutorial();
  co_await Seconds(Global::ShuffleDelay);
  co_await BoardStable();
}

Routine DefaultAITester::Loop() {
  while (KeepsPlaying()) {
    co_await WaitForBoard();
    if (IsInTutorial())
      co_await FollowTutorial();
    else
      HintSwap();
    co_await Breather();
  }
  co_await Finish();
}

// HintSwap is not virtual: the call in this loop finds this class's own, which goes through
// Perform, while FollowTutorial is inherited unchanged.
Routine MultiSwapAITester::Loop() {
  while (KeepsPlaying()) {
    if (IsInTutorial())
      co_await FollowTutorial();
    else
      HintSwap();
    co_await Breather();
  }
  co_await LevelStopped();
  Log::Info("{}", EnumName(InGameManager::Instance().state));
  co_await Finish();
}

}  // namespace Pebblegrid
