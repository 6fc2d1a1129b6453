#pragma once

#include <memory>

namespace Pebblegrid {

class Block;

/// A request to start the level with `count` special pieces like `block`, which itself is on no board.
struct PreBoosterData {
  std::shared_ptr<Block> block;
  int count = 0;
};

}  // namespace Pebblegrid
