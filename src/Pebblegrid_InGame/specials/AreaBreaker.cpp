#include "Pebblegrid_InGame/specials/AreaBreaker.h"

#include <cstdlib>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/StepList.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/CarriedFloor.h"
#include "Platform/core/Enlisted.h"
#include "Platform/core/Log.h"
#include "Platform/core/Task.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kCrushedKeepsCellSeconds = 0.04f;
/// A blast of this area shakes the camera as hard as it can be shaken.
constexpr float kFullShakeCells = 81;
/// For a single row or column, which has no area.
constexpr float kLineShakePower = 0.5f;

/// The parameter last read, and its crush id: the bombs that a colour special sets off, hundreds in one frame, share
/// theirs.
struct ReadParameter {
  std::string parameter;
  int crushId = 0;
};
thread_local ReadParameter lastRead;

/// The piece last made as the source of the crushes of blasts that share an id. The blasts of one action name one kind
/// as their source, and a kind that keeps the plain `Initialize` makes its pieces alike and without a draw from the
/// board's random source, so that one piece can stand for them all: the crushes only read it.
struct SharedSource {
  int crushId = 0;
  BlockKey key;
  std::weak_ptr<Block> piece;
};
thread_local SharedSource lastSource;

BlockPtr CrushSource(int crushId, const BlockKey& key) {
  if (crushId == 0) return key.GetNewBlock();
  if (lastSource.crushId == crushId && lastSource.key == key)
    if (BlockPtr piece = lastSource.piece.lock()) return piece;
  BlockPtr piece = key.GetNewBlock();
  if (const BlockKind* kind = BlockDataFactory::FindKind(key.id); piece && !kind->overridesInitialize)
    lastSource = {.crushId = crushId, .key = key, .piece = piece};
  return piece;
}

RangeInt Offsets(Vec2i range) { return {.start = range.x, .length = range.y - range.x}; }

/// The areas that blasts have crushed, whose pieces' world places are still to be worked out. The pieces of a blast
/// hide together some frames later, and each then reads its world place for its burst and its goal flight; a colour
/// special's hundreds of blasts make that one of the heaviest frames. The places are worked out instead in the late
/// passes of the frames in between, which have little else to do. A place worked out early is the same place: whatever
/// moves a piece or its cell afterwards marks the place to be worked out again.
struct PlacesAhead {
  struct Area {
    Vec2i pivot;
    RangeInt xRange;
    RangeInt yRange;
    /// The frame it was noted in: its places are worked out in a later one.
    std::int64_t frame;
  };
  /// At most this many areas a frame, so that no frame in between becomes a heavy one.
  static constexpr size_t kAreasAFrame = 128;
  /// Beyond this many waiting, a blast's places are left to be worked out when they are read.
  static constexpr size_t kMostWaiting = 4096;

  std::vector<Area> areas;
  /// The first area not yet worked out.
  size_t next = 0;
};
thread_local PlacesAhead placesAhead;

void NotePlacesAhead(Vec2i pivot, RangeInt xRange, RangeInt yRange) {
  PlacesAhead& ahead = placesAhead;
  if (ahead.next == ahead.areas.size()) {
    ahead.areas.clear();
    ahead.next = 0;
  }
  if (ahead.areas.size() >= PlacesAhead::kMostWaiting) return;
  ahead.areas.push_back({.pivot = pivot, .xRange = xRange, .yRange = yRange, .frame = Time::Frame()});
}

/// The areas of blasts that wait before they crush, whose pieces are fetched in the late pass of a frame shortly
/// before the one they crush in. The bombs of a colour special wait some frames before their blasts crush their areas
/// together, and each blast's first reads (its cells' stacks, their top pieces' objects, nodes and rules) come from
/// memory that has long gone cold, one chain of them a cell, in one of the heaviest frames of all. Fetched a frame or
/// two before, in a frame with less to do, they are still at hand then. Nothing is read beyond the cells' stacks and
/// the objects that they hold, and nothing changes.
struct AreasToFetch {
  /// At most this many areas a frame.
  static constexpr size_t kAreasAFrame = 256;

  /// In the order noted; each area's frame is the one whose late pass fetches it.
  std::vector<PlacesAhead::Area> areas;
  /// The first area not yet fetched.
  size_t next = 0;
  /// Of this late pass: the cells taken, by their index among the board's records (areas overlap), and those cells
  /// and their top pieces, in the order taken.
  std::vector<std::uint64_t> taken;
  std::vector<const SlotObject*> cells;
  std::vector<const BlockObject*> pieces;
};
thread_local AreasToFetch areasToFetch;

/// For a blast that crushes after `delay`: the frames of so short a wait are all heavy ones.
void NoteAreaToFetch(Vec2i pivot, RangeInt xRange, RangeInt yRange, float delay) {
  constexpr std::int64_t kFewestFrames = 3;
  AreasToFetch& ahead = areasToFetch;
  if (ahead.next == ahead.areas.size()) {
    ahead.areas.clear();
    ahead.next = 0;
  }
  const float step = Time::Delta();
  if (step <= 0 || delay < static_cast<float>(kFewestFrames) * step) return;
  if (ahead.areas.size() >= PlacesAhead::kMostWaiting) return;
  // It crushes `frames` or one more frames from now, as the rest of its wait runs out: fetched one frame before the
  // sooner of the two.
  const auto frames = static_cast<std::int64_t>(delay / step);
  ahead.areas.push_back({.pivot = pivot, .xRange = xRange, .yRange = yRange, .frame = Time::Frame() + frames - 1});
}

/// Fetches the areas due in this frame's late pass (`AreasToFetch`): first every cell's stack, then the stacks' top
/// objects, then their nodes and rules, each pass reading what the one before fetched, so that the fetches of all the
/// cells overlap instead of each cell's chain waiting for the last one's.
void FetchAreasAhead(const BoardManager& board) {
  AreasToFetch& ahead = areasToFetch;
  const std::int64_t frame = Time::Frame();
  if (ahead.next == ahead.areas.size() || ahead.areas[ahead.next].frame > frame) return;
  constexpr std::ptrdiff_t kLine = 64;
  const auto fetch = [](const void* from, std::ptrdiff_t bytes) {
    const auto* start = static_cast<const char*>(from);
    for (std::ptrdiff_t at = 0; at < bytes; at += kLine) __builtin_prefetch(start + at);
    __builtin_prefetch(start + bytes - 1);
  };
  const Vec2i size = board.cellsInPlace.Size();
  ahead.taken.assign((static_cast<size_t>(size.x) * static_cast<size_t>(size.y) + 63) / 64, 0);
  ahead.cells.clear();
  ahead.pieces.clear();
  for (size_t count = 0;
       count < AreasToFetch::kAreasAFrame && ahead.next < ahead.areas.size() && ahead.areas[ahead.next].frame <= frame;
       ++count, ++ahead.next) {
    const PlacesAhead::Area& area = ahead.areas[ahead.next];
    board.VisitPlaces(area.pivot, area.xRange, area.yRange, [&](const CellInPlace& place, Vec2i at) {
      const size_t index = static_cast<size_t>(at.x) * static_cast<size_t>(size.y) + static_cast<size_t>(at.y);
      std::uint64_t& word = ahead.taken[index / 64];
      const std::uint64_t bit = std::uint64_t{1} << (index % 64);
      if (word & bit) return;
      word |= bit;
      ahead.cells.push_back(place.cell);
      fetch(&place.cell->Blocks, sizeof(BlockStack));
    });
  }
  for (const SlotObject* cell : ahead.cells)
    if (const BlockObject* top = cell->Blocks.Top()) {
      ahead.pieces.push_back(top);
      // Its count of uses, anchor and rules.
      fetch(top, 2 * kLine);
    }
  for (const BlockObject* piece : ahead.pieces) {
    fetch(&piece->GetNode(), kLine);
    // From the count of their owners just before them to their colour.
    if (const Block* rules = piece->info.get())
      fetch(reinterpret_cast<const char*>(rules) - 2 * static_cast<std::ptrdiff_t>(sizeof(void*)), 0x90);
  }
}

struct BlastList;

#ifndef NDEBUG
thread_local StepOrder listedBlastOrder;
#endif

/// A blast that a list of blasts runs: a strand with no frame of its own, listed among the blast's routines, so that
/// whatever stops those (its switch-off, its return to the pool, its destruction) stops it.
struct ListedBlast final : detail::BareStrand {
  explicit ListedBlast(AreaBreaker& blast) : blast(&blast) {}
  ~ListedBlast() override;

  /// Valid while the strand goes: the blast's end or destruction stops it first.
  AreaBreaker* blast;
  AreaBreaker::Steps steps;
#ifndef NDEBUG
  std::shared_ptr<StepTrace> trace = std::make_shared<StepTrace>();
#endif
  /// Its place in its list, until the list lets go of it.
  std::uint32_t turn = 0;
  BlastList* list = nullptr;
};

/// Blasts that routines of their own would have run side by side: the bombs that a colour special sets off, hundreds
/// in one frame. Only the list made last takes more blasts, and only while nothing else has been started since its
/// last one (`StrandsEnlisted`), so no blast runs before anything that its routine would have run after.
struct BlastList : StepList<BlastList, ListedBlast> {
  ~BlastList();

  /// Runs a blast on to its next wait, and notes that wait or lets the blast go where it ends.
  void Advance(ListedBlast& blast);
  /// What a blast found stopped at its turn holds goes now.
  void LetGoOver(ListedBlast& blast) { blast.steps.held = {}; }
  /// A colour special's blasts step by the hundred in one frame, each gone cold since it was listed, and each crush's
  /// first reads (the listed blast, then the blast, then the records of its area's cells) wait for memory in turn.
  /// Fetching them a few turns ahead lets those waits overlap, each once the one it is read from has come in.
  void LookAhead(std::size_t turn);

  /// Of its blasts. Blasts that wait alike are waited for as one; one that waits otherwise would keep the list's strand
  /// waking every frame.
  float effectDelay = 0;
  float despawnDelay = 0;
};

thread_local BlastList* openList = nullptr;
/// What `StrandsEnlisted` was when the open list took its last blast.
thread_local std::uint64_t openMark = 0;
/// What it was right after the last blast that started a routine of its own, if its first step started nothing else.
thread_local std::uint64_t loneMark = 0;

ListedBlast::~ListedBlast() {
  if (list) list->Drop(*this);
}

BlastList::~BlastList() {
  if (openList == this) openList = nullptr;
}

void BlastList::Advance(ListedBlast& blast) {
  std::optional<float> next;
  try {
    next = blast.blast->Step(blast.steps);
  } catch (const TaskCancelled&) {
    // What it waited for has gone with its owner, which is no fault: it ends, as a routine does.
  } catch (...) {
    LogCurrentException("routine");
  }
#ifndef NDEBUG
  blast.trace->Note(listedBlastOrder, !next, false, next.value_or(0), blast.IsOver());
#endif
  if (!Settle(blast, next)) return;
  // Over, or stopped on the way to its wait, where a stopped routine ends too. What it holds goes now, where the
  // routine's frame let go of it at the frame's sweep, and nothing can tell: its floor is its own or its cell's, and
  // the source that the blasts of its id share, once none of them holds it, is made again alike for a later one of
  // them in this frame (`CrushSource`).
  blast.steps.held = {};
}

void BlastList::LookAhead(std::size_t turn) {
  constexpr std::size_t kListedAhead = 8;
  constexpr std::size_t kBlastAhead = 4;
  constexpr std::size_t kRecordsAhead = 2;
  constexpr std::uintptr_t kLine = 64;
  const auto fetch = [](const void* from, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(from);
    for (std::uintptr_t line = start & ~(kLine - 1); line < start + bytes; line += kLine)
      __builtin_prefetch(reinterpret_cast<const void*>(line));
  };
  // A blast that has been stopped may have gone; its listed strand stays until the list lets go of it.
  const auto going = [this](std::size_t at) -> const ListedBlast* {
    const ListedBlast* listed = at < turns.size() ? turns[at].listed : nullptr;
    return listed && !listed->IsOver() ? listed : nullptr;
  };
  if (turn + kListedAhead < turns.size())
    if (const ListedBlast* listed = turns[turn + kListedAhead].listed) fetch(listed, sizeof(ListedBlast));
  // Of the blast, what its crush reads: the source's key, the list of pieces it notes, and its own fields.
  if (const ListedBlast* listed = going(turn + kBlastAhead)) {
    const AreaBreaker& blast = *listed->blast;
    fetch(&blast.crushBlockKey, sizeof(blast.crushBlockKey));
    fetch(&blast.expectCrushList, sizeof(blast.expectCrushList));
    fetch(&blast.xRange, static_cast<std::size_t>(reinterpret_cast<const char*>(&blast.despawnDelay + 1) -
                                                  reinterpret_cast<const char*>(&blast.xRange)));
  }
  // The records of the area's cells, a column at a time as the crush reads them, for a blast that crushes next.
  const ListedBlast* listed = going(turn + kRecordsAhead);
  if (!listed || listed->steps.stage != AreaBreaker::Stage::Crush) return;
  // A hint changes nothing: where there is no board, there is none to fetch from, and none is made.
  const BoardManager* board = BoardManager::Find();
  if (!board) return;
  const AreaBreaker& blast = *listed->blast;
  const Grid<CellInPlace>& places = board->cellsInPlace;
  const Vec2i size = places.Size();
  const int xFirst = std::max(blast.pivot.x + blast.xRange.x, 0);
  const int xLast = std::min(blast.pivot.x + blast.xRange.y, size.x - 1);
  const int yFirst = std::max(blast.pivot.y + blast.yRange.x, 0);
  const int yLast = std::min(blast.pivot.y + blast.yRange.y, size.y - 1);
  if (yFirst > yLast) return;
  for (int x = xFirst; x <= xLast; ++x)
    fetch(&places[Vec2i(x, yFirst)], sizeof(CellInPlace) * static_cast<std::size_t>(yLast - yFirst + 1));
}

/// The strand of a list of blasts, started where the routine of its first blast would have been started.
Task<> RunBlastList() {
  BlastList list;
  openList = &list;
  co_await Pause{};
  for (bool isCountedDown = false;; isCountedDown = list.isWaitingAsOne) {
    list.isWaitingAsOne = false;
    list.RunDue(isCountedDown);
    if (list.held == 0) break;
    // Where every blast waits as long from here on, the scheduler counts that down once, as it would have for each of
    // their routines; otherwise each is counted down in the walk of every frame.
    if (const std::optional<double> seconds = list.CommonWait()) {
      list.isWaitingAsOne = true;
      co_await Wait{.kind = Wait::Kind::Seconds, .seconds = *seconds};
    } else {
      co_await Pause{};
    }
  }
  // Its frame goes at the frame's sweep; no blast may join it meanwhile.
  if (openList == &list) openList = nullptr;
}

}  // namespace

REGISTER_COMPONENT(AreaBreaker);

void AreaBreaker::WorkOutPlacesAhead(BoardManager& board) {
  FetchAreasAhead(board);
  PlacesAhead& ahead = placesAhead;
  // Each frame's areas wait for a later one. Told apart by their own frame, not by where the last frame's began: the
  // frames count from the start again when the game starts afresh.
  const std::int64_t frame = Time::Frame();
  for (size_t worked = 0;
       worked < PlacesAhead::kAreasAFrame && ahead.next < ahead.areas.size() && ahead.areas[ahead.next].frame != frame;
       ++worked, ++ahead.next) {
    const PlacesAhead::Area& area = ahead.areas[ahead.next];
    board.VisitArea(area.pivot, area.xRange, area.yRange, [](SlotObject& cell, CellTop&) {
      if (const BlockObject* top = cell.Blocks.Top()) static_cast<void>(top->GetNode().Position());
    });
  }
}

void AreaBreaker::ForgetPlacesAhead() {
  areasToFetch.areas.clear();
  areasToFetch.next = 0;
  placesAhead.areas.clear();
  placesAhead.next = 0;
}

void AreaBreaker::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                             const std::string& spreadBlockKeyID) {
  if (parameter != lastRead.parameter)
    lastRead = {.parameter = parameter, .crushId = Text::ParseInt(parameter).value_or(0)};
  crushId = lastRead.crushId;
  // A cell keeps its position for as long as its board stands, and the blast stands under its cell.
  pivot = cell ? cell->index : Vec2i(0, 0);
  Enter(cell, delay, spreadBlockKeyID);
  // A blast that waits before it opens keeps a routine of its own, as do those that come alone (a bomb that is
  // matched or swapped): a list of blasts would cost a strand of its own besides. The one that follows such a blast,
  // with nothing else started between them, opens a list.
  const std::uint64_t started = StrandsEnlisted();
  const bool joins = openList && !openList->isWaitingAsOne && started == openMark &&
                     openList->effectDelay == effectDelay && openList->despawnDelay == despawnDelay;
  if (createDelay > 0 || (!joins && started != loneMark)) {
    StartRoutine(ActivateCoroutine());
    if (StrandsEnlisted() == started + 1) loneMark = started + 1;
    return;
  }
  const detail::StrandPtr<ListedBlast> blast(new ListedBlast(*this));
  // Listed before its first step, which may already stop it.
  if (!ListRoutine(blast).IsRunning()) return;
  if (!joins) {
    RunBlastList();
    openList->effectDelay = effectDelay;
    openList->despawnDelay = despawnDelay;
  }
  openList->Join(*blast);
  openMark = StrandsEnlisted();
  openList->Advance(*blast);
#ifndef NDEBUG
  if (blast->list) {
    // Nothing that the step started may be overlooked by the next blast: the list stays open only if it was before.
    const bool wasOpen = StrandsEnlisted() == openMark;
    StartRoutine(ShadowSteps(blast->trace, listedBlastOrder, "blast"));
    if (wasOpen) openMark = StrandsEnlisted();
  }
#endif
}

Routine AreaBreaker::ActivateCoroutine() {
  if (!OpenAtOnce()) co_await WaitCreateDelay();
  Steps steps{.stage = Stage::Take};
  while (const std::optional<float> wait = Step(steps)) co_await Pause::For(*wait);
}

std::optional<float> AreaBreaker::Step(Steps& steps) {
  switch (steps.stage) {
    case Stage::Open:
      // Listed blasts have no creation delay: they open at once.
      OpenAtOnce();
      [[fallthrough]];
    case Stage::Take: {
      // The id and the floor are taken before the delay, as they always were; the rest of the request is made where
      // it is used. A colour special sets off hundreds of these in one frame, and each keeps what it holds for a
      // second: one that held the whole request across its waits would read two more cold lines at every step.
      const bool takesOwnFloor = spreadBlockKey.id.empty() && CarriedFloor::CanLeave(*slot);
      steps.id = CrushInfo::NextId();
      if (crushId != 0) steps.id = crushId;
      // Held to the end, as the request was: the crushes' source is shared by the blasts of one action while any
      // holds it.
      steps.held = {.spreadBlock = takesOwnFloor ? slot->AnySpreadBlock() : spreadBlockKey.GetNewBlock()};
      steps.stage = Stage::Crush;
      if (effectDelay > 0) {
        NoteAreaToFetch(pivot, Offsets(xRange), Offsets(yRange), effectDelay);
        return effectDelay;
      }
      [[fallthrough]];
    }
    case Stage::Crush:
      CrushNow(steps.id, steps.held);
      steps.stage = Stage::Despawn;
      return despawnDelay;
    case Stage::Despawn: break;
  }
  // Its cell is let go of at its end rather than where its next use takes another: a colour special's bombs take
  // hundreds of blasts from the pool in one frame, and each old cell's handle would be cold there. Nothing of its
  // despawn reads it.
  slot = nullptr;
  OnDespawn();
  return std::nullopt;
}

void AreaBreaker::CrushNow(int id, Held& held) {
#ifndef NDEBUG
  if (pivot != slot->index) {
    fmt::print(stderr, "a blast noted its cell at {}x{}, which now stands at {}x{}\n", pivot.x, pivot.y, slot->index.x,
               slot->index.y);
    std::abort();
  }
#endif
  // The crushes' source is read by the crushes alone: made when they start, it is not made for hundreds of bombs in
  // the frame that a colour special sets them off, and the blasts of one action share it.
  held.source = CrushSource(crushId, crushBlockKey);
  CrushInfo info{.id = id,
                 .origin = pivot,
                 .xRange = xRange,
                 .yRange = yRange,
                 .block = std::move(held.source),
                 .spreadBlock = std::move(held.spreadBlock),
                 .despawnDelay = kCrushedKeepsCellSeconds,
                 .specialCrush = true};

  BoardManager& board = BoardManager::Instance();
  if (!info.spreadBlock) board.AreaSpread(pivot, xRange, yRange);
  CrushArea(pivot, Offsets(xRange), Offsets(yRange), info);
  InGameManager::Instance().CameraShake(ShakePower());
  NotePlacesAhead(pivot, Offsets(xRange), Offsets(yRange));
  held.source = std::move(info.block);
  held.spreadBlock = std::move(info.spreadBlock);
}

float AreaBreaker::ShakePower() const {
  const int area = Offsets(xRange).length * Offsets(yRange).length;
  return area == 0 ? kLineShakePower : static_cast<float>(area) / kFullShakeCells;
}

}  // namespace Pebblegrid
