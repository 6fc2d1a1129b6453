/*
 * Turns pieces on the board into the special ones listed in `preboosters`. `CreatePreBooster`
 * starts one routine, which waits out the opening, asks the target assistant until there is a
 * piece for every special, then replaces them one by one with the input locked.
 * `isPreboosterCreated` becomes true once the routine has run through, even if it placed nothing.
 */
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Pebblegrid_InGame/view/SpecialBlockMake.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Time.h"

namespace Pebblegrid {
namespace {

/// Long enough for the board's opening animation.
constexpr float kOpeningSeconds = 1.5f;
constexpr float kRetrySeconds = 0.25f;
constexpr float kSecondsPerPiece = 0.5f;

void Replace(BlockObject& piece, const Block& special) {
  // Read before `Delete`, so that nothing is taken from the piece once it is gone.
  const Vec2i pos = piece.slot->index;
  piece.Delete(true);
  BlockObject* made = BoardManager::Instance().CreateBlock(pos, BlockKey(special), false);
  if (!made) return;
  ShowSpecialBlockMake(pos, *made);
  Audio::PlaySound(made->resourceObject->createSoundId);
}

}  // namespace

void InGameManager::CreatePreBooster(bool withDelay) {
  if (preboosters->empty())
    isPreboosterCreated = true;
  else
    StartRoutine(PlacePreBoosters(*preboosters, withDelay));
}

// Takes the requests by value: the routine keeps its own copy across its waits, whatever happens
// to `preboosters` meanwhile.
Routine InGameManager::PlacePreBoosters(std::vector<PreBoosterData> requests, bool withDelay) {
  co_await (withDelay ? Seconds(kOpeningSeconds) : NextFrame());

  std::vector<BlockPtr> specials;
  for (const PreBoosterData& request : requests)
    for (int i = 0; i < request.count; ++i) specials.push_back(request.block);
  const int wanted = static_cast<int>(specials.size());

  BoardManager& board = BoardManager::Instance();
  std::vector<Lease<BlockObject>> targets = PickPreBoosterTargets(wanted);
  // All or nothing: with three specials and two targets, none is placed yet. Each retry picks
  // afresh, since the board may have changed during the wait.
  while (targets.size() < specials.size()) {
    co_await NextFrame();
    while (!board.IsBoardStable() || !board.workingActivates.empty() || tutorialAssistant->IsActive())
      co_await Seconds(kRetrySeconds);
    targets = PickPreBoosterTargets(wanted);
  }

  // The waits above may outlast the play; then the board is left alone, but the flag below is
  // still set.
  if (state == GameState::Play) {
    board.isInputLock = true;
    for (size_t i = 0; i < specials.size(); ++i) {
      // A cascade may have taken the piece while the earlier ones were placed.
      if (!targets[i] || !targets[i]->slot) continue;
      Replace(*targets[i], *specials[i]);
      co_await Seconds(kSecondsPerPiece);
    }
    board.isInputLock = false;
  }
  isPreboosterCreated = true;
}

std::vector<Lease<BlockObject>> InGameManager::PickPreBoosterTargets(int count) {
  std::vector<Lease<BlockObject>> pieces;
  for (const TargetNormalPtr& target :
       targetAssistant->GetNormalTargetRandom(Time::Frame(), count, {.isExceptOrange = true, .isPatternCheck = true}))
    pieces.emplace_back(target->Obj());
  return pieces;
}

}  // namespace Pebblegrid
