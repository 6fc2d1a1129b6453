#pragma once

#include "Platform/Prelude.h"

namespace Platform {
class Node;
}

/// Hands every child of `parent` back to the pool, for a list that is rebuilt from pooled items.
void ReturnChildrenToPool(Node& parent);
