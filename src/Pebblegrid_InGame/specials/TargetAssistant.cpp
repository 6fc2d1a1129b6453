#include "Pebblegrid_InGame/specials/TargetAssistant.h"

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/specials/AreaBreaker.h"
#include "Pebblegrid_InGame/specials/BlockConverter.h"
#include "Pebblegrid_InGame/specials/ReadyShapes.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {
namespace {

using Params = TargetAssistant::Params;
using Pieces = std::vector<BlockObject*>;
using Cells = std::vector<SlotObject*>;

const BlockKey kAnyColouredPiece("N", "");

int DrawIndex(size_t count) { return LWRandom::GetUniversalRandomValue(0, static_cast<int>(count)); }

bool IsAboutToMatch(const BlockObject* piece) {
  return InGameManager::Instance().matchAssistant->delayMatchSlot.contains(piece->slot->index);
}

/// A cover that cannot be searched hides what is beneath it.
StackPieces VisiblePieces(const SlotObject& cell) {
  StackPieces pieces;
  if (!cell.Blocks.Top()) return pieces;
  if (cell.IsSearchable()) return cell.Blocks.Exists();
  pieces.push_back(cell.Blocks.Top());
  return pieces;
}

TargetSlotPtr TargetAt(SlotObject* cell, Params params) {
  if (!cell) return nullptr;
  if (std::ranges::count(params, TargetWeight::Param::Spread) > 0 && TargetSpread::IsTargetAble(cell))
    return std::make_shared<TargetSpread>(cell);
  return std::make_shared<TargetSlot>(cell);
}

/// Each cell once for its own weight, and once more for every piece in it that has some.
Cells WeightedEntries(Params params) {
  Cells entries;
  for (SlotObject* cell : BoardManager::Instance().slotList) {
    if (cell->IsLocked() || !cell->info->IsCommonSlot()) continue;
    if (cell->targetWeight.Get(params) > 0 && TargetSlot::IsTargetAble(cell)) entries.push_back(cell);
    for (const BlockObject* piece : VisiblePieces(*cell))
      if (piece->targetWeight.Get(params) > 0 && TargetBlock::IsTargetAble(piece)) entries.push_back(cell);
  }
  return entries;
}

/// `axis` is 0 for columns and 1 for rows.
SlotObject* PickInFullestLine(const Cells& entries, int axis, Vec2i pivot) {
  OrderedMap<int, Cells> lines;
  size_t most = 0;
  for (SlotObject* cell : entries) {
    Cells& line = lines[cell->index[axis]];
    line.push_back(cell);
    most = std::max(most, line.size());
  }
  std::vector<Cells> fullest;
  for (const auto& [index, line] : lines)
    if (line.size() == most) fullest.push_back(line);

  Cells line = Util::Shuffle(fullest).front();
  std::erase_if(line, [pivot](const SlotObject* cell) { return cell->index == pivot; });
  return line.empty() ? nullptr : Util::Shuffle(line).front();
}

SlotObject* PickFullestBlast(const Cells& entries, Vec2i pivot) {
  const Template& bomb = BoardManager::Instance().objects.activates.at(Activates::Special_3x3).objResource;
  const Ref<const AreaBreaker> blast = bomb.Prototype().Get<AreaBreaker>();
  const auto isWithin = [](int offset, Vec2i range) { return offset >= range.x && offset <= range.y; };

  Cells best;
  std::ptrdiff_t bestCount = 0;
  for (SlotObject* centre : entries) {
    const std::ptrdiff_t count = std::ranges::count_if(entries, [&](const SlotObject* cell) {
      const Vec2i offset = cell->index - centre->index;
      return isWithin(offset.x, blast->xRange) && isWithin(offset.y, blast->yRange);
    });
    if (count < bestCount || centre->index == pivot) continue;
    if (count > bestCount) best.clear();
    best.push_back(centre);
    bestCount = count;
  }
  return best.empty() ? nullptr : best[DrawIndex(best.size())];
}

Pieces FreeColouredPieces(const TargetAssistant::NormalFilter& filter) {
  Pieces pieces = BoardManager::Instance().GetBlocks(kAnyColouredPiece, true);
  std::erase_if(pieces, [&](const BlockObject* piece) {
    return !TargetNormal::IsTargetable(piece) || !TargetBlock::IsAddableITargetList(piece) ||
           (filter.isExceptDelayMatch && IsAboutToMatch(piece)) || (filter.isExceptTop && piece->slot->generator) ||
           (filter.isExceptOrange && piece->info->Parameter() == "O");
  });
  return pieces;
}

OrderedSet<ITargetUser*>* ReservationsOf(const ITarget& target) {
  if (target.Type() == ITarget::ObjType::BlockObject) {
    BlockObject* piece = static_cast<const TargetBlock&>(target).Obj();
    return piece ? &piece->targetUserList : nullptr;
  }
  SlotObject* cell = static_cast<const TargetSlot&>(target).Obj();
  return cell ? &cell->targetUserList : nullptr;
}

bool IsMakeshift(const ITargetUser& user, const ITarget& target) {
  return user.IsReTargetable() && dynamic_cast<const TargetNormal*>(&target);
}

/// Whether a search may take the cell itself, or the piece.
bool IsFreeCell(SlotObject* cell) { return TargetSlot::IsAddableITargetList(cell); }
bool IsFreePiece(BlockObject* piece) {
  return TargetBlock::IsTargetAble(piece) && TargetBlock::IsAddableITargetList(piece);
}

/// The entries of those cells, in their order, of the heaviest weight at or above `floor` that any of them has, into
/// `found`.
void HeaviestIn(std::ranges::input_range auto&& cells, Params params, int floor, TargetAssistant::Heaviest& found) {
  found.pieces.clear();
  found.cells.clear();
  found.weight = floor;
  const auto raiseBar = [&](int weight) {
    if (std::exchange(found.weight, weight) == weight) return;
    found.pieces.clear();
    found.cells.clear();
  };
  for (SlotObject* cell : cells) {
    if (cell->IsLocked()) continue;
    if (const int weight = cell->targetWeight.Get(params); weight >= found.weight && IsFreeCell(cell)) {
      raiseBar(weight);
      found.cells.push_back(cell);
    }
    for (BlockObject* piece : VisiblePieces(*cell)) {
      const int weight = piece->targetWeight.Get(params);
      if (weight < found.weight || !IsFreePiece(piece)) continue;
      raiseBar(weight);
      found.pieces.push_back(piece);
    }
  }
}

void HeaviestOfAllCells(Params params, int floor, TargetAssistant::Heaviest& found) {
  HeaviestIn(BoardManager::Instance().slotList, params, floor, found);
}

[[maybe_unused]] TargetAssistant::Heaviest HeaviestOfAllCells(Params params, int floor) {
  TargetAssistant::Heaviest found;
  HeaviestOfAllCells(params, floor, found);
  return found;
}

/// The same as every cell's search at no weight followed by `KeepWhatIsChosen`, for a board on which nothing free
/// weighs more than that: it stops at the first such piece, and on a board of plain pieces that is near its start.
void UnweightedOfAllCells(Params params, TargetAssistant::Heaviest& found) {
  found.pieces.clear();
  found.cells.clear();
  found.weight = 0;
  for (SlotObject* cell : BoardManager::Instance().slotList) {
    if (cell->IsLocked()) continue;
    if (cell->targetWeight.Get(params) >= 0 && IsFreeCell(cell)) found.cells.push_back(cell);
    for (BlockObject* piece : VisiblePieces(*cell)) {
      if (piece->targetWeight.Get(params) < 0 || !IsFreePiece(piece) || IsAboutToMatch(piece)) continue;
      found.pieces.assign(1, piece);
      found.cells.clear();
      return;
    }
  }
}

#ifndef NDEBUG
/// Of a search that found nothing heavier than no weight, what the choice reads: the first piece that is not about to
/// match, or when there is none, every cell.
void KeepWhatIsChosen(TargetAssistant::Heaviest& found) {
  if (found.weight != 0) return;
  const auto piece = std::ranges::find_if_not(found.pieces, IsAboutToMatch);
  if (piece == found.pieces.end()) {
    found.pieces.clear();
    return;
  }
  found.pieces = {*piece};
  found.cells.clear();
}

void AbortOnDifferentFind(const TargetAssistant::Heaviest& found, const TargetAssistant::Heaviest& everyCell) {
  if (found == everyCell) return;
  fmt::print(stderr,
             "a missile's search found {} pieces and {} cells of weight {}, where every cell holds {} and {} of {}\n",
             found.pieces.size(), found.cells.size(), found.weight, everyCell.pieces.size(), everyCell.cells.size(),
             everyCell.weight);
  std::abort();
}

/// Every cell's weight and its pieces', in the board's order.
std::vector<TargetWeight> AllWeights() {
  std::vector<TargetWeight> weights;
  for (const SlotObject* cell : BoardManager::Instance().slotList) {
    weights.push_back(cell->targetWeight);
    for (const BlockObject* piece : cell->Blocks.Exists()) weights.push_back(piece->targetWeight);
  }
  return weights;
}
#endif

}  // namespace

void TargetAssistant::Initialize() {
  mostWeight = 0;
  currentFrame = 0;
  areWeightedCellsListed = false;
  INormalReTargetableUserList.clear();
  BlockConverter::TargetingBlockKey->clear();
  InGameManager::Instance().AddEvent(EventType::Spawn, this, &TargetAssistant::ReTargetingOnSpawn);
  InGameManager::Instance().AddEvent(EventType::DeSpawn, this, &TargetAssistant::ReTargetingOnDeSpawn);
}

void TargetAssistant::InitializeWithFrame(std::int64_t frame) {
  if (std::exchange(currentFrame, frame) == frame) return;
  RebuildTargetWeights();
#ifndef NDEBUG
  CheckTargetWeights();
#endif
}

// Each cell is cleared and weighed in turn: what a piece adds lands on itself or in its own cell, which is already
// cleared. The pieces that add to other cells, and the goals, come after every cell is cleared.
void TargetAssistant::RebuildTargetWeights() {
  mostWeight = 0;
  weighingOthers.clear();
  weightedCells.clear();
  const auto isWeighted = [](const TargetWeight& weight) { return weight.normalWeight > 0 || !weight.weight.empty(); };
  // Most pieces are plain ones, and whether a plain piece counts for an open goal depends on its colour alone: every
  // kind of goal tells a plain piece by its kind, its key or its colour. So the goals are looked up once per colour.
  // Checked builds weigh every piece again the long way below and stop on a difference.
  std::array<std::int8_t, kBlockColorCount> colourCounts;
  colourCounts.fill(-1);
  const InGameManager& game = InGameManager::Instance();
  const auto addPlainWeight = [&](BlockObject& piece, const Block_Normal& plain) {
    std::int8_t& counts = colourCounts[static_cast<size_t>(plain.color)];
    if (counts < 0) counts = game.IsMissionCountOverZero(plain) ? 1 : 0;
    if (counts) piece.targetWeight.Add(1);
  };
  for (SlotObject* cell : BoardManager::Instance().slotList) {
    // The cell's pieces from the floor up, gathered and cleared in one go, as it is done for every cell.
    StackPieces pieces;
    for (int layer = 0; layer < Global::MaxLayerCount; ++layer)
      if (BlockObject* piece = cell->Blocks[layer]) {
        piece->targetWeight.Clear();
        pieces.push_back(piece);
      }
    cell->targetWeight.Clear();
    cell->info->AddTargetWeight(*cell);
    for (BlockObject* piece : pieces) {
      const Block& info = *piece->info;
      if (typeid(info) == typeid(Block_Normal) &&
          static_cast<size_t>(static_cast<const Block_Normal&>(info).color) < kBlockColorCount && piece->slot == cell)
        addPlainWeight(*piece, static_cast<const Block_Normal&>(info));
      else if (info.WeighsOtherCells() || piece->slot != cell)
        weighingOthers.push_back(piece);
      else
        piece->info->AddTargetWeight(*piece);
    }
    if (isWeighted(cell->targetWeight) || std::ranges::any_of(pieces, isWeighted, &BlockObject::targetWeight))
      weightedCells.push_back(cell);
  }
  for (BlockObject* piece : weighingOthers) piece->info->AddTargetWeight(*piece);
  bool isAnyGoalWeighing = false;
  for (const MissionPtr& mission : InGameManager::Instance().missions) {
    mission->block->AddTargetWeight(*mission);
    isAnyGoalWeighing = isAnyGoalWeighing || mission->block->WeighsForGoal();
  }
  // What those added may be anywhere: the searches then look at every cell.
  areWeightedCellsListed = weighingOthers.empty() && !isAnyGoalWeighing;
  weightedCellsChanges = BlockStack::Changes();
}

#ifndef NDEBUG
// Weighs the board again as two passes over it, every cell cleared before any is weighed, and aborts on a difference.
void TargetAssistant::CheckTargetWeights() const {
  const std::vector<TargetWeight> rebuilt = AllWeights();
  const auto& cells = BoardManager::Instance().slotList;
  for (SlotObject* cell : cells) {
    cell->targetWeight.Clear();
    for (BlockObject* piece : cell->Blocks.Exists()) piece->targetWeight.Clear();
  }
  for (SlotObject* cell : cells) {
    cell->info->AddTargetWeight(*cell);
    for (BlockObject* piece : cell->Blocks.Exists()) piece->info->AddTargetWeight(*piece);
  }
  for (const MissionPtr& mission : InGameManager::Instance().missions) mission->block->AddTargetWeight(*mission);

  const std::vector<TargetWeight> twoPasses = AllWeights();
  for (size_t i = 0; i < rebuilt.size(); ++i) {
    const TargetWeight& a = rebuilt[i];
    const TargetWeight& b = twoPasses[i];
    if (a.normalWeight == b.normalWeight && std::ranges::equal(a.weight, b.weight)) continue;
    fmt::print(stderr, "the weights rebuilt cell by cell differ from two passes at entry {}: {} where {}\n", i,
               a.normalWeight, b.normalWeight);
    std::abort();
  }
}
#endif

TargetPtr TargetAssistant::GetMissionITarget(Vec2i pivot, std::int64_t frame, Params targetParams,
                                             std::string_view parameter) {
  InitializeWithFrame(frame);
  if (parameter.empty()) return GetMostWeightfulITarget(targetParams);
  return GetMostCrushableWeightITarget(pivot, parameter, targetParams);
}

TargetPtr TargetAssistant::GetMostWeightfulITarget(Params params) {
  // The candidates' lists keep their room from one search to the next: a colour special's missiles search by the
  // hundred in one frame.
  thread_local Heaviest found;
  FindHeaviest(params, found);
#ifndef NDEBUG
  Heaviest everyCell = HeaviestOfAllCells(params, mostWeight);
  KeepWhatIsChosen(everyCell);
  AbortOnDifferentFind(found, everyCell);
#endif
  mostWeight = found.weight;
  const Pieces& pieces = found.pieces;
  const Cells& cells = found.cells;

  if (mostWeight != 0) {
    const size_t index = DrawIndex(pieces.size() + cells.size());
    if (index < pieces.size()) return std::make_shared<TargetBlock>(pieces[index]);
    return cells.empty() ? nullptr : TargetAt(cells[index - pieces.size()], params);
  }
  if (!pieces.empty()) return std::make_shared<TargetNormal>(pieces.front());
  return cells.empty() ? nullptr : TargetAt(cells[DrawIndex(cells.size())], {});
}

void TargetAssistant::FindHeaviest(Params params, Heaviest& found) const {
  // Nearly everything weighs nothing, and whether an entry is free costs more than its weight: the entries of more
  // than no weight are looked for first, where all of them can be, and the others only when there are none.
  const int floor = std::max(mostWeight, 1);
  const bool isListed = areWeightedCellsListed && weightedCellsChanges == BlockStack::Changes();
  if (isListed)
    HeaviestIn(weightedCells, params, floor, found);
  else
    HeaviestOfAllCells(params, floor, found);
  if (mostWeight > 0 || !found.pieces.empty() || !found.cells.empty()) return;
  UnweightedOfAllCells(params, found);
}

TargetSlotPtr TargetAssistant::GetMostCrushableWeightITarget(Vec2i pivot, std::string_view parameter,
                                                             Params targetParams) const {
  Cells entries = WeightedEntries(targetParams);
  if (entries.empty())
    for (const BlockObject* piece : GetRandomNormalBlockList()) entries.push_back(piece->slot);
  if (entries.empty()) return nullptr;

  if (parameter == kColumnPayload) return TargetAt(PickInFullestLine(entries, 0, pivot), targetParams);
  if (parameter == kRowPayload) return TargetAt(PickInFullestLine(entries, 1, pivot), targetParams);
  if (parameter == kBombPayload) return TargetAt(PickFullestBlast(entries, pivot), targetParams);
  return nullptr;
}

std::vector<TargetNormalPtr> TargetAssistant::GetNormalTargetRandom(std::int64_t frame, int count,
                                                                    NormalFilter filter) {
  InitializeWithFrame(frame);
  const Pieces candidates = FreeColouredPieces(filter);
  const Pieces spare = filter.isPatternCheck ? WithoutReadyShapes(candidates) : candidates;

  std::vector<TargetNormalPtr> targets;
  for (BlockObject* piece : Util::Shuffle(spare.empty() ? candidates : spare))
    if (std::ssize(targets) < count) targets.push_back(std::make_shared<TargetNormal>(piece));
  return targets;
}

std::vector<TargetNormalPtr> TargetAssistant::GetNormalTargetRandomFromTop(std::int64_t frame, int count) {
  InitializeWithFrame(frame);
  std::map<int, Pieces, std::greater<>> rows;
  for (BlockObject* piece : FreeColouredPieces({.isExceptDelayMatch = true}))
    rows[piece->slot->index.y].push_back(piece);

  std::vector<TargetNormalPtr> targets;
  for (const auto& [y, row] : rows)
    for (BlockObject* piece : Util::Shuffle(row)) {
      targets.push_back(std::make_shared<TargetNormal>(piece));
      if (std::ssize(targets) >= count) return targets;
    }
  return targets;
}

std::vector<BlockObject*> TargetAssistant::GetRandomNormalBlockList() {
  Pieces resting = Util::Shuffle(BoardManager::Instance().GetBlocks(kAnyColouredPiece, true));
  std::erase_if(resting, [](const BlockObject* piece) {
    return piece->State() != BlockState::Normal || !TargetBlock::IsAddableITargetList(piece);
  });
  Pieces wanted = resting;
  std::erase_if(wanted, [](const BlockObject* piece) { return piece->targetWeight.normalWeight < 0; });
  return wanted.empty() ? resting : wanted;
}

TargetNormalPtr TargetAssistant::GetRandomNormalITarget() {
  const Pieces pieces = GetRandomNormalBlockList();
  return pieces.empty() ? nullptr : std::make_shared<TargetNormal>(pieces.front());
}

TargetSlotPtr TargetAssistant::GetRandomNormalOrBlankSlotITarget() {
  for (SlotObject* cell : Util::Shuffle(BoardManager::Instance().slotList)) {
    const BlockObject* top = cell->Blocks.Top();
    const bool isSpare = !top || (top->info->BlockID() == kAnyColouredPiece.id && top->info->Parameter() != "O");
    if (isSpare && cell->info->IsCommonSlot() && !cell->IsLocked()) return std::make_shared<TargetSlot>(cell);
  }
  return nullptr;
}

void TargetAssistant::AddITargetUser(ITargetUser& user, const ITarget& target) {
  if (OrderedSet<ITargetUser*>* reservations = ReservationsOf(target)) reservations->insert(&user);
  if (IsMakeshift(user, target)) INormalReTargetableUserList.push_back(&user);
}

void TargetAssistant::RemoveITargetUser(ITargetUser& user, const ITarget& target) {
  if (OrderedSet<ITargetUser*>* reservations = ReservationsOf(target)) reservations->erase(&user);
  const auto listed = std::ranges::find(INormalReTargetableUserList, &user);
  if (IsMakeshift(user, target) && listed != INormalReTargetableUserList.end())
    INormalReTargetableUserList.erase(listed);
}

void TargetAssistant::ReTargetingOnSpawn(const EventInfo& info) {
  if (INormalReTargetableUserList.empty()) return;
  if (!info.block->IsSpread() && InGameManager::Instance().IsMissionBlock(*info.block)) ReTargetOldest();
}

void TargetAssistant::ReTargetingOnDeSpawn(const EventInfo& info) {
  // A cover has gone, and what it hid may be worth more. Hundreds of pieces go in a blast, mostly with nothing in
  // flight to retarget.
  if (INormalReTargetableUserList.empty()) return;
  if (info.block && !info.block->IsSearchable()) ReTargetOldest();
}

void TargetAssistant::ReTargetOldest() {
  if (InGameManager::Instance().state == GameState::Play && !INormalReTargetableUserList.empty())
    INormalReTargetableUserList.front()->ReTargeting();
}

}  // namespace Pebblegrid
