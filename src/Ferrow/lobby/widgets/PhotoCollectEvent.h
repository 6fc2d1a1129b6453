#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// A marker of the photo album's collect event in a scene; it carries no behaviour.
class PhotoCollectEvent : public Component {};
