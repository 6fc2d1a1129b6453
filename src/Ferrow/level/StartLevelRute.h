#pragma once

#include "Platform/core/Describe.h"

/// How the player reached the level being played; the level-start analytics carry it by number.
DESCRIBED_ENUM(StartLevelRute,
               /// The lobby's play button, the not-enough-stars popup, or a retry after giving up.
               Main = 0,
               /// A collect-event popup's confirm button or the mission reward popup.
               Popup = 1)
