#pragma once

#include <vector>

namespace Pebblegrid {

class BlockObject;

/// The pieces, in their order, less the groups among them that one move would turn into a special. A gift that lands
/// on the rest spoils nothing that the player could have made.
std::vector<BlockObject*> WithoutReadyShapes(const std::vector<BlockObject*>& candidates);

}  // namespace Pebblegrid
