#pragma once

#include <memory>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Platform/Prelude.h"

namespace Pebblegrid {

class Block;

/// The path of a collected piece's flight: dipping below its ends, or straight.
DESCRIBED_ENUM(CollectType, Bezier, Straight)

/// The report that one item was collected.
struct CollectInfo {
  CollectInfo(std::shared_ptr<Block> block, Vec3 startPos, CollectType type = CollectType::Bezier, Vec3 endPivot = {});
  CollectInfo(std::shared_ptr<Block> block, Vec3 startPos, Vec3 size, CollectType type, Vec3 endPivot = {});
  /// The report `CollectInfo(block, startPos)` of a piece that was `blockKey` when it was reported.
  CollectInfo(std::shared_ptr<Block> block, BlockKey blockKey, Vec3 startPos);

  std::shared_ptr<Block> block;
  /// What the piece was when it was reported; the flying icon is made from this.
  BlockKey blockKey;
  Vec3 startPos;
  /// Added to the flight's target.
  Vec3 EndPivot;
  /// The scale of the flying icon.
  Vec3 size;
  /// Seconds before the flight starts.
  float delay = 0;
  CollectType type;
};

}  // namespace Pebblegrid
