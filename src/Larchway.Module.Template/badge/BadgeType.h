#pragma once

#include "Platform/core/Describe.h"

namespace Tamblin::Larchway {

/// The kinds of mark on a button. Each kind from `RedDot` to `Event` has a tree of its own; the number of a kind is
/// part of the key that its tree is stored under.
DESCRIBED_ENUM(BadgeType, None = 0, RedDot = 1, GreenDot = 2, Event = 3, Max = 4)

}  // namespace Tamblin::Larchway
