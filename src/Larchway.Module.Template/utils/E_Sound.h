#pragma once

#include "Platform/core/Describe.h"

/// The template's music, by id. This game names its tunes directly, so only `Null` is listed.
enum class E_BGM { Null = 0 };
DESCRIBE_ENUM(E_BGM, Null)

/// The template's sounds, by id. This game names its sounds directly, so only `Null` is listed.
enum class E_SFX { Null = 0 };
DESCRIBE_ENUM(E_SFX, Null)
