#pragma once

#include "Platform/core/DateTime.h"

/// The live events' calendar, which runs on Pacific time wherever the player is.
// PENDING(events): the event timers, weekdays and weeks of the calendar, and its single instance.
class MNTimer {
public:
  /// The device's UTC clock on the Pacific wall, as a plain reading with no zone attached.
  static Platform::DateTime CurrentTimePST();
  /// A UTC instant as the time on a Pacific wall clock, daylight saving included.
  static Platform::DateTime UTC_To_PST(Platform::DateTime time);
};
