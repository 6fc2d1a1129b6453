#include "Pebblegrid_InGame/specials/AreaBreaker.h"

#include <cstdlib>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/CarriedFloor.h"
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

}  // namespace

REGISTER_COMPONENT(AreaBreaker);

void AreaBreaker::WorkOutPlacesAhead(BoardManager& board) {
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
  Activate::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

Routine AreaBreaker::ActivateCoroutine() {
  if (!OpenAtOnce()) co_await WaitCreateDelay();
  // The id and the floor are taken before the delay, as they always were; the rest of the request is made where it is
  // used. A colour special sets off hundreds of these in one frame, and each keeps its frame for a second: one that
  // holds the whole request across its waits reads two more cold lines at every step.
  const bool takesOwnFloor = spreadBlockKey.id.empty() && CarriedFloor::CanLeave(*slot);
  int id = CrushInfo::NextId();
  if (crushId != 0) id = crushId;
  // Held to the end, as the request was: the crushes' source is shared by the blasts of one action while any holds it.
  Held held{.spreadBlock = takesOwnFloor ? slot->AnySpreadBlock() : spreadBlockKey.GetNewBlock()};
  if (effectDelay > 0) co_await Pause::For(effectDelay);
  CrushNow(id, held);
  co_await Pause::For(despawnDelay);
  OnDespawn();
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
