#pragma once

#include "Platform/core/Describe.h"

namespace Pebblegrid {

/// The places of a cell from the bottom up: what lies under the main piece, the main piece, what is attached to it, and
/// what covers the cell.
DESCRIBED_ENUM(Layer, Floor, Block, Equip, Overlay, MAX)

}  // namespace Pebblegrid
