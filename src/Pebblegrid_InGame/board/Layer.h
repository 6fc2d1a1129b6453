#pragma once

#include "Platform/core/Describe.h"

namespace Pebblegrid {

/// The places of a cell from the bottom up: what lies under the main piece, the main piece, what is attached to it, and
/// what covers the cell.
enum class Layer { Floor, Block, Equip, Overlay, MAX };
DESCRIBE_ENUM(Layer, Floor, Block, Equip, Overlay)

}  // namespace Pebblegrid
