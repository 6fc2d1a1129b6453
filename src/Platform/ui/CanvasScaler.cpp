/*
 * Turns the ratio of screen to reference size into one factor by the match rule.
 */
#include "Platform/ui/CanvasScaler.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactor() const {
  // Reference sides count as at least 1, which avoids dividing by zero. 1920x1080 over 960x720
  // gives 2 and 1.5, and Expand takes 1.5.
  const Vec2 ratio = Vec2(Screen::Size()) / glm::max(referenceResolution, Vec2(1));
  switch (match) {
    case Match::Width: return ratio.x;
    case Match::Height: return ratio.y;
    case Match::Shrink: return std::max(ratio.x, ratio.y);
    case Match::Expand: break;
  }
  return std::min(ratio.x, ratio.y);
}

}  // namespace Platform
