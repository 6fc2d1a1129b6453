#pragma once

#include "Platform/core/Describe.h"

/// Ids of the framework's own templates in the `PrefabList`.
enum class E_Prefab { Null = 0 };
DESCRIBE_ENUM(E_Prefab, Null)
