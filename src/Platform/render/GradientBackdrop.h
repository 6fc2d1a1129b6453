#pragma once

#include "Platform/render/Renderer.h"

namespace Platform {

/// Fills its camera's whole view with a vertical gradient, behind everything else unless it is sorted otherwise.
class GradientBackdrop : public Renderer {
public:
  explicit GradientBackdrop(std::vector<Color> colors = {});

  void Draw(DrawList& list) override;

  /// Spread evenly from the top of the screen to the bottom.
  std::vector<Color> colors;

  DESCRIBE_DERIVED(GradientBackdrop, Renderer, colors)
};

}  // namespace Platform
