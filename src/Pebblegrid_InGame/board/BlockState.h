#pragma once

namespace Pebblegrid {

/// At rest, falling, or in the hands of a swap, merge, crush or removal. A piece in `Transform` ignores gravity and
/// hits.
enum class BlockState { Normal, Drop, Transform };

}  // namespace Pebblegrid
