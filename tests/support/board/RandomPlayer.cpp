/*
 * Picks a move at random from those the live board would accept, then performs it with the
 * pointer. Choosing only reads the board and advances the player's own generator; playing turns
 * the choice into a tap or a swap.
 */
#include "support/board/RandomPlayer.h"

#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "support/board/BoardPointer.h"

namespace Pebblegrid {

std::optional<RandomPlayer::Choice> RandomPlayer::Choose() {
  const InGameManager& game = InGameManager::Instance();
  const BoardManager& board = BoardManager::Instance();
  if (game.state != GameState::Play || board.isInputLock) return std::nullopt;

  std::vector<Choice> choices;
  for (SlotObject* cell : board.slotList) {
    if (cell->IsCrushableOnUserInput() && cell->IsSearchable() && cell->IsStable())
      choices.push_back({cell->index, cell->index});
    // Two directions suffice: the pair below or to the left is found from the other cell, so no
    // swap is listed twice.
    for (const Direction direction : {Direction::Up, Direction::Right}) {
      SlotObject* next = cell->connectedSlots[direction];
      if (game.swapAssistant->IsSwapable(cell, next) && SwapAssistant::GetSwapInfoWithFakeSwap(cell, next))
        choices.push_back({cell->index, next->index});
    }
  }
  // A running tutorial narrows the list, which may leave nothing to play.
  if (game.tutorialAssistant->IsActive())
    std::erase_if(choices,
                  [&](const Choice& choice) { return !game.tutorialAssistant->Allows(choice.from, choice.to); });
  if (choices.empty()) return std::nullopt;

  Choice choice = choices[random() % choices.size()];
  // Restores the direction that the search left out. A tap is the same both ways.
  if (random() % 2 == 1) std::swap(choice.from, choice.to);
  return choice;
}

bool RandomPlayer::Play() {
  const std::optional<Choice> choice = Choose();
  if (!choice) return false;
  if (choice->from == choice->to)
    BoardPointer::Tap(choice->from);
  else
    BoardPointer::Swap(choice->from, choice->to);
  return true;
}

}  // namespace Pebblegrid
