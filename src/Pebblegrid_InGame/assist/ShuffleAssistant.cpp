#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"

#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/assist/ShuffleDeal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SetStates.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

/// Some pieces cannot be dealt without a match. After this many passes, one a frame, matches are let stand.
constexpr int kMaxCarefulPasses = 120;
/// A board that has no move after this many shuffles in a row cannot be given one: its pieces cannot line up, or the
/// cells where the shuffle plants a move hold nothing that can be swapped.
constexpr int kMostFutileShuffles = 3;
constexpr float kShowSeconds = 1.5f;

// A piece draws back, flies a little past its new cell and settles.
constexpr float kWindUpUnits = 10;
constexpr float kOvershootUnits = 5;
constexpr float kWindUpSeconds = 0.1f;
constexpr float kFlightSeconds = 0.65f;
constexpr float kSettleSeconds = 0.1f;

using Cells = std::vector<SlotObject*>;

bool Contains(const Cells& cells, const SlotObject* cell) { return std::ranges::find(cells, cell) != cells.end(); }

bool HoldsLoosePiece(const SlotObject& cell) {
  const BlockObject* piece = cell.Blocks[Layer::Block];
  return piece && piece->info->IsCommonBlock() && cell.IsSearchable() && cell.Blocks.Top()->info->IsDropable();
}

bool HoldsSpecial(const SlotObject& cell) { return cell.Blocks[Layer::Block]->info->BlockID().starts_with('S'); }

bool AreAnyAdjacent(const Cells& cells) {
  for (const SlotObject* cell : cells)
    for (const SlotObject* neighbour : cell->connectedSlots.Cardinals())
      if (Contains(cells, neighbour)) return true;
  return false;
}

bool TouchesEqualPiece(const SlotObject& cell, const Block& probe) {
  return std::ranges::any_of(cell.connectedSlots.Cardinals(), [&](const SlotObject* neighbour) {
    const BlockObject* piece = neighbour->Blocks[Layer::Block];
    return piece && piece->info->IsEqualBlock(&probe);
  });
}

void FlyToCell(BlockObject& piece) {
  piece.StopHintMovementAnimation();
  piece.StopHintGlowAnimation();

  // In the cell's own space, so that the flight ends on the cell even if the board is moving.
  Node& node = piece.GetNode();
  const Vec2 from = node.LocalPosition();
  const Vec2 along = Normalized(-from);
  const Vec3 heading(along == Vec2(0) ? Vec2(1, 0) : along, 0);
  Tweens::Sequence(node)
      .Append(Tweens::MoveLocal(node, Vec3(from, 0) - heading * kWindUpUnits, kWindUpSeconds).Ease(Ease::OutSine))
      .Append(Tweens::MoveLocal(node, heading * kOvershootUnits, kFlightSeconds).Ease(Ease::InOutSine))
      .Append(Tweens::MoveLocal(node, Vec3(0), kSettleSeconds).Ease(Ease::InSine));
}

void Unlock(const Cells& cells) {
  for (SlotObject* cell : cells) cell->SetState(SlotObject::SlotState::Normal, true);
}

/// The cells in the order of their new pieces, which is the order that any matches are found in.
Cells InOrderOf(const ShuffleDeal::Pieces& pieces, const Cells& cells) {
  OrderedSet<SlotObject*> ordered;
  for (const BlockObject* piece : pieces)
    if (piece->slot) ordered.insert(piece->slot);
  for (SlotObject* cell : cells) ordered.insert(cell);
  return ordered.Members();
}

}  // namespace

void ShuffleAssistant::Initialize() {
  // The pieces that the board is built with do not count: it watches them from `InitalizeEvent`.
  departuresSeen.reset();
  Clear();
  // A play given up in the middle of a run of futile shuffles must not shorten the next play's run.
  futileShuffles = 0;
  StartRoutine(ShuffleCoroutine());
  checkTime = Global::ShuffleDelay;
}

void ShuffleAssistant::InitalizeEvent() {
  CatchUp();
  departuresSeen = InGameManager::Instance().RaisedCount(EventType::DeSpawn);
}

void ShuffleAssistant::Clear() {
  if (departuresSeen) departuresSeen = InGameManager::Instance().RaisedCount(EventType::DeSpawn);
  checkTime = 0;
  isShuffling = false;
}

void ShuffleAssistant::CatchUp() {
  if (departuresSeen && *departuresSeen != InGameManager::Instance().RaisedCount(EventType::DeSpawn)) Clear();
}

Routine ShuffleAssistant::ShuffleCoroutine() {
  const InGameManager& game = InGameManager::Instance();
  while (!game.swapAssistant->isBoardInitialized) co_await NextFrame();

  for (;; co_await NextFrame()) {
    CatchUp();
    if (game.state == GameState::Pause) continue;
    if (checkTime >= Global::ShuffleDelay) {
      if (!isShuffling && BoardManager::Instance().IsBoardStable()) CheckMoves();
      Clear();
    }
    checkTime += Time::Delta();
  }
}

void ShuffleAssistant::CheckMoves() {
  if (!IsNeedShuffle()) {
    futileShuffles = 0;
    return;
  }
  if (futileShuffles < kMostFutileShuffles) {
    StartRoutine(Shuffle(true, true));
    return;
  }
  InGameManager& game = InGameManager::Instance();
  if (game.state != GameState::Play) return;
  // A continue bought after this starts the count again.
  futileShuffles = 0;
  game.EndAsDeadEnd(DeadEnd::NoMove);
}

bool ShuffleAssistant::IsNeedShuffle() {
  return std::ranges::none_of(BoardManager::Instance().slotList,
                              [](SlotObject* slot) { return IsMatchableWhenSwap(*slot); });
}

bool ShuffleAssistant::IsMatchableWhenSwap(SlotObject& slot) {
  // The cell is asked as well as its piece: a match that needs a roped piece to move is no move.
  if (const BlockObject* own = slot.Blocks[Layer::Block]; !slot.IsSwapable() || (own && !own->info->IsSwapable()))
    return false;
  for (const Direction direction : Directions::Cardinal) {
    const SlotObject* neighbour = slot.connectedSlots[direction];
    const BlockObject* piece = neighbour ? neighbour->Blocks[Layer::Block] : nullptr;
    if (piece && neighbour->IsSearchable() && neighbour->IsSwapable() &&
        slot.GetFakeMatchResultOnlyLowestPriority(piece->info, false))
      return true;
  }
  return false;
}

Routine ShuffleAssistant::Shuffle(bool checkException, bool checkMatchCase) {
  BoardManager& board = BoardManager::Instance();
  CatchUp();
  if (isShuffling || !board.workingActivates.empty() || !board.IsBoardStable()) co_return;

  Cells cells, specials;
  for (SlotObject* cell : board.slotList)
    if (HoldsLoosePiece(*cell)) (checkException && HoldsSpecial(*cell) ? specials : cells).push_back(cell);
  // Two specials side by side are a move.
  if (AreAnyAdjacent(specials)) {
    Clear();
    co_return;
  }

  for (SlotObject* cell : cells) cell->SetState(SlotObject::SlotState::Transform);
  ShuffleDeal deal(cells);
  // A move planted where nothing can be swapped into its gap was no move, so after a shuffle that left none the next
  // one plants it with care. The first keeps the choice that recorded plays were made with.
  if (!deal.ChooseMove(futileShuffles > 0)) {
    Unlock(cells);
    GiveUp(!specials.empty());
    co_return;
  }

  CatchUp();
  isShuffling = true;
  board.isInputLock = true;
  deal.PlantMove();
  for (int pass = 0; !deal.IsDone(); ++pass) {
    deal.FillPass(checkMatchCase && pass < kMaxCarefulPasses);
    co_await NextFrame();
  }
  co_await NextFrame();

  for (BlockObject* piece : deal.AllPieces())
    if (piece->slot) FlyToCell(*piece);
  co_await Seconds(kShowSeconds);

  SetStates(deal.AllPieces(), BlockState::Normal, true);
  Unlock(InOrderOf(deal.AllPieces(), cells));
  Finish(checkMatchCase);
}

void ShuffleAssistant::Finish(bool wereMatchesAvoided) {
  BoardManager& board = BoardManager::Instance();
  InGameManager& game = InGameManager::Instance();
  if (!wereMatchesAvoided)
    for (const SlotObject* cell : board.slotList) game.matchAssistant->MatchBlock(cell->Blocks[Layer::Block], 0, true);

  board.isInputLock = false;
  game.hintAssistant->Clear();
  game.InvokeEvent(EventType::Shuffle, {});
  Clear();
  // Until a check finds a move.
  ++futileShuffles;
}

void ShuffleAssistant::GiveUp(bool isSpecialLeft) {
  InGameManager& game = InGameManager::Instance();
  if (isSpecialLeft)
    Clear();
  else if (game.state == GameState::Play)  // A level that is won stays won, however bare its board.
    game.EndAsDeadEnd(DeadEnd::NoMove);
}

std::vector<SlotObject*> ShuffleAssistant::GetHintableSlots(const std::vector<SlotObject*>& list,
                                                            const Match& matchType, const std::optional<BlockKey>& key,
                                                            bool isPartnerListed) {
  const std::vector<Match::Cells> shapes = Util::Shuffle(matchType.HintablePosition());
  const BlockPtr probe = key ? key->GetNewBlock() : nullptr;
  const auto isCrowded = [&](const SlotObject* cell) { return probe && TouchesEqualPiece(*cell, *probe); };

  const auto isListed = [&](Vec2i pos) { return std::ranges::find(list, pos, &SlotObject::index) != list.end(); };
  for (SlotObject* origin : list)
    for (const Match::Cells& shape : shapes) {
      // Every shape's first cell lies two steps from the origin, and the swap fills the cell between them.
      if (isPartnerListed && !shape.empty() && !isListed(origin->index + shape.front() / 2)) continue;
      Cells group{origin};
      for (const Vec2i& offset : shape)
        if (const auto found = std::ranges::find(list, origin->index + offset, &SlotObject::index); found != list.end())
          group.push_back(*found);
      if (group.size() > shape.size() && std::ranges::none_of(group, isCrowded)) return group;
    }
  return {};
}

}  // namespace Pebblegrid
