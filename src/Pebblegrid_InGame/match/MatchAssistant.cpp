#include "Pebblegrid_InGame/match/MatchAssistant.h"

#include <cstdio>
#include <cstdlib>

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/SetStates.h"
#include "Pebblegrid_InGame/specials/MixData.h"
#include "Pebblegrid_InGame/view/SpecialBlockMake.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Enlisted.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

/// How long a new special stands still before it may fall.
constexpr float kSpecialRestSeconds = 0.05f;

/// The order in which the search goes on from every cell but the first.
constexpr std::array kOnwardOrder{Direction::Up, Direction::Down, Direction::Left, Direction::Right};

/// The piece that a match's crush is said to come from.
BlockPtr SourceOf(const MatchResult& match) {
  return !match.targetBlocks.empty() && match.targetBlocks.front() ? match.targetBlocks.front()->info : nullptr;
}

void Gather(const MatchResult& match, Vec3 point) {
  for (BlockObject* piece : match.targetBlocks)
    if (piece && piece->info->IsMergeAnimationPlayable()) Tweens::Move(piece->GetNode(), point, Global::MergeDuration);
}

void PlayCreateSound(const Block& special) {
  if (const ResourceObject* view = BoardManager::Instance().objects.FindResource(special))
    Audio::PlaySound(view->createSoundId);
}

bool IsUnderEqualPiece(const BlockObject& piece) {
  const SlotObject* upper = piece.slot ? piece.slot->connectedSlots[Direction::Up] : nullptr;
  const BlockObject* above = upper ? upper->Blocks[Layer::Block] : nullptr;
  return above && above->info->IsEqualBlock(piece.info);
}

void MatchIfStillThere(MatchAssistant& matcher, const BlockObject* piece, SlotObject* cell) {
  if (!piece || !cell || piece->slot != cell || cell->IsLocked()) return;
  // One that was hit or matched meanwhile must not be crushed, and counted, a second time.
  if (piece->State() == BlockState::Transform) return;
  if (const MatchResultPtr match = cell->GetMatchResult(true)) {
    matcher.MatchSlot(match, cell, false);
    matcher.RetryNonMatchedBlocks(match->nonMatched);
  }
}

/// The colour of the plain piece that each cell of a board standing still would add to a group, as
/// `MatchAssistant::StillBoard` read it.
class StillColours {
public:
  static constexpr std::int8_t kNone = -1;

  StillColours() {
    const BoardManager& board = BoardManager::Instance();
    size = board.slots.Size();
    stride = size.y + 2 * kMargin;
    colours.assign(static_cast<size_t>((size.x + 2 * kMargin) * stride), kNone);
    swapable.assign(colours.size(), kNone);
    for (const SlotObject* slot : board.slotList) {
      const BlockObject* piece = slot->Blocks[Layer::Block];
      const Block* kind = piece ? piece->info.get() : nullptr;
      // The same conditions as a live search's with a plain piece first, which takes stable and searchable cells only.
      if (kind && piece->State() != BlockState::Drop && typeid(*kind) == typeid(Block_Normal) && slot->IsStable() &&
          slot->IsSearchable())
        colours[IndexOf(slot->index)] = static_cast<std::int8_t>(static_cast<const Block_Normal&>(*kind).color);
    }
    // Each cell as the left or lower end of a line, and as the lower left corner of a square; the margin holds none.
    const std::ptrdiff_t right = stride;
    const std::ptrdiff_t up = 1;
    for (int x = 0; x < size.x && !holdsLineOrSquare; ++x)
      for (int y = 0; y < size.y && !holdsLineOrSquare; ++y) {
        const std::int8_t* at = &colours[IndexOf({x, y})];
        const auto same = [&](std::ptrdiff_t step) { return at[step] == *at; };
        holdsLineOrSquare = *at != kNone && ((same(right) && (same(2 * right) || (same(up) && same(right + up)))) ||
                                             (same(up) && same(2 * up)));
      }
  }

  std::int8_t At(Vec2i pos) const { return colours[IndexOf(pos)]; }

  /// Whether three equal plain pieces stand in a line, or four in a square, anywhere on the board.
  bool HoldsLineOrSquare() const { return holdsLineOrSquare; }

  /// Whether a plain piece of `colour` put into `cell` would stand in a line of three or a square of four with the
  /// equal pieces around it, `vacated` left empty. On a board with no line or square of its own, any that the cell's
  /// group holds runs through the cell, so this tells whether the group holds one.
  bool LineOrSquareThrough(Vec2i cell, std::int8_t colour, std::optional<Vec2i> vacated) const {
    const std::ptrdiff_t here = static_cast<std::ptrdiff_t>(IndexOf(cell));
    // Every cell of the board and of its margin has an index of its own, so the vacated one is told by its index.
    const std::ptrdiff_t gap = vacated ? static_cast<std::ptrdiff_t>(IndexOf(*vacated)) - here : 0;
    const std::int8_t* at = &colours[static_cast<size_t>(here)];
    const auto joins = [&](int x, int y) {
      const std::ptrdiff_t step = x * stride + y;
      return step != gap && at[step] == colour;
    };
    // Each line and square through the cell takes in a neighbour of it, and most cells have no equal one.
    const bool left = joins(-1, 0), right = joins(1, 0), down = joins(0, -1), up = joins(0, 1);
    if (!left && !right && !down && !up) return false;
    if ((left && right) || (down && up)) return true;
    if ((left && joins(-2, 0)) || (right && joins(2, 0)) || (down && joins(0, -2)) || (up && joins(0, 2))) return true;
    return (right && up && joins(1, 1)) || (right && down && joins(1, -1)) || (left && up && joins(-1, 1)) ||
           (left && down && joins(-1, -1));
  }

  /// Asked of a cell the first time only.
  bool Swapable(const SlotObject& cell) const {
    std::int8_t& known = swapable[IndexOf(cell.index)];
    if (known == kNone) known = cell.IsSwapable() ? 1 : 0;
#ifndef NDEBUG
    if ((known == 1) != cell.IsSwapable()) {
      fmt::print(stderr, "the cell at {}x{} was read as {}swapable on a board standing still, but is {}\n",
                 cell.index.x, cell.index.y, known ? "" : "not ", known ? "not" : "swapable");
      std::abort();
    }
#endif
    return known == 1;
  }

private:
  /// Cells beyond the board around it, as far as a line or square through a cell of the board reaches.
  static constexpr int kMargin = 2;

  // Laid out as `Grid` lays out the board's cells, with the margin around them.
  size_t IndexOf(Vec2i pos) const { return static_cast<size_t>((pos.x + kMargin) * stride + pos.y + kMargin); }

  Vec2i size{0, 0};
  int stride = 0;
  std::vector<std::int8_t> colours;
  bool holdsLineOrSquare = false;
  mutable std::vector<std::int8_t> swapable;
};

const StillColours* stillColours = nullptr;

/// Whether a cell's piece joins a group of `origin`.
struct Joins {
  Joins(const Block& origin, std::optional<Vec2i> fakeSwapPivot, bool stableCheck, bool searchableCheck)
      : origin(origin),
        layer(origin.Layer()),
        fakeSwapPivot(fakeSwapPivot),
        stableCheck(stableCheck),
        searchableCheck(searchableCheck) {
    if (stillColours && stableCheck && searchableCheck && layer == Layer::Block &&
        typeid(origin) == typeid(Block_Normal)) {
      still = stillColours;
      colour = static_cast<std::int8_t>(static_cast<const Block_Normal&>(origin).color);
    }
  }

  bool operator()(const SlotObject& slot) const { return Live(slot); }

  /// The same answer as `Live`, from what the board standing still showed.
  bool Still(const SlotObject& slot) const {
    const bool joins = fakeSwapPivot != slot.index && still->At(slot.index) == colour;
#ifndef NDEBUG
    if (joins != Live(slot)) {
      fmt::print(stderr, "the cell at {}x{} was read as {} a group on a board standing still, but is {}\n",
                 slot.index.x, slot.index.y, joins ? "joining" : "out of", joins ? "out of it" : "joining it");
      std::abort();
    }
#endif
    return joins;
  }

  bool Live(const SlotObject& slot) const {
    const BlockObject* piece = slot.Blocks[layer];
    return piece && piece->State() != BlockState::Drop && fakeSwapPivot != slot.index &&
           origin.IsEqualBlock(piece->info) && (!stableCheck || slot.IsStable()) &&
           (!searchableCheck || slot.IsSearchable());
  }

  const Block& origin;
  Layer layer;
  std::optional<Vec2i> fakeSwapPivot;
  bool stableCheck;
  bool searchableCheck;
  const StillColours* still = nullptr;
  std::int8_t colour = StillColours::kNone;
};

// Breadth first: the patterns depend on the order in which the cells are reached.
template <class Belongs>
void Search(Match::ContinuousInfo& info, SlotObject& start, const Belongs& belongs) {
  info.pivots.insert(start.index);
  info.slots.push_back(&start);
  for (size_t reached = 0; reached < info.slots.size(); ++reached)
    for (const Direction direction : reached == 0 ? Directions::Cardinal : kOnwardOrder) {
      SlotObject* next = info.slots[reached]->connectedSlots[direction];
      if (next && belongs(*next) && info.pivots.insert(next->index)) info.slots.push_back(next);
    }
}

/// The search takes in every joining neighbour of a cell it has, so a group reaches three cells exactly when the start
/// has two joining neighbours, or one that has a joining neighbour of its own besides the start.
template <class Belongs>
bool HasMinPieces(const SlotObject& start, const Belongs& belongs) {
  static_assert(Match::kMinPieces == 3);
  const SlotObject* neighbour = nullptr;
  for (const Direction direction : Directions::Cardinal) {
    const SlotObject* next = start.connectedSlots[direction];
    if (!next || next->index == start.index || (neighbour && next->index == neighbour->index) || !belongs(*next))
      continue;
    if (neighbour) return true;
    neighbour = next;
  }
  if (!neighbour) return false;
  for (const Direction direction : Directions::Cardinal) {
    const SlotObject* next = neighbour->connectedSlots[direction];
    if (next && next->index != start.index && next->index != neighbour->index && belongs(*next)) return true;
  }
  return false;
}

template <class Belongs>
std::optional<Match::ContinuousInfo> GroupOf(Vec2i pivot, SlotObject& start, const Block& block,
                                             std::optional<Vec2i> fakeSwapPivot, const Belongs& belongs) {
  const auto search = [&] {
    std::optional<Match::ContinuousInfo> info(std::in_place);
    info->pivot = pivot;
    info->origin = &block;
    info->fakeSwapPivot = fakeSwapPivot;
    Search(*info, start, belongs);
    return info;
  };
  // Most cells that the players and the landings look at have one equal neighbour or none.
  if (HasMinPieces(start, belongs)) return search();
#ifndef NDEBUG
  if (const size_t size = search()->pivots.size(); size >= Match::kMinPieces) {
    fmt::print(stderr, "the group at {}x{} was taken for a small one but holds {} cells\n", pivot.x, pivot.y, size);
    std::abort();
  }
#endif
  return std::nullopt;
}

}  // namespace

std::optional<Match::ContinuousInfo> MatchAssistant::GetMatchableSlotInfo(Vec2i pivot, const Block& block,
                                                                          std::optional<Vec2i> fakeSwapPivot,
                                                                          bool stableCheck, bool searchableCheck) {
  SlotObject* start = BoardManager::Instance().GetSlot(pivot);
  if (!start) return std::nullopt;

  const Joins joins(block, fakeSwapPivot, stableCheck, searchableCheck);
  if (joins.still)
    return GroupOf(pivot, *start, block, fakeSwapPivot, [&](const SlotObject& slot) { return joins.Still(slot); });
  return GroupOf(pivot, *start, block, fakeSwapPivot, joins);
}

MatchAssistant::StillBoard::StillBoard() : outer(stillColours) { stillColours = new StillColours(); }

MatchAssistant::StillBoard::~StillBoard() {
  delete stillColours;
  stillColours = static_cast<const StillColours*>(outer);
}

bool MatchAssistant::MayGroup(const SlotObject& cell, const Block& piece) {
  if (!stillColours || typeid(piece) != typeid(Block_Normal)) return true;
  // As `Joins::Still` reads it; the trial itself checks this in checked builds.
  const SlotObject* home = piece.Cell();
  const std::optional<Vec2i> vacated = home ? std::optional(home->index) : std::nullopt;
  const auto colour = static_cast<std::int8_t>(static_cast<const Block_Normal&>(piece).color);
  // A group matches nothing unless it holds a line or a square (`ContinuousInfo::HoldsLineOrSquare`), and on a board
  // with none of its own those run through the cell.
  if (!stillColours->HoldsLineOrSquare()) return stillColours->LineOrSquareThrough(cell.index, colour, vacated);
  return HasMinPieces(
      cell, [&](const SlotObject& slot) { return vacated != slot.index && stillColours->At(slot.index) == colour; });
}

bool MatchAssistant::IsSwapable(const SlotObject& cell) {
  return stillColours ? stillColours->Swapable(cell) : cell.IsSwapable();
}

bool MatchAssistant::PendingCells::insert(Vec2i at) {
  if (at.x < 0 || at.y < 0) throw std::out_of_range("a pending cell lies outside the board");
  if (!Inside(at)) {
    // Grown to take it in, each position where it stood.
    const Vec2i grown = glm::max(size, at + Vec2i(1));
    std::vector<bool> moved(static_cast<size_t>(grown.x * grown.y));
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) moved[static_cast<size_t>(x * grown.y + y)] = marks[IndexOf({x, y})];
    size = grown;
    marks = std::move(moved);
  }
  if (marks[IndexOf(at)]) return false;
  marks[IndexOf(at)] = true;
  ++count;
  return true;
}

bool MatchAssistant::PendingCells::erase(Vec2i at) {
  if (!contains(at)) return false;
  marks[IndexOf(at)] = false;
  --count;
  return true;
}

bool MatchAssistant::PendingCells::AnyAbove(Vec2i at) const {
  if (count == 0 || at.x < 0 || at.x >= size.x) return false;
  for (int y = std::max(at.y + 1, 0); y < size.y; ++y)
    if (marks[IndexOf({at.x, y})]) return true;
  return false;
}

void MatchAssistant::PendingCells::clear() {
  std::fill(marks.begin(), marks.end(), false);
  count = 0;
}

BlockPtr MatchAssistant::GetSpreadBlock(std::span<const Ref<SlotObject>> slots) {
  for (const SlotObject* slot : slots)
    if (BlockPtr spread = slot->AnySpreadBlock()) return spread;
  return nullptr;
}

std::shared_ptr<Mix> MatchAssistant::GetMixType(const BlockObject* a, const BlockObject* b) {
  if (!a || !b) return nullptr;
  // Both look-ups below need a row with the pieces' two ids, and most pairs (two plain pieces) have none.
  const auto namesBoth = [](std::string_view idA, std::string_view idB) {
    return std::ranges::any_of(MixData(), [&](const auto& row) {
      const BlockPair& ids = row.first;
      return (ids.a.id == idA && ids.b.id == idB) || (ids.a.id == idB && ids.b.id == idA);
    });
  };
  // The table never changes, so whether it pairs two plain pieces is asked once; the move search asks for every pair.
  static const bool pairsPlainPieces = namesBoth(Block_Normal::kId, Block_Normal::kId);
  const Block& pieceA = *a->info;
  const Block& pieceB = *b->info;
  if (typeid(pieceA) == typeid(Block_Normal) && typeid(pieceB) == typeid(Block_Normal)) {
    if (!pairsPlainPieces) return nullptr;
  } else if (!namesBoth(pieceA.BlockID(), pieceB.BlockID())) {
    return nullptr;
  }

  BlockPair pair{BlockKey(*a->info), BlockKey(*b->info)};
  const MixMaker* make = MixData().Find(pair);
  if (!make) {
    pair.a.parameter.clear();
    pair.b.parameter.clear();
    make = MixData().Find(pair);
  }
  return make ? (*make)() : nullptr;
}

void MatchAssistant::MatchSlot(const MatchResultPtr& match, SlotObject* pivot, bool isUserInput) {
  if (!match) return;
  SetStates(match->targetBlocks, BlockState::Transform, true);
  if (match->type == MatchType::Merge)
    BoardManager::Instance().StartRoutine(MergeBlocks(match, pivot, isUserInput));
  else
    CrushBlocks(*match);
  InGameManager::Instance().InvokeEvent(EventType::Match, {.isSuccess = isUserInput, .match = match});
}

void MatchAssistant::CrushBlocks(MatchResult& match) {
  Audio::PlaySound("NormalBlockCrush");
  const CrushInfo crush{.block = SourceOf(match),
                        .spreadBlock = GetSpreadBlock(match.targetSlots),
                        .effectDelay = Global::MergeDelay,
                        .nearCrush = true,
                        .parameter = std::string(CrushInfo::kPlainMatch)};
  // In rows from the bottom, keeping the order within a cell. A match holds a handful of cells, which this sorts in
  // place where a stable sort would take a buffer from the heap.
  const auto key = [](const SlotObject* slot) { return std::pair(slot->index.y, slot->index.x); };
  auto& slots = match.targetSlots;
  constexpr size_t kSortedInPlace = 32;
  if (slots.size() > kSortedInPlace) {
    std::ranges::stable_sort(slots, {}, key);
  } else {
    for (size_t i = 1; i < slots.size(); ++i)
      for (size_t j = i; j > 0 && key(slots[j]) < key(slots[j - 1]); --j) std::swap(slots[j], slots[j - 1]);
  }
  for (BlockObject* piece : match.targetBlocks)
    if (piece) piece->StartRoutine(piece->info->Crush(crush));
}

Routine MatchAssistant::MergeBlocks(MatchResultPtr data, Ref<SlotObject> pivot, bool isUserInput) {
  for (SlotObject* slot : data->targetSlots) slot->SetState(SlotObject::SlotState::Transform);
  co_await Seconds(Global::MergeDelay);

  const Ref<SlotObject> home = data->pivotSlot ? data->pivotSlot : pivot ? pivot : data->targetSlots.front();
  Gather(*data, home->GetNode().Position());
  // Only a piece at rest accepts a merge.
  SetStates(data->targetBlocks, BlockState::Normal, true);
  const CrushInfo merge{.block = SourceOf(*data),
                        .spreadBlock = GetSpreadBlock(data->targetSlots),
                        .effectDelay = Global::MergeDuration,
                        .nearCrush = true,
                        .userCrush = isUserInput};
  const BlockPtr special = BlockKey(data->blockID, data->blockParam).GetNewBlock();
  for (BlockObject* piece : data->targetBlocks)
    if (piece) piece->info->OnMerge(merge);
  if (special) PlayCreateSound(*special);
  if (merge.effectDelay > 0) co_await Seconds(merge.effectDelay);

  // The cell may have no room, as when the match only took a cover off its piece. The cells are released all the same.
  if (const Lease<BlockObject> made = BoardManager::Instance().CreateBlock(home->index, special, true, isUserInput)) {
    co_await Seconds(kSpecialRestSeconds);
    if (made) {
      made->SetState(BlockState::Drop);
      ShowSpecialBlockMake(home->index, *made);
    }
    Haptics::Play(HapticPreset::LightImpact);
  }
  for (SlotObject* slot : data->targetSlots) slot->SetState(SlotObject::SlotState::Normal, true);
}

/// One landing's match check. It waits `delay` seconds, and as long again when its piece is not ready to match; it
/// then leaves the match to an equal piece above that is pending too, and waits for the checks above it to end.
struct MatchAssistant::LandingCheck {
  enum class Step : std::uint8_t { First, Second, Above };
  Lease<BlockObject> block;
  Ref<SlotObject> origin;
  Vec2i pos;
  float delay = 0;
  bool isUpBlockCheckOn = false;
  Step step = Step::First;
  bool isOver = false;
  /// Until the next frame, or for `seconds` of game time, counted down from the frame after `since` on.
  bool waitsFrame = false;
  double seconds = 0;
  std::int64_t since = 0;
#ifndef NDEBUG
  std::shared_ptr<LandingTrace> trace;
#endif
};

enum class MatchAssistant::LandingNext : std::uint8_t { Over, WaitSeconds, WaitFrame };

struct MatchAssistant::LandingBatch {
  /// Of every check that joins.
  float delay = 0;
  /// Whether its checks are being run, or else the frame in which it began to wait.
  bool isStepping = false;
  std::int64_t waitSince = 0;
  /// Whether every check waits `delay` seconds from `waitSince` on.
  bool isTogether = true;
  std::vector<LandingCheck> checks;
  RoutineHandle routine;
};

#ifndef NDEBUG
/// What a check has done, for the routine that waits beside it.
struct MatchAssistant::LandingTrace {
  float delay = 0;
  int steps = 0;
  std::int64_t lastStep = -1;
  bool waitsFrame = false;
  bool isOver = false;
};
#endif

namespace {

/// A wait of seconds ends in the frame in which this little is left of it, as the scheduler counts.
constexpr double kRoundingSeconds = 1e-5;
/// How many emptied lists of checks are kept.
constexpr size_t kSpareLists = 64;

/// A check's step reads its cell, the piece in it, the cell above, that cell's top piece and the rules of the pieces
/// and of the cell above, each found through the one before. The cells that a colour special's bombs leave held ask for
/// some two hundred checks, which all step in the next frame, each cell and piece gone cold by then: one after another,
/// each check waited for memory four or five times in turn. Fetched a few turns ahead, one link further at each turn,
/// the waits of several checks overlap. Only hints: nothing read here is kept, and only what stands is read (a cell
/// of the board, the pieces its stack holds).
template <class Checks>
void FetchLandingsAhead(const BoardManager& board, const Checks& checks, size_t turn) {
  constexpr size_t kPlaceAhead = 8;
  constexpr size_t kCellAhead = 6;
  constexpr size_t kPiecesAhead = 4;
  constexpr size_t kRulesAhead = 2;
  const Grid<CellInPlace>& places = board.cellsInPlace;
  const auto placeOf = [&](size_t at) -> const CellInPlace* {
    if (at >= checks.size() || checks[at].isOver || !places.Contains(checks[at].pos)) return nullptr;
    return &places[checks[at].pos];
  };
  const auto cellOf = [&](size_t at) -> const SlotObject* {
    const CellInPlace* place = placeOf(at);
    return place ? place->cell : nullptr;
  };
  if (const CellInPlace* place = placeOf(turn + kPlaceAhead)) __builtin_prefetch(place);
  if (const SlotObject* cell = cellOf(turn + kCellAhead)) {
    __builtin_prefetch(&cell->Blocks);
    __builtin_prefetch(&cell->connectedSlots);
  }
  if (const SlotObject* cell = cellOf(turn + kPiecesAhead)) {
    if (const BlockObject* piece = cell->Blocks[Layer::Block]) __builtin_prefetch(&piece->info);
    if (const SlotObject* upper = cell->connectedSlots[Direction::Up]) __builtin_prefetch(&upper->Blocks);
  }
  if (const SlotObject* cell = cellOf(turn + kRulesAhead)) {
    if (const BlockObject* piece = cell->Blocks[Layer::Block]; piece && piece->info)
      __builtin_prefetch(piece->info.get());
    if (const SlotObject* upper = cell->connectedSlots[Direction::Up]) {
      if (upper->info) __builtin_prefetch(upper->info.get());
      if (const BlockObject* top = upper->Blocks.Top()) __builtin_prefetch(&top->info);
    }
  }
}

}  // namespace

void MatchAssistant::MatchBlock(BlockObject* block, float delay, bool isUpBlockCheckOn) {
  if (!block || !block->slot || !block->info->IsCommonBlock()) return;
  InGameManager& game = InGameManager::Instance();
  // Nothing started since the open batch's last check would have run between that check and this one. A check joins
  // only a batch whose checks all begin to wait as long in this frame, or one that counts each check down on its own.
  if (openBatchRoutine.IsRunning() && StrandsEnlisted() == openBatchMark && game.GetNode().IsActiveInHierarchy() &&
      (!openBatch->isTogether ||
       (openBatch->delay == delay && (openBatch->isStepping || openBatch->waitSince == Time::Frame())))) {
    TakeLandingCheck(*openBatch, block, delay, isUpBlockCheckOn);
  } else {
    openBatchRoutine = game.StartRoutine(RunLandingChecks(block, delay, isUpBlockCheckOn));
    if (openBatchRoutine.IsRunning()) openBatch->routine = openBatchRoutine;
  }
  openBatchMark = StrandsEnlisted();
}

void MatchAssistant::RetryNonMatchedBlocks(std::span<const Lease<BlockObject>> blocks) {
  for (BlockObject* block : blocks) MatchBlock(block, Global::MergeDelay, true);
}

void MatchAssistant::TakeLandingCheck(LandingBatch& batch, Lease<BlockObject> block, float delay,
                                      bool isUpBlockCheckOn) {
  try {
    const Ref<SlotObject> origin = block->slot;
    const Vec2i pos = origin->index;
    delayMatchSlot.insert(pos);
    batch.checks.push_back({.block = std::move(block),
                            .origin = origin,
                            .pos = pos,
                            .delay = delay,
                            .isUpBlockCheckOn = isUpBlockCheckOn,
                            .seconds = delay,
                            .since = Time::Frame()});
  } catch (...) {
    LogCurrentException("routine");
    return;
  }
#ifndef NDEBUG
  auto trace = std::make_shared<LandingTrace>(LandingTrace{.delay = delay});
  batch.checks.back().trace = trace;
  InGameManager::Instance().StartRoutine(ShadowLandingCheck(std::move(trace)));
#endif
}

MatchAssistant::LandingNext MatchAssistant::StepLandingCheck(const LandingCheck& check) {
  // A match may ask for more checks, which moves the list that holds this one: all that is read after it is here.
  BlockObject* const block = check.block;
  SlotObject* const origin = check.origin;
  const Vec2i pos = check.pos;
  switch (check.step) {
    case LandingCheck::Step::First:
      if (!block || !block->IsMatchableWhenEndDrop(check.isUpBlockCheckOn)) return LandingNext::WaitSeconds;
      MatchIfStillThere(*this, block, origin);
      delayMatchSlot.erase(pos);
      return LandingNext::Over;
    case LandingCheck::Step::Second:
      // A piece of another colour, such as one that hangs in a rope, would not find this one's match.
      if (!delayMatchSlot.contains(pos + Vec2i(0, 1)) || !block || !IsUnderEqualPiece(*block)) {
        MatchIfStillThere(*this, block, origin);
        delayMatchSlot.erase(pos);
        return LandingNext::Over;
      }
      delayMatchSlot.erase(pos);
      break;
    case LandingCheck::Step::Above: break;
  }
  // The piece above may be swapped or hit before its turn, and the run beneath it would then stand for good.
  if (delayMatchSlot.AnyAbove(pos)) return LandingNext::WaitFrame;
  if (block && block->State() == BlockState::Normal && !delayMatchSlot.contains(pos))
    MatchIfStillThere(*this, block, origin);
  return LandingNext::Over;
}

Routine MatchAssistant::RunLandingChecks(Lease<BlockObject> block, float delay, bool isUpBlockCheckOn) {
  // Most batches are short-lived: their lists are kept for the next ones.
  static thread_local std::vector<std::vector<LandingCheck>> spareLists;
  LandingBatch batch{.delay = delay, .isStepping = true};
  if (!spareLists.empty()) {
    batch.checks = std::move(spareLists.back());
    spareLists.pop_back();
  }
  openBatch = &batch;
  TakeLandingCheck(batch, std::move(block), delay, isUpBlockCheckOn);
  const Lifetime alive(this);
  while (!batch.checks.empty()) {
    batch.isStepping = false;
    batch.waitSince = Time::Frame();
    // While every check waits the same seconds from the same frame on, the scheduler counts them down as one.
    if (batch.isTogether)
      co_await Seconds(batch.delay);
    else
      co_await NextFrame();
    batch.isStepping = true;
    const std::int64_t frame = Time::Frame();
    const float delta = Time::Delta();
    const bool wasTogether = batch.isTogether;
    // Where there is no board, there is nothing to fetch, and none is made.
    const BoardManager* board = BoardManager::Find();
    // By index: a check that matches may ask for more, which join this batch when nothing else started meanwhile.
    for (size_t i = 0; i < batch.checks.size(); ++i) {
      if (board) FetchLandingsAhead(*board, batch.checks, i);
      LandingCheck& due = batch.checks[i];
      if (due.isOver || due.since >= frame) continue;
      // As the scheduler counts a wait of seconds down.
      if (!wasTogether && !due.waitsFrame && (due.seconds -= delta) > kRoundingSeconds) continue;
      LandingNext next = LandingNext::Over;
      try {
        next = StepLandingCheck(due);
      } catch (...) {
        LogCurrentException("routine");
      }
      // Separate routines would not have run again once stopped, nor once this was gone.
      if (!alive.IsAlive()) co_return;
      if (!batch.routine.IsRunning()) {
#ifndef NDEBUG
        landingSteps.clear();
#endif
        co_return;
      }
      LandingCheck& stepped = batch.checks[i];
      stepped.isOver = next == LandingNext::Over;
      stepped.waitsFrame = next == LandingNext::WaitFrame;
      if (next == LandingNext::WaitSeconds) stepped.step = LandingCheck::Step::Second;
      if (next == LandingNext::WaitFrame) stepped.step = LandingCheck::Step::Above;
      stepped.seconds = stepped.delay;
      stepped.since = frame;
#ifndef NDEBUG
      stepped.trace->steps++;
      stepped.trace->lastStep = frame;
      stepped.trace->waitsFrame = stepped.waitsFrame;
      stepped.trace->isOver = stepped.isOver;
      landingSteps.emplace_back(frame, stepped.trace.get());
#endif
    }
    std::erase_if(batch.checks, [](const LandingCheck& check) { return check.isOver; });
    batch.isTogether = std::ranges::all_of(batch.checks, [&](const LandingCheck& check) {
      return check.since == frame && !check.waitsFrame && check.delay == batch.delay;
    });
  }
  if (openBatch == &batch) openBatch = nullptr;
  if (spareLists.size() < kSpareLists) spareLists.push_back(std::move(batch.checks));
}

#ifndef NDEBUG
Routine MatchAssistant::ShadowLandingCheck(std::shared_ptr<LandingTrace> trace) {
  for (int wake = 1;; ++wake) {
    if (trace->waitsFrame)
      co_await NextFrame();
    else
      co_await Seconds(trace->delay);
    // What is left from an earlier frame was run by a batch that was stopped before the routines beside it woke.
    while (!landingSteps.empty() && landingSteps.front().first < Time::Frame()) landingSteps.pop_front();
    if (trace->steps != wake || trace->lastStep != Time::Frame() || landingSteps.empty() ||
        landingSteps.front().second != trace.get()) {
      fmt::print(stderr,
                 "a landing's match check ran its step {} in frame {}, where a routine of its own was due in "
                 "frame {} with step {}{}\n",
                 trace->steps, trace->lastStep, Time::Frame(), wake,
                 landingSteps.empty() || landingSteps.front().second == trace.get() ? "" : " and in another turn");
      std::abort();
    }
    landingSteps.pop_front();
    if (trace->isOver) co_return;
  }
}
#endif

}  // namespace Pebblegrid
