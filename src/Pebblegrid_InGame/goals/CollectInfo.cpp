/*
 * Builds reports of collected pieces, with the key either read from the piece at once or handed in
 * by the caller.
 */
#include "Pebblegrid_InGame/goals/CollectInfo.h"

#include "Pebblegrid_InGame/board/Block.h"

namespace Pebblegrid {

CollectInfo::CollectInfo(BlockPtr block, Vec3 startPos, CollectType type, Vec3 endPivot)
    : CollectInfo(std::move(block), startPos, Vec3(1), type, endPivot) {}

// The piece must not be null: its key is read through the member `block`, declared before
// `blockKey` and so already filled, as `piece` is moved from by then.
CollectInfo::CollectInfo(BlockPtr piece, Vec3 startPos, Vec3 size, CollectType type, Vec3 endPivot)
    : block(std::move(piece)), blockKey(*block), startPos(startPos), EndPivot(endPivot), size(size), type(type) {}

// Never looks into the piece, so null will do.
CollectInfo::CollectInfo(BlockPtr piece, BlockKey key, Vec3 startPos)
    : block(std::move(piece)),
      blockKey(std::move(key)),
      startPos(startPos),
      EndPivot{},
      size(1),
      type(CollectType::Bezier) {}

}  // namespace Pebblegrid
