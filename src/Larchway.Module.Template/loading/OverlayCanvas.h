#pragma once

#include "Platform/Prelude.h"

namespace Platform {
class Node;
}

/// The orders on the top sorting layer of what covers the whole screen, above every scene and popup.
enum class OverlayOrder { SceneTransition = 100, Loading = 200 };

/// A canvas over the whole screen that takes input, under `parent`, drawn above everything of a lower order.
Node& MakeOverlayCanvas(std::string name, Node& parent, OverlayOrder order);
