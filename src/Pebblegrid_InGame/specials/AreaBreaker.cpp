#include "Pebblegrid_InGame/specials/AreaBreaker.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/CarriedFloor.h"
#include "Platform/core/Text.h"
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

}  // namespace

REGISTER_COMPONENT(AreaBreaker);

void AreaBreaker::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                             const std::string& spreadBlockKeyID) {
  if (parameter != lastRead.parameter)
    lastRead = {.parameter = parameter, .crushId = Text::ParseInt(parameter).value_or(0)};
  crushId = lastRead.crushId;
  Activate::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

Routine AreaBreaker::ActivateCoroutine() {
  if (!OpenAtOnce()) co_await WaitCreateDelay();
  const bool takesOwnFloor = spreadBlockKey.id.empty() && CarriedFloor::CanLeave(*slot);
  CrushInfo info{.origin = slot->index,
                 .xRange = xRange,
                 .yRange = yRange,
                 .spreadBlock = takesOwnFloor ? slot->AnySpreadBlock() : spreadBlockKey.GetNewBlock(),
                 .despawnDelay = kCrushedKeepsCellSeconds,
                 .specialCrush = true};
  if (crushId != 0) info.id = crushId;
  if (effectDelay > 0) co_await Seconds(effectDelay);
  // The crushes' source is read by the crushes alone: made when they start, it is not made for hundreds of bombs in
  // the frame that a colour special sets them off, and the blasts of one action share it.
  info.block = CrushSource(crushId, crushBlockKey);

  BoardManager& board = BoardManager::Instance();
  if (!info.spreadBlock) board.AreaSpread(slot->index, xRange, yRange);
  CrushArea(slot->index, Offsets(xRange), Offsets(yRange), info);
  InGameManager::Instance().CameraShake(ShakePower());
  co_await Seconds(despawnDelay);
  OnDespawn();
}

float AreaBreaker::ShakePower() const {
  const int area = Offsets(xRange).length * Offsets(yRange).length;
  return area == 0 ? kLineShakePower : static_cast<float>(area) / kFullShakeCells;
}

}  // namespace Pebblegrid
