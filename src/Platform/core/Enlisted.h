#pragma once

#include <cstdint>

#include "Platform/core/ProcessState.h"

namespace Platform {

namespace detail {
/// Counted by the scheduler as it lists each strand (`StrandsEnlisted`).
extern ProcessState<std::uint64_t> strandsEnlisted;
}  // namespace detail

/// How many routines and tasks have been started so far (those run inside another one are part of it and not
/// counted). Routines run in the order they were started, so work that one routine does for several callers in turn
/// keeps the order separate routines would have had as long as this has not moved since that routine was started.
/// Inline, as a blast's crushes ask it twice a piece.
inline std::uint64_t StrandsEnlisted() { return *detail::strandsEnlisted; }

}  // namespace Platform
