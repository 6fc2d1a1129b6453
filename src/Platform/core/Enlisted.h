#pragma once

#include <cstdint>

namespace Platform {

/// How many routines and tasks have been started so far (those run inside another one are part of it and not
/// counted). Routines run in the order they were started, so work that one routine does for several callers in turn
/// keeps the order separate routines would have had as long as this has not moved since that routine was started.
std::uint64_t StrandsEnlisted();

}  // namespace Platform
