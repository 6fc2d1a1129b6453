#pragma once

#include "Platform/core/Describe.h"

/// The template's music, by id. This game names its tunes directly, so only `Null` is listed.
DESCRIBED_ENUM(E_BGM, Null = 0)

/// The template's sounds, by id. This game names its sounds directly, so only `Null` is listed.
DESCRIBED_ENUM(E_SFX, Null = 0)
