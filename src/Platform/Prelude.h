#pragma once

// What nearly every file above the platform needs, with the platform's names made visible. Anything heavier, such as
// tweens, renderers, widgets or JSON, is included by the files that use it.

#include "Platform/core/Describe.h"
#include "Platform/core/Event.h"
#include "Platform/core/Log.h"
#include "Platform/core/Math.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

using namespace Platform;
