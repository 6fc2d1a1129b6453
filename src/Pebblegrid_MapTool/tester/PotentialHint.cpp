/*
 * Estimates what a move is worth and keeps the best one for the smart player. A PotentialHint
 * fixes its type in the constructor and works out its score once, from the live board and the
 * BoardState it was given. Matches, mixes and specials follow separate rules, many of which count
 * the goal cells inside the shape that the move would clear. PotentialHintList scores the specials
 * first and the hints after them. A hint keeps the address of the BoardState, not a copy, so the
 * state must outlive any further use of it.
 */
#include "Pebblegrid_MapTool/tester/PotentialHint.h"

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/obstacles/Block_ArmorPinata.h"
#include "Pebblegrid_InGame/obstacles/Block_ColorBox.h"
#include "Pebblegrid_InGame/obstacles/Block_ColorPotion.h"
#include "Pebblegrid_InGame/specials/BlockConverter.h"
#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Pebblegrid_InGame/specials/Block_3x3.h"
#include "Pebblegrid_InGame/specials/Block_4x1.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"
#include "Pebblegrid_InGame/specials/Mix_2x22x2.h"
#include "Pebblegrid_InGame/specials/Mix_2x2Other.h"
#include "Pebblegrid_InGame/specials/Mix_3x33x3.h"
#include "Pebblegrid_InGame/specials/Mix_3x34x1.h"
#include "Pebblegrid_InGame/specials/Mix_4x14x1.h"
#include "Pebblegrid_InGame/specials/Mix_5x15x1.h"
#include "Pebblegrid_InGame/specials/Mix_5x1Normal.h"
#include "Pebblegrid_InGame/specials/Mix_5x1Other.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {
namespace {

/// The score of a move that should finish the goals.
constexpr int kDecisive = 9999;

// What making a special is worth, before those already on the board are held against it.
constexpr int kMissileWorth = 2;
constexpr int kBombWorth = 5;
constexpr int kColorSpecialWorth = 10;

/// How far the player takes a bomb and a double bomb to reach, in cells.
constexpr int kBombReach = 2;
// Reach is measured as the larger of the two distances, so 2 covers a square of 5 by 5 cells and 4
// one of 9 by 9.
constexpr int kDoubleBombReach = 4;
constexpr int kMissilesOfAPair = 3;
/// A colour is taken to lie beside one goal cell in so many.
constexpr int kColorShare = 3;
constexpr int kImperviousPinataLevel = 5;

// False for a null pointer, which lets callers pass on the piece of an empty cell without a test
// of their own.
template <class Kind>
bool Is(const auto* object) {
  return dynamic_cast<const Kind*>(object) != nullptr;
}

const Block* PieceOf(const BlockObject* object) { return object ? object->info.get() : nullptr; }

}  // namespace

PotentialHint::PotentialHint(const BoardState& boardState, const Hint& hint)
    : Hint(hint), type(hint.mixType ? Type::SwapMix : Type::SwapMatch), boardState(&boardState) {
  // Set in the body, not in the initialiser list: GetPotential reads boardState, which is declared
  // after potential and so would not be set yet.
  potential = GetPotential();
}

PotentialHint::PotentialHint(const BoardState& boardState, SlotObject& from, SlotObject& to)
    : Hint{.fromSlot = from, .toSlot = to},
      type(&from == &to ? Type::ClickSpecial : Type::SwapSpecial),
      boardState(&boardState) {
  potential = GetPotential();
}

int PotentialHint::GetPotential() const {
  const Block* moved = PieceOf(fromSlot->Blocks[Layer::Block]);
  switch (type) {
    case Type::SwapMatch: return GetMatchCrushPotential();
    case Type::SwapMix: return GetMatchMixPotential();
    case Type::ClickSpecial: return GetSpecialCrushPotential(toSlot->index, moved);
    case Type::SwapSpecial:
      // The special is scored at the cell it moves to, although it still stands in fromSlot. An
      // empty target cell gives an empty key, which a Block_5x1 takes as the commonest normal
      // piece.
      const Block* partner = PieceOf(toSlot->Blocks.Top());
      return GetSpecialCrushPotential(toSlot->index, moved, partner ? BlockKey::ToString(*partner) : "");
  }
  return 0;
}

int PotentialHint::GetMatchCrushPotential() const {
  if (match->type == MatchType::Crush) {
    // A set counts a cell once, however many matched cells it adjoins: three in a row touch 3 + 8
    // = 11 cells. Missing neighbours go in as null and are dropped in the count. Whether a cell
    // belongs to a goal is not asked here.
    OrderedSet<const SlotObject*> touched;
    for (const SlotObject* cell : match->targetSlots) {
      touched.insert(cell);
      for (const Direction side : Directions::Cardinal) touched.insert(cell->connectedSlots[side]);
    }
    const Block* matched = PieceOf(match->targetBlocks.at(0));
    return static_cast<int>(std::ranges::count_if(touched, [matched](const SlotObject* cell) {
      return cell && IsNearCrushBlock(PieceOf(cell->Blocks.Top()), matched);
    }));
  }

  const int specials = static_cast<int>(boardState->specialBlocks.size());
  // Whole division throughout: a Block_3x3 with one special on the board and the nearest obstacle
  // 4 cells away scores 5 - 1 - 4 / 2 = 2. The floor of 0 stops a crowded board from giving a
  // negative score.
  const auto lessDistance = [&](int worth) { return std::max(0, worth - specials - GetNearestObstacleDistance() / 2); };
  const Vec2i size = BoardManager::Instance().map.size;
  if (match->blockID == Block_4x1::kId) return lessDistance((match->blockParam == "H" ? size.x : size.y) / 2);
  if (match->blockID == Block_3x3::kId) return lessDistance(kBombWorth);
  // This may fall below zero, which does no harm, as PotentialHintList takes nothing that is not
  // above 0.
  if (match->blockID == Block_2x2::kId) return kMissileWorth - specials;
  if (match->blockID == Block_5x1::kId) return kColorSpecialWorth - specials;
  return 0;
}

// Looks outwards along straight lines, one step further on each round, so the first hit is the
// nearest on those lines. Pieces that lie between the lines are not seen. With no hit the result
// is the longer side of the board, 9 on a board of 9 by 7, which takes 4 off the score.
int PotentialHint::GetNearestObstacleDistance() const {
  const BoardManager& board = BoardManager::Instance();
  const Vec2i centre = (match->pivotSlot ? match->pivotSlot : match->targetSlots.at(0))->index;
  const int limit = std::max({board.map.size.x, board.map.size.y, 1});
  for (int distance = 1; distance < limit; ++distance)
    for (const Direction direction : Directions::All) {
      const SlotObject* cell = board.GetSlot(centre + Directions::DirectionToVector2Int(direction) * distance);
      const Block* piece = cell ? PieceOf(cell->Blocks[Layer::Block]) : nullptr;
      if (piece && !piece->IsCommonBlock()) return distance;
    }
  return limit;
}

int PotentialHint::GetMatchMixPotential() const {
  const Mix* mix = mixType.get();
  const Vec2i pos = toSlot->index;
  const int goals = boardState->GoalCellCount();
  const auto count = [&](auto isReached) { return boardState->CountGoalCells(pos, isReached); };

  // Up to three goal cells count as finished. Beyond that the score is 3 plus the goal cells
  // directly beside the target: two such neighbours out of eight goals give 5.
  if (Is<Mix_2x22x2>(mix))
    return goals <= kMissilesOfAPair ? kDecisive
                                     : kMissilesOfAPair + count([](int dx, int dy) { return dx + dy == 1; });
  if (Is<Mix_3x33x3>(mix)) return count([](int dx, int dy) { return std::max(dx, dy) <= kDoubleBombReach; });
  // Three rows and three columns centred on the target, whereas a Mix_4x14x1 counts one of each.
  if (Is<Mix_3x34x1>(mix)) return count([](int dx, int dy) { return dx <= 1 || dy <= 1; });
  if (Is<Mix_4x14x1>(mix)) return count([](int dx, int dy) { return dx == 0 || dy == 0; });
  if (Is<Mix_5x15x1>(mix)) return goals;
  if (Is<Mix_2x2Other>(mix)) return GetPayloadPotential();
  // The temporary piece lives until the whole return expression is done, so its raw pointer holds
  // for the call. No reference is passed, so the colour is the commonest one, not that of the
  // swapped piece.
  if (Is<Mix_5x1Normal>(mix)) return GetSpecialCrushPotential(pos, std::make_shared<Block_5x1>().get());
  // Scored by the area of the board without a look at the goals: 81 on a board of 9 by 9, still
  // far below kDecisive.
  if (Is<Mix_5x1Other>(mix)) return BoardManager::Instance().map.size.x * BoardManager::Instance().map.size.y;
  return 0;
}

int PotentialHint::GetPayloadPotential() const {
  const Block* moved = PieceOf(fromSlot->Blocks[Layer::Block]);
  // The Block_2x2 may be at either end of the swap; the partner is the piece at the other end, and
  // it decides the payload.
  const Block* partner = Is<Block_2x2>(moved) ? PieceOf(toSlot->Blocks[Layer::Block]) : moved;
  std::string_view payload = TargetAssistant::kBombPayload;
  if (Is<Block_4x1>(partner))
    payload = partner->Parameter() == "V" ? TargetAssistant::kColumnPayload : TargetAssistant::kRowPayload;

  const TargetSlotPtr target =
      InGameManager::Instance().targetAssistant->GetMostCrushableWeightITarget(toSlot->index, payload, {});
  if (!target) return 0;
  // The partner is scored as if it went off at the cell the target assistant picks, not where the
  // swap happens. Reaching 4 of 4 goal cells is decisive, while 4 of 6 scores 4.
  const int reached = GetSpecialCrushPotential(target->Obj()->index, partner);
  return reached >= boardState->GoalCellCount() ? kDecisive : reached;
}

int PotentialHint::GetSpecialCrushPotential(Vec2i pos, const Block* piece, const std::string& reference) const {
  if (Is<Block_2x2>(piece)) return boardState->GoalCellCount() == 1 ? kDecisive : 1;
  if (Is<Block_3x3>(piece))
    return boardState->CountGoalCells(pos, [](int dx, int dy) { return std::max(dx, dy) <= kBombReach; });
  if (Is<Block_4x1>(piece)) {
    const bool isRow = piece->Parameter() == "H";
    return boardState->CountGoalCells(pos, [isRow](int dx, int dy) { return (isRow ? dy : dx) == 0; });
  }
  if (!Is<Block_5x1>(piece)) return 0;

  // Held in a BlockPtr for the rest of the method, because the lambda below borrows the bare
  // pointer.
  const BlockPtr cleared =
      (reference.empty() ? BlockConverter::GetMostNormalBlock() : BlockKey(reference)).GetNewBlock();
  const auto reacts = [&](const auto& goal) { return IsNearCrushBlock(goal.second.get(), cleared.get()); };
  // Eight goal cells that would react score 2, and two or fewer score 0, which is too little to be
  // picked by score.
  return static_cast<int>(std::ranges::count_if(boardState->weightfulData, reacts)) / kColorShare;
}

bool PotentialHint::IsNearCrushBlock(const Block* piece, const Block* reference) {
  if (!piece || piece->IsCommonBlock()) return false;
  // These react to their own colour alone, so without a reference piece the answer is no.
  if (Is<Block_ColorBox>(piece) || Is<Block_ColorPotion>(piece))
    return reference && piece->Parameter() == reference->Parameter();
  if (Is<Block_ArmorPinata>(piece)) return piece->level < kImperviousPinataLevel;
  return piece->ReactsToNearCrush();
}

PotentialHintList::PotentialHintList(const BoardState& boardState, const HintList& list) {
  const auto consider = [this](const PotentialHint& move) {
    // The strict comparison keeps the earlier of two equal moves: a tap worth 4 is not replaced by
    // a swap or a hint worth 4. Starting from 0 leaves valuableHint empty when nothing scores.
    if (move.potential > (valuableHint ? valuableHint->potential : 0)) valuableHint = move;
  };
  for (const BlockObject* special : boardState.specialBlocks) {
    SlotObject& cell = *special->slot;
    consider({boardState, cell, cell});
    for (const Direction side : Directions::Cardinal)
      if (SlotObject* neighbour = cell.connectedSlots[side];
          InGameManager::Instance().swapAssistant->IsSwapable(&cell, neighbour))
        consider({boardState, cell, *neighbour});
  }
  for (const Hint& hint : list.hints) consider({boardState, hint});
}

}  // namespace Pebblegrid
