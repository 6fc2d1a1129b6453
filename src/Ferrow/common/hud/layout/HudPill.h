#pragma once

#include "Platform/ui/kit/Kit.h"

/// A counter of the top bar: a glossy pill with `body` on it, `icon` overlapping its left end and `extra`, such as a
/// plus mark, on its right end. For the layouts of the counters.
Platform::Kit::Widget HudPill(Platform::Kit::Widget icon, Platform::Kit::Widget body,
                              std::optional<Platform::Kit::Widget> extra = std::nullopt);
