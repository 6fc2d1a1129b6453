#pragma once

#include "Platform/render/Renderer.h"
#include "Platform/render/TextLayout.h"

namespace Platform {

/// Shows a text in the world, such as the count on an obstacle.
class TextRenderer : public Renderer {
public:
  void Draw(DrawList& list) override;

  std::string text;
  TextStyle style;
  /// Multiplies all of the style's colours; fade this one.
  Color color;
  /// The size of the box, which is centred on the node. Zero sets no limit.
  Vec2 box{0};

  DESCRIBE_DERIVED(TextRenderer, Renderer, text, style, color, box)

private:
  TextLayout layout;
};

}  // namespace Platform
