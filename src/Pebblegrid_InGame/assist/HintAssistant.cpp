/*
 * One routine counts the idle time, searches the board when the wait is over, and shows the moves
 * found one at a time. A departing piece does not call in here: CatchUp compares a counter of
 * departures with the count last seen and clears the wait and the moves when they differ.
 * Initialize has to come before InitializeEvent, since it switches the watching off and
 * InitializeEvent switches it on.
 */
#include "Pebblegrid_InGame/assist/HintAssistant.h"

#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/match/Match.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/core/Time.h"

namespace Pebblegrid {
namespace {

/// One nudge there and back. A hint lasts three of them, and its cells glow for one more.
constexpr float kNudgeSeconds = 0.667f;
constexpr float kHintSeconds = 3 * kNudgeSeconds;
constexpr float kCellGlowSeconds = 4 * kNudgeSeconds;
constexpr float kNudgeUnits = 0.2f * Global::SlotOffset;

Hint CombinationHint(SlotObject& slotA, SlotObject& slotB, std::shared_ptr<Mix> mix) {
  auto pair = std::make_shared<MatchResult>();
  pair->targetBlocks = {slotA.Blocks[Layer::Block], slotB.Blocks[Layer::Block]};
  return {slotA, slotB, std::move(pair), std::move(mix)};
}

/// A trial match lists the piece that stands in `to` now; the one that would match is still in `from`.
Hint MatchHint(SlotObject& from, SlotObject& to, MatchResultPtr match) {
  std::erase(match->targetBlocks, to.Blocks[Layer::Block]);
  match->targetBlocks.emplace_back(from.Blocks[Layer::Block]);
  return {from, to, std::move(match), nullptr};
}

// Works on a copy of the cells, so the hint's own match is left as it was.
void LightCells(const Hint& hint) {
  std::vector<Ref<SlotObject>> cells = hint.match->targetSlots;
  std::erase(cells, hint.fromSlot);
  cells.push_back(hint.toSlot);
  for (const SlotObject* cell : cells)
    BoardManager::Instance().CreateEffect(cell->index, "HintSlot", {}, kCellGlowSeconds);
}

}  // namespace

void HintAssistant::Initialize() {
  // The pieces that the board is built with do not count: it watches them from `InitializeEvent`.
  departuresSeen.reset();
  Clear();
  StartRoutine(HintCoroutine());
}

void HintAssistant::InitializeEvent() {
  // Deals with departures already due before the line below marks them as seen. Right after
  // Initialize nothing is watched, and this does nothing.
  CatchUp();
  departuresSeen = InGameManager::Instance().RaisedCount(EventType::DeSpawn);
}

void HintAssistant::Clear() {
  // Marks the departures so far as seen, or the next CatchUp would clear again. While nothing is
  // watched it stays empty, so that clearing does not start the watching.
  if (departuresSeen) departuresSeen = InGameManager::Instance().RaisedCount(EventType::DeSpawn);
  hintTime = 0;
  findFlag = false;
  hintList.Clear();
}

bool HintAssistant::IsClearDue() const {
  return departuresSeen && *departuresSeen != InGameManager::Instance().RaisedCount(EventType::DeSpawn);
}

void HintAssistant::CatchUp() {
  if (IsClearDue()) Clear();
}

HintList HintAssistant::GetHintList() {
  // Has to come before the search: a Clear that was still due would afterwards throw the result
  // away and reset findFlag.
  CatchUp();
  HintList found;
  // The trial swaps move nothing.
  const MatchAssistant::StillBoard still;
  for (SlotObject* slot : BoardManager::Instance().slotList)
    for (Hint& hint : GetHint(*slot)) found.Add(std::move(hint));

  // In place, as `Util::Shuffle` does to its copy.
  LWRandom::UniversalShuffle(found.hints);
  LWRandom::UniversalShuffle(found.specialHints);
  // The lowest priority value comes first. The sort is stable, so moves of equal priority keep
  // their shuffled order.
  std::ranges::stable_sort(found.specialHints, {}, [](const Hint& hint) { return hint.match->priority; });
  findFlag = true;
  return found;
}

std::vector<Hint> HintAssistant::GetHint(SlotObject& slotA) {
  std::vector<Hint> hints;
  if (!slotA.IsSearchable() || !slotA.IsStable()) return hints;

  // Two directions are enough: the pairs below and to the left are tried when those neighbours are
  // slotA.
  for (const Direction direction : {Direction::Up, Direction::Right}) {
    SlotObject* slotB = slotA.connectedSlots[direction];
    if (!slotB || !slotB->IsStable()) continue;
    // A hint shows the match on one side only, the first cell's when both match.
    std::optional<SwapAssistant::Trial> swap = SwapAssistant::TrySwap(&slotA, slotB, true);
    if (!swap) continue;

    // A combination goes before a plain match. matchA forms at slotA, so its moving piece comes
    // from slotB, and the cells are passed the other way round than for matchB.
    if (swap->mixType)
      hints.push_back(CombinationHint(slotA, *slotB, std::move(swap->mixType)));
    else if (swap->matchA)
      hints.push_back(MatchHint(*slotB, slotA, std::move(swap->matchA)));
    else if (swap->matchB)
      hints.push_back(MatchHint(slotA, *slotB, std::move(swap->matchB)));
  }
  return hints;
}

bool HintAssistant::IsSuspended() const {
  const InGameManager& game = InGameManager::Instance();
  return !isHintOn || game.state == GameState::Pause || game.tutorialAssistant->IsActive() ||
         *SceneControlManager::isLoadingScene;
}

Routine HintAssistant::HintCoroutine() {
  // The wait for the next frame is in the loop's header, so the `continue` below waits too.
  for (;; co_await NextFrame()) {
    CatchUp();
    // hintTime stands still while suspended, but departures are still noticed above.
    if (IsSuspended()) continue;
    if (hintTime >= Global::HintDealy) {
      const BoardManager& board = BoardManager::Instance();
      // On a locked or moving board the search is put off to a later frame, as hintTime stays over
      // the limit. Once done, it is not repeated until a Clear, even if it found no move.
      if (!findFlag && !board.isInputLock && board.IsBoardStable()) hintList = GetHintList();
      if (hintList.IsHintExist()) {
        co_await ShowHint();
        CatchUp();
        // The next hint waits the full time again, then takes the next move from the same list.
        hintTime = 0;
      }
    }
    hintTime += Time::Delta();
  }
}

Routine HintAssistant::ShowHint() {
  if (InGameManager::Instance().state == GameState::Stop) co_return;
  CatchUp();
  // A copy, because a Clear during the wait below empties hintList while the hint is still needed
  // to stop its animations. Get also steps on, so the next call gives another move; value() needs
  // a list that is not empty, which HintCoroutine checks first.
  const Hint hint = hintList.Get().value();

  const Lease<BlockObject> mover = hint.fromSlot->Blocks[Layer::Block];
  // An index step of (1, 0) moves the piece 0.2 of SlotOffset along x. The time passed is half a
  // nudge, for one way.
  if (mover)
    mover->ShowHintMovementAnimation(Vec3(hint.toSlot->index - hint.fromSlot->index, 0) * kNudgeUnits,
                                     kNudgeSeconds / 2);
  for (BlockObject* piece : hint.match->targetBlocks)
    if (piece) piece->ShowHintGlowAnimation();
  // The cells light up only for a match of more than the minimum number of cells.
  if (hint.match->targetSlots.size() > Match::kMinPieces) LightCells(hint);

  for (float shown = 0; shown < kHintSeconds; shown += Time::Delta()) {
    CatchUp();
    // Leaves the loop, not the routine, so that the animations below are still stopped when the
    // hint is cut short.
    if (!hintList.IsHintExist()) break;
    co_await NextFrame();
  }

  if (mover) {
    mover->StopHintMovementAnimation();
    mover->StopHintGlowAnimation();
  }
  for (BlockObject* piece : hint.match->targetBlocks)
    if (piece) piece->StopHintGlowAnimation();
}

}  // namespace Pebblegrid
