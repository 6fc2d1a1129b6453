#pragma once

// What most files above the platform need, and light enough to give them all: vectors, colours and rectangles, and the
// description of records and enums, with the platform's names made visible. Nodes, routines, tasks, events, templates,
// the log and the clock are included by the files that use them, so that editing one rebuilds only those.

#include "Platform/core/Describe.h"
#include "Platform/core/Math.h"

using namespace Platform;
