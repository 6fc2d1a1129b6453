/*
 * Filters a list of pieces by comparing each one's surroundings with a table of shapes that lack a
 * single cell. Each candidate in turn serves as the origin of every shape, and a complete group is
 * struck from a shared working list. Partners must still be in that list, so a piece taken by one
 * group cannot complete a later one as a partner.
 */
#include "Pebblegrid_InGame/specials/ReadyShapes.h"

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"

namespace Pebblegrid {
namespace {

/// Offsets from one piece of the group.
struct Shape {
  /// The cell that the move would fill.
  Vec2i gap;
  // The cells that must hold pieces equal to the one at the origin. The piece that moves into the
  // gap may be one of these or the origin itself.
  std::vector<Vec2i> others;
};

// Take the first entry with the origin at (3, 3): the gap is (4, 3) and the partners are at (5,
// 3), (4, 2) and (5, 2). Moving the origin piece one step into the gap completes a two by two
// square.
const Shape normalBlockExceptionPatterns[] = {
    // Squares
    {{1, 0}, {{2, 0}, {1, -1}, {2, -1}}},
    {{1, 0}, {{2, 0}, {1, 1}, {2, 1}}},
    {{0, -1}, {{1, -1}, {0, -2}, {1, -2}}},
    {{0, -1}, {{1, 0}, {1, -1}, {0, -2}}},
    {{1, 0}, {{2, 0}, {0, -1}, {1, -1}}},
    {{1, -1}, {{1, 0}, {0, -1}, {2, -1}}},
    {{1, 0}, {{1, 1}, {0, -1}, {1, -1}}},
    {{1, -1}, {{1, 0}, {0, -1}, {1, -2}}},
    // Lines of four
    {{2, 0}, {{1, 0}, {2, 1}, {3, 0}}},
    {{2, 0}, {{1, 0}, {2, -1}, {3, 0}}},
    {{1, 0}, {{1, 1}, {2, 0}, {3, 0}}},
    {{1, 0}, {{1, -1}, {2, 0}, {3, 0}}},
    {{0, -1}, {{1, -1}, {0, -2}, {0, -3}}},
    {{0, -2}, {{0, -1}, {1, -2}, {0, -3}}},
    {{1, 0}, {{1, 1}, {1, -1}, {1, -2}}},
    {{1, 0}, {{1, 2}, {1, 1}, {1, -1}}},
    // Lines of five
    {{2, 0}, {{1, 0}, {2, 1}, {3, 0}, {4, 0}}},
    {{2, 0}, {{1, 0}, {2, -1}, {3, 0}, {4, 0}}},
    {{0, -2}, {{0, -1}, {1, -2}, {0, -3}, {0, -4}}},
    {{1, 0}, {{1, 2}, {1, 1}, {1, -1}, {1, -2}}},
    // Crossings
    {{2, 0}, {{1, 0}, {2, 1}, {2, 2}, {3, 0}}},
    {{2, 0}, {{1, 0}, {2, -1}, {2, -2}, {3, 0}}},
    {{1, 0}, {{1, 1}, {1, 2}, {2, 0}, {3, 0}}},
    {{1, 0}, {{1, -1}, {1, -2}, {2, 0}, {3, 0}}},
};

/// The piece and its partners in this shape, or nothing if any of them is not among `remaining`.
std::vector<BlockObject*> GroupOf(BlockObject* piece, const Shape& shape, const std::vector<BlockObject*>& remaining) {
  const BoardManager& board = BoardManager::Instance();
  const SlotObject* gap = board.GetSlot(piece->slot->index + shape.gap);
  if (!gap || !gap->IsSwapable()) return {};

  std::vector<BlockObject*> group{piece};
  for (const Vec2i& offset : shape.others) {
    const SlotObject* cell = board.GetSlot(piece->slot->index + offset);
    BlockObject* other = cell ? cell->Blocks[Layer::Block] : nullptr;
    if (!other || !other->info->IsEqualBlock(piece->info) || std::ranges::count(remaining, other) == 0) return {};
    group.push_back(other);
  }
  return group;
}

}  // namespace

std::vector<BlockObject*> WithoutReadyShapes(const std::vector<BlockObject*>& candidates) {
  // Erasing from a copy keeps the loop over `candidates` valid and the survivors in order. The
  // result is empty when every piece belongs to a group.
  std::vector<BlockObject*> remaining = candidates;
  for (BlockObject* piece : candidates)
    for (const Shape& shape : normalBlockExceptionPatterns)
      for (BlockObject* member : GroupOf(piece, shape, remaining)) std::erase(remaining, member);
  return remaining;
}

}  // namespace Pebblegrid
