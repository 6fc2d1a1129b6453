#pragma once

#include "Platform/device/Screen.h"
#include "Platform/ui/UIComponent.h"

namespace Platform {

/// Beside a root canvas, scales it with the screen so that layouts are written for one size. A canvas without one
/// measures in pixels.
class CanvasScaler : public UIComponent {
public:
  DESCRIBED_NESTED_ENUM(Match,
                        /// The canvas is never smaller than the reference, so everything designed for it fits.
                        Expand,
                        /// The canvas is never larger than the reference.
                        Shrink, Width, Height)

  /// Pixels per canvas unit on the present screen.
  float ScaleFactor() const;

  Vec2 referenceResolution = Screen::kReferenceSize;
  Match match = Match::Expand;

  DESCRIBE(CanvasScaler, referenceResolution, match)
};

}  // namespace Platform
