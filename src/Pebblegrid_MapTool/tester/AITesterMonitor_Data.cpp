// Filling in the record of a play, and putting it into words.

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/SwapInfo.h"
#include "Pebblegrid_MapTool/tester/AITesterMonitor.h"

namespace Pebblegrid {
namespace {

constexpr int kSpecialKindCount = 5;

// Adds up the counters for kinds 1 to 5, such as "user_create_sblock_1" to "user_create_sblock_5".
// Without an `eventVarAssistant` the loop never starts and the sum is 0.
int CountSpecialsMade(const InGameManager& game, std::string_view maker) {
  int count = 0;
  for (int kind = 1; game.eventVarAssistant && kind <= kSpecialKindCount; ++kind)
    count += game.eventVarAssistant->GetEventVar(fmt::format("{}_create_sblock_{}", maker, kind));
  return count;
}

// A missing cell gives (0, 0), which reads the same as a cell with that index.
Vec2i PositionOf(const SlotObject* cell) { return cell ? cell->index : Vec2i(0); }

std::string PositionText(Vec2i position) { return fmt::format("({}, {})", position.x, position.y); }

std::string CellText(const SlotObject* cell) { return PositionText(PositionOf(cell)); }

// Writes the position, a dash and the top piece's id. A cell without pieces ends at the dash, as
// in "(3, 4)-".
std::string CellWithTopPiece(const SlotObject* cell) {
  const BlockObject* top = cell ? cell->Blocks.Top() : nullptr;
  return fmt::format("{}-{}", CellText(cell), top ? top->info->BlockID() : "");
}

// A crush of two cells reads "Crush at (1, 2), (2, 2), ", with the last separator left on. A merge
// also names its piece and the cell it gathers in: the pivot or, without one, the first target, so
// such a merge needs at least one target.
std::string MatchText(const MatchResult& match) {
  std::string text = "Crush at ";
  if (match.type == MatchType::Merge)
    text = fmt::format("Merge {} {} at", match.blockID,
                       CellText(match.pivotSlot ? match.pivotSlot : match.targetSlots.at(0)));
  for (const SlotObject* cell : match.targetSlots) text += CellText(cell) + ", ";
  return text;
}

// The order of the tests decides the wording. A mix comes first and names both cells with their
// pieces. If both sides matched, only `matchA` is written. What has neither a mix nor a match is
// written as a tap, from `slotA` and `clickBlock`.
std::string MoveText(const SwapInfo& move) {
  if (move.mixType) return fmt::format("{} x {}", CellWithTopPiece(move.slotA), CellWithTopPiece(move.slotB));
  if (move.matchA) return MatchText(*move.matchA);
  if (move.matchB) return MatchText(*move.matchB);
  return fmt::format("{}-{}", CellText(move.slotA), move.clickBlock.ToString());
}

}  // namespace

// Call it once for each record: the lists are appended to and the special counts added up, so a
// second call would double them.
void AITesterMonitor::Data::End(const InGameManager& game) {
  // A play cut short by an error has not reached `Stop`, so its state remains `Playing`.
  if (game.state == GameState::Stop) state = game.isSuccess ? State::Clear : State::Fail;
  totalMove = game.move.Total;
  remainMove = game.move.Count();
  remainCCW = game.GetRemainMissionCost();

  const BoardManager& board = BoardManager::Instance();
  for (const SlotObject* cell : board.GetSlots())
    if (cell->State() == SlotObject::SlotState::Transform) transformSlots.push_back(cell->index);
  for (const BlockObject* piece : board.GetBlocks())
    if (piece->State() == BlockState::Transform)
      transformBlocks.push_back({BlockKey(*piece->info), PositionOf(piece->slot)});

  for (const MissionPtr& goal : game.missions) remainMission.push_back({BlockKey(*goal->block), goal->count});
  userMergedCount += CountSpecialsMade(game, "user");
  natureMergedCount += CountSpecialsMade(game, "nature");
}

// Relies on `lastSwap`, which the monitor sets on successful swaps and taps only, so a refused
// move does not show up here.
std::string AITesterMonitor::Data::GetLastMoveStr() const {
  return lastSwap ? "마지막 무브\n" + MoveText(*lastSwap) : "";
}

std::string AITesterMonitor::Data::GetMissionStr(const std::vector<Mission>& missions) {
  std::string text = "남은 미션\n";
  // Each goal becomes its key, a dash and the count left, so 12 left ends in "-12 ".
  for (const Mission& goal : missions) text += fmt::format("{}-{} ", goal.key.ToString(), goal.count);
  return text;
}

std::string AITesterMonitor::Data::GetTransformSlotsStr(const std::vector<Vec2i>& slots) {
  std::string text = "Transform 슬롯\n";
  for (const Vec2i& position : slots) text += PositionText(position) + ' ';
  return text;
}

std::string AITesterMonitor::Data::GetTransformBlocksStr(const std::vector<Block>& blocks) {
  std::string text = "Transform 블록\n";
  for (const Block& piece : blocks) text += fmt::format("{}-{} ", PositionText(piece.slot), piece.key.ToString());
  return text;
}

}  // namespace Pebblegrid
