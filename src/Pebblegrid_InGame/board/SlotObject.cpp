/*
 * Holds the state of one board cell and answers what a crush, a swap or a match would do there. A
 * crush starts the floor's spread through the cell's rules and then hits a single piece. The match
 * queries collect a group around the cell through `MatchAssistant` and try patterns on it in
 * order. Changes of the floor layer also keep a count that belongs to the board, so they go
 * through `SetLayer` and `ForgetPieces`. `Initialize` drops the links to that count and to the
 * late work, so the board has to make them afterwards.
 */
#include "Pebblegrid_InGame/board/SlotObject.h"

#include <charconv>

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/MatchPriortyData.h"
#include "Pebblegrid_InGame/match/Match_2x2.h"
#include "Pebblegrid_InGame/match/Match_NormalCrush.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

// Twelve characters hold any 32-bit number with its sign (-2147483648 takes 11), so `to_chars`
// cannot run out of room and its error code is not looked at.
void AppendNumber(std::string& text, int number) {
  char digits[12];
  text.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

using Group = std::optional<Match::ContinuousInfo>;

// The exact type is compared, so a class derived from `Block_Normal` does not count. Null gives
// false.
bool IsColoured(const Block* piece) { return piece && typeid(*piece) == typeid(Block_Normal); }

// The order of `patterns` is their priority: the first that accepts the group wins and the rest
// are not asked.
MatchResultPtr FirstMatch(Group group, std::span<const Match* const> patterns) {
  if (!group || group->pivots.size() < Match::kMinPieces) return nullptr;
  // Many groups of a trial swap are bent: three in an L, or a zigzag.
  if (!group->HoldsLineOrSquare()) {
#ifndef NDEBUG
    // Guards the shortcut: a new pattern that accepts some other shape would never be reached in a
    // release build, so a checked build stops here.
    for (const Match* pattern : patterns)
      if (pattern->GetResult(*group)) {
        fmt::print(stderr, "the group at {}x{} has no line or square but matches {}\n", group->pivot.x, group->pivot.y,
                   pattern->MatchID());
        std::abort();
      }
#endif
    return nullptr;
  }
  for (const Match* pattern : patterns)
    if (MatchResultPtr result = pattern->GetResult(*group)) return result;
  return nullptr;
}

/// The group that a piece from another cell would join in this one.
Group TrialGroup(const SlotObject& cell, const Block* piece, bool stableCheck) {
  if (!IsColoured(piece) || !cell.IsSearchable()) return std::nullopt;
  // A piece that stands on the board would leave its cell in the swap, so that cell is passed on
  // as vacated. A piece without a cell vacates nothing.
  const SlotObject* home = piece->Cell();
  const std::optional<Vec2i> vacated = home ? std::optional(home->index) : std::nullopt;
  return MatchAssistant::GetMatchableSlotInfo(cell.index, *piece, vacated, stableCheck, true);
}

bool HasMovingPiece(const BlockStack& stack) {
  return stack.Find([](const BlockObject& piece) { return piece.State() != BlockState::Normal; });
}

}  // namespace

REGISTER_COMPONENT(SlotObject);

// A delayed floor gets its routine without a look at the cell, because `SpreadNow` judges the cell
// once the delay is over.
void SlotObject::OnCrush(const CrushInfo& crush, bool forceSpread) {
  // A floor that goes down at once goes down only where `Slot::SpreadNow` lays one; elsewhere its routine would end at
  // its first step, having done nothing, and a colour special's bombs crush thousands of cells painted already.
  if (crush.spreadBlock && (crush.effectDelay > 0 || ((forceSpread || IsSpreadable()) && !ExistSpread())))
    StartRoutine(info->Spread(crush, forceSpread));
  if (const BlockObject* piece = HitPiece()) piece->info->TakeHit(crush, *this);
}

// A piece at level 0 lets the hit through: with 0 on top and 2 beneath, the lower piece is
// returned.
BlockObject* SlotObject::HitPiece() const {
  // Nothing lies above the top layer, and a blast asks each cell of its area, most of them holding one piece.
  for (int layer = static_cast<int>(Blocks.TopLayer()); layer >= 0; --layer)
    if (BlockObject* piece = Blocks[layer]; piece && piece->info->level > 0) return piece;
  return nullptr;
}

void SlotObject::Initialize(Vec2i pos) {
  // Written in place: a board of 32 a side names a thousand cells at its start.
  std::string& name = GetNode().name;
  // `assign` can reuse the storage of the old name. Position {3, 12} gives "Slot-3x12".
  name.assign("Slot-");
  AppendNumber(name, pos.x);
  name += 'x';
  AppendNumber(name, pos.y);
  index = pos;
  state = SlotState::Normal;
  stateLockCount = 0;
  ForgetPieces();
  isFirstBlockCreated = false;
  work = nullptr;
  isOffered = false;
  // `info` has to be set before this call: without it `dropWays` stays empty, and the cell's
  // offers read their directions from there.
  dropWays = info ? info->GetDropTargetPos() : std::span<const Direction>();
  InitializePosition();
}

// Also resets what `Initialize` leaves alone, such as the neighbours, the offers held, the wait
// and `foundNoDropAt`. A used cell therefore has to be cleared before its rules are set and it is
// initialized again.
void SlotObject::Clear() {
  index = {0, 0};
  info = nullptr;
  ForgetPieces();
  connectedSlots = {};
  resourceObject = nullptr;
  isFirstBlockCreated = false;
  generator = nullptr;
  closestGenerator = nullptr;
  targetWeight.Clear();
  targetUserList.clear();
  waitDropStartTime = kNotWaiting;
  work = nullptr;
  state = SlotState::Normal;
  stateLockCount = 0;
  dropTargets.clear();
  isOffered = false;
  isGapAbove = false;
  isGapBelow = false;
  dropWays = {};
  foundNoDropAt = kNeverFound;
}

#ifndef NDEBUG
// Tables are compared by size alone, which is enough as long as those of `fresh` are empty. A new
// field that `Clear` resets needs a comparison here too, or a leftover would go unnoticed.
bool SlotObject::IsLike(const SlotObject& fresh) const {
  const auto sameNeighbours = [&] {
    return std::ranges::all_of(Directions::All,
                               [&](Direction way) { return connectedSlots[way] == fresh.connectedSlots[way]; });
  };
  return index == fresh.index && info == fresh.info && Blocks.Exists() == fresh.Blocks.Exists() &&
         Blocks.TopLayer() == fresh.Blocks.TopLayer() && sameNeighbours() &&
         resourceObject.Get() == fresh.resourceObject.Get() && isFirstBlockCreated == fresh.isFirstBlockCreated &&
         generator.Get() == fresh.generator.Get() && closestGenerator.Get() == fresh.closestGenerator.Get() &&
         targetWeight.normalWeight == fresh.targetWeight.normalWeight &&
         targetWeight.weight.size() == fresh.targetWeight.weight.size() &&
         targetUserList.size() == fresh.targetUserList.size() && waitDropStartTime == fresh.waitDropStartTime &&
         work == fresh.work && state == fresh.state && stateLockCount == fresh.stateLockCount &&
         dropTargets.size() == fresh.dropTargets.size() && isOffered == fresh.isOffered &&
         foundNoDropAt == fresh.foundNoDropAt && dropWays.data() == fresh.dropWays.data() &&
         dropWays.size() == fresh.dropWays.size() && floorCount.count == fresh.floorCount.count &&
         isGapAbove == fresh.isGapAbove && isGapBelow == fresh.isGapBelow;
}
#endif

// Linking twice without `ForgetPieces` in between would count the same floor piece twice.
void SlotObject::CountFloorIn(int& count) {
  floorCount.count = &count;
  if (Blocks[Layer::Floor]) ++count;
}

void SlotObject::SetLayer(Layer layer, BlockObject* piece) {
  // This comes before `Blocks.Set` because it needs the old piece: filling an empty floor adds 1,
  // emptying it takes 1 away, and replacing one piece with another adds 0.
  if (layer == Layer::Floor && floorCount.count)
    *floorCount.count += static_cast<int>(piece != nullptr) - static_cast<int>(Blocks[layer] != nullptr);
  Blocks.Set(layer, piece);
}

void SlotObject::ForgetPieces() {
  // The count is written through the link, so the board's number must still exist here. Emptying
  // the stack first would leave it one too high.
  if (floorCount.count && Blocks[Layer::Floor]) --*floorCount.count;
  floorCount.count = nullptr;
  Blocks = {};
}

void SlotObject::InitializePosition() {
  // Half an offset puts the node at the middle of its cell: with an offset of 10, index 2 gives
  // 25.
  GetNode().SetLocalPosition({Vec2(index * Global::SlotOffset + Global::SlotOffset / 2), 0});
}

void SlotObject::SetState(SlotState value, bool isMatchInvoke) {
  // Whoever locks a cell may move its pieces about in it, and the pass leaves a piece in a locked cell in its view.
  NoteWork(kLayerWork);
  // Grows even for a call that leaves the lock as it was. That costs the drop pass a needless
  // question at worst, while a missed change would leave a cell unasked.
  ++lockChanges;
  if (value == SlotState::Transform) {
    ++stateLockCount;
    state = value;
    return;
  }
  // A `Normal` without a lock is ignored, so the count cannot fall below zero. After two
  // `Transform` calls the first `Normal` brings it from 2 to 1 and returns, and the second opens
  // the cell.
  if (!IsLocked() || --stateLockCount > 0) return;
  state = value;
  // The state is set before this, so that the search for a match meets an unlocked cell.
  if (BlockObject* piece = Blocks[Layer::Block]; piece && isMatchInvoke)
    InGameManager::Instance().matchAssistant->MatchBlock(piece, 0, false);
}

bool SlotObject::IsStable() const { return !IsLocked() && !HasMovingPiece(Blocks); }

// Only the top piece has a say. An empty cell is searchable unless it is a gap.
bool SlotObject::IsSearchable() const {
  const BlockObject* top = Blocks.Top();
  return !info->IsTransparent() && (!top || top->info->IsSearchable());
}

bool SlotObject::IsSwapable() const {
  const BlockObject* top = Blocks.Top();
  if ((top && !top->info->IsSwapable()) || HasMovingPiece(Blocks) || !info->IsSwapable()) return false;
  const bool hasLoosePiece = Blocks.Find([](const BlockObject& piece) { return !piece.info->IsAttactedAtSlot(); });
  // `top` is not null where it is read, since a loose piece means that the stack is not empty. A
  // stack of attached pieces alone passes whether or not its top is searchable.
  return !hasLoosePiece || top->info->IsSearchable();
}

// Emptiness is tested first because `Top` is null in an empty cell.
bool SlotObject::IsConvertable() const { return !IsSlotEmpty() && Blocks.Top()->info->IsConvertable(); }

bool SlotObject::IsCrushableOnUserInput() const { return !IsSlotEmpty() && Blocks.Top()->info->IsCrushOnUserInput(); }

bool SlotObject::IsContainsMultiBlock() const {
  return Blocks.Find([](const BlockObject& piece) { return piece.info->ShapeCount() > 1; });
}

BlockPtr SlotObject::AnySpreadBlock() const {
  const BlockObject* found = Blocks.Find([](const BlockObject& piece) { return piece.info->IsSpread(); });
  return found ? found->info : nullptr;
}

bool SlotObject::ExistSpread() const {
  // Looks at the floor layer alone, whereas `AnySpreadBlock` searches the whole stack.
  const BlockObject* floor = Blocks[Layer::Floor];
  return floor && floor->info->IsSpread();
}

bool SlotObject::IsSpreadable() const {
  const BlockObject* top = Blocks.Top();
  const BlockObject* main = Blocks[Layer::Block];
  return info->IsCommonSlot() && !(top && top->info->IsUnCrushable()) && (!main || main->info->IsCommonBlock()) &&
         !Blocks[Layer::Overlay];
}

MatchResultPtr SlotObject::GetMatchResult(bool stableCheck) {
  const BlockObject* piece = Blocks[Layer::Block];
  // A cover that is not searchable keeps the coloured piece under it out of matches.
  if (!piece || !IsColoured(piece->info.get()) || !IsSearchable()) return nullptr;
  return FirstMatch(MatchAssistant::GetMatchableSlotInfo(index, *piece->info, std::nullopt, stableCheck, true),
                    MatchPriortyData::List());
}

MatchResultPtr SlotObject::GetFakeMatchResult(const BlockPtr& piece, bool stableCheck) {
  return FirstMatch(TrialGroup(*this, piece.get(), stableCheck), MatchPriortyData::List());
}

MatchResultPtr SlotObject::GetFakeMatchResultOnlyLowestPriority(const BlockPtr& piece, bool stableCheck) {
  // `last(1)` keeps just the final pattern, the one that the full search tries last.
  return FirstMatch(TrialGroup(*this, piece.get(), stableCheck), MatchPriortyData::List().last(1));
}

MatchResultPtr SlotObject::GetFakeMatchResultWhenBoardInitialize(const BlockKey& key) {
  // The piece is made for this question alone and goes when the call returns. A key that yields
  // none gives null.
  const BlockPtr piece = key.GetNewBlock();
  return piece ? GetFakeMatchResultWhenBoardInitialize(*piece) : nullptr;
}

// Unlike the other queries it does not ask `IsSearchable`, so a covered cell is judged as well.
MatchResultPtr SlotObject::GetFakeMatchResultWhenBoardInitialize(const Block& piece) {
  if (!IsColoured(&piece)) return nullptr;
  // The row is tried before the square, so a piece that completes both gives the row.
  const Match_NormalCrush row;
  const Match_2x2 square;
  return FirstMatch(MatchAssistant::GetMatchableSlotInfo(index, piece, std::nullopt, true, false),
                    std::array<const Match*, 2>{&row, &square});
}

}  // namespace Pebblegrid
