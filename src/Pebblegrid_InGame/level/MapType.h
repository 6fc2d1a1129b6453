#pragma once

#include "Platform/core/Describe.h"

namespace Pebblegrid {

/// The collection that a level belongs to. The league draws its rounds from levels of its own, numbered apart from
/// the story.
DESCRIBED_ENUM(MapType, Common, TimeLimit, Test, League)

}  // namespace Pebblegrid
