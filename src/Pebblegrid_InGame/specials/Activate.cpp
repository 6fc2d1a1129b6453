#include "Pebblegrid_InGame/specials/Activate.h"

#include <cstdlib>

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/audio/Audio.h"

namespace Pebblegrid {
namespace {

/// Whether the cell's pieces are one that covers the cell alone, as `seen` says once it is read anew for a board whose
/// pieces have changed since. Otherwise `seen.piece` tells an empty cell from one of several pieces.
bool HoldsLonePiece(const SlotObject& cell, CellTop& seen) {
  const std::uint64_t now = BlockStack::Changes();
  if (seen.readAt != now) {
    seen.readAt = now;
    BlockObject* top = cell.Blocks.Top();
    // Alone in its cell when the stack holds no other piece: asked of the stack in place, without listing its pieces.
    const bool isLone = top && top->info->ShapeCount() == 1 &&
                        !cell.Blocks.Find([top](const BlockObject& piece) { return &piece != top; });
    seen.piece = top;
    seen.noted = isLone ? top : nullptr;
    seen.rules = isLone ? top->info.get() : nullptr;
  }
  return seen.rules != nullptr;
}

#ifndef NDEBUG
/// Stops where the record of a cell with a lone piece answers otherwise than the cell itself.
void CheckLonePiece(const SlotObject& cell, const CellTop& seen) {
  BlockObject* top = cell.Blocks.Top();
  const bool isSame =
      top == seen.piece.Get() && Lease<BlockObject>(top).Get() == seen.noted.Get() &&
      (!top || (top->info.get() == seen.rules && top->info->ShapeCount() == 1 && cell.Blocks.Exists().size() == 1 &&
                cell.HitPiece() == (top->info->level > 0 ? top : nullptr)));
  if (isSame) return;
  fmt::print(stderr, "the record of the cell at {}x{} is not what the cell holds\n", cell.index.x, cell.index.y);
  std::abort();
}
#endif

/// `BoardManager::VisitArea`'s walk, in its order, a column at a time: the records of a column's cells lie side by
/// side, bottom up, as the board's grids are laid out and walked, so each cell is the next record and not a look-up
/// with its bounds checked. The bombs of a colour special visit thousands of cells in one frame.
template <class Visit>
void VisitAreaByColumns(const BoardManager& board, Vec2i pos, const RangeInt& xRange, const RangeInt& yRange,
                        Visit&& visit) {
  Grid<CellInPlace>& places = board.cellsInPlace;
  const Vec2i size = places.Size();
#ifndef NDEBUG
  if (size != board.slots.Size()) {
    fmt::print(stderr, "the board's records of its cells are {}x{} for {}x{} cells\n", size.x, size.y,
               board.slots.Size().x, board.slots.Size().y);
    std::abort();
  }
#endif
  const int xFirst = std::max(pos.x + xRange.start, 0);
  const int xLast = std::min(pos.x + xRange.start + xRange.length, size.x - 1);
  const int yFirst = std::max(pos.y + yRange.start, 0);
  const int yLast = std::min(pos.y + yRange.start + yRange.length, size.y - 1);
  if (yFirst > yLast) return;
  for (int x = xFirst; x <= xLast; ++x) {
    CellInPlace* place = &places[Vec2i(x, yFirst)];
    CellInPlace* const end = place + (yLast - yFirst + 1);
#ifndef NDEBUG
    if (end - 1 != &places[Vec2i(x, yLast)]) {
      fmt::print(stderr, "the records of the column {} do not lie side by side\n", x);
      std::abort();
    }
#endif
    for (int y = yFirst; place != end; ++place, ++y) {
#ifndef NDEBUG
      board.CheckCellInPlace({x, y});
#endif
      if (place->cell) visit(*place->cell, place->top);
    }
  }
}

}  // namespace

bool ExpectedCrushes::insert(Lease<BlockObject> piece) {
  if (contains(piece)) return false;
  members.push_back(std::move(piece));
  return true;
}

void ExpectedCrushes::InsertNew(Lease<BlockObject> piece) {
#ifndef NDEBUG
  if (contains(piece)) {
    fmt::print(stderr, "a piece at {}x{} is noted twice as about to be crushed\n", piece->slot->index.x,
               piece->slot->index.y);
    std::abort();
  }
#endif
  members.push_back(std::move(piece));
}

bool ExpectedCrushes::contains(const Lease<BlockObject>& piece) const {
  return std::ranges::find(members, piece.Get(), &Lease<BlockObject>::Get) != members.end();
}

std::string Activate::SpreadKeyOf(const BlockPtr& floor) { return floor ? floor->BlockID() : std::string(); }

void Activate::Initialize(SlotObject* cell, const std::string&, float delay, const std::string& spreadBlockKeyID) {
  Enter(cell, delay, spreadBlockKeyID);
  StartRoutine(ActivateCoroutine());
}

void Activate::Enter(SlotObject* cell, float delay, const std::string& spreadBlockKeyID) {
  slot = cell;
  createDelay = delay;
  // Its last use may have ended with the board rather than with its despawn, which lets go of these.
  expectCrushList.clear();
  heldCells.clear();
  PlayCreateSound();
  spreadBlockKey.id = spreadBlockKeyID;
  BoardManager::Instance().workingActivates.insert(this);
}

void Activate::OnDespawn() {
  ReleaseCells();
  BoardManager::Instance().workingActivates.erase(this);
  // Let go of now, where nothing looks at them any more, and not at its next use: a colour special's bombs take
  // hundreds of blasts from the pool in one frame, each of which would let go there of the dozen or more cold pieces
  // that its last use crushed.
  expectCrushList.clear();
  // As an effect's, the parts wait hidden for the next use, which shows them once its delay is over.
  for (const Ref<Node>& part : activeList)
    if (part) part->SetActive(false);
  ObjectGenerator::Instance().UnActiveObject(GetNode(), ObjectGenerator::Parking::NextFrame);
}

void Activate::PlayCreateSound() const { Audio::PlaySound(createSoundId); }

bool Activate::IsLevelDecided() {
  const GameState state = InGameManager::Instance().state;
  return state != GameState::Play && state != GameState::Pause;
}

Routine Activate::WaitCreateDelay() {
  HideParts();
  if (createDelay > 0) co_await Seconds(createDelay);
  ShowParts(GetNode().Position());
}

bool Activate::OpenAtOnce() {
  if (createDelay > 0) return false;
  HideParts();
  // Taken into its cell a moment ago, it stands where the cell does: the cell's place is worked out already, its own
  // would be worked out for this alone, hundreds of times in the frame that a colour special sets off its bombs.
  const Node& node = GetNode();
  const bool standsOnCell = node.Parent() == &slot->GetNode() && node.LocalPosition() == Vec3(0);
  ShowParts(standsOnCell ? slot->GetNode().Position() : node.Position());
  return true;
}

void Activate::HideParts() {
  for (const Ref<Node>& part : activeList) part->SetActive(false);
}

void Activate::ShowParts(const Vec3& position) {
  for (const Ref<Node>& part : activeList) part->SetActive(true);
  if (blast) BoardManager::Instance().ShowBurst(*slot, blast, position);
}

void Activate::ExpectCrush(const SlotObject& cell) {
  if (BlockObject* top = cell.Blocks.Top()) expectCrushList.insert(top);
}

void Activate::ExpectCrushInArea(const SlotObject& cell) {
  BlockObject* top = cell.Blocks.Top();
  if (!top) return;
  if (top->info->ShapeCount() > 1)
    expectCrushList.insert(top);
  else
    expectCrushList.InsertNew(top);
}

void Activate::CrushArea(Vec2i pos, const RangeInt& xRange, const RangeInt& yRange, const CrushInfo& crush) {
  // Asked once: the visits call out of line, after which the request would be read again for every cell.
  const bool carriesFloor = crush.spreadBlock != nullptr;
  VisitAreaByColumns(BoardManager::Instance(), pos, xRange, yRange, [&](SlotObject& cell, CellTop& seen) {
    // A floor that the crush carries is laid before the hit, and may be what it hits.
    if (carriesFloor || !HoldsLonePiece(cell, seen)) {
      // An empty cell has nothing to note or hit, and the areas of a frame's blasts overlap: each is asked a dozen
      // times.
      if (!carriesFloor && !seen.piece) {
#ifndef NDEBUG
        CheckLonePiece(cell, seen);
#endif
        return;
      }
      ExpectCrushInArea(cell);
      cell.OnCrush(crush);
      return;
    }
#ifndef NDEBUG
    CheckLonePiece(cell, seen);
#endif
    if (!seen.piece) return;
    expectCrushList.InsertNew(seen.noted);
    if (seen.rules->level > 0) seen.rules->TakeHit(crush, cell);
  });
}

void Activate::HoldCell(SlotObject& cell) {
  cell.SetState(SlotObject::SlotState::Transform, true);
  heldCells.emplace_back(cell);
}

void Activate::ReleaseCell(SlotObject& cell) {
  const auto held = std::ranges::find(heldCells, &cell, &Ref<SlotObject>::Get);
  if (held == heldCells.end()) return;
  heldCells.erase(held);
  cell.SetState(SlotObject::SlotState::Normal, true);
}

void Activate::ReleaseCells() {
  for (SlotObject* cell : std::exchange(heldCells, {}))
    if (cell) cell->SetState(SlotObject::SlotState::Normal, true);
}

}  // namespace Pebblegrid
