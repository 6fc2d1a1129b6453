#pragma once

#include "Platform/Prelude.h"

/// A marker of the photo album's collect event in a scene; it carries no behaviour.
class PhotoCollectEvent : public Component {};
