#pragma once

#include "Platform/core/Describe.h"

/// Ids of the framework's own templates in the `PrefabList`.
DESCRIBED_ENUM(E_Prefab, Null = 0)
