#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

namespace Tamblin::Coroutine {

/// Owns the routines of the service clients, which have no node of their own.
class CoroutineBehaviour : public Component {};

}  // namespace Tamblin::Coroutine
