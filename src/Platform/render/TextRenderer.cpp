/*
 * Draws its text through a layout that is set anew only after a change.
 */
#include "Platform/render/TextRenderer.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(TextRenderer);

void TextRenderer::Draw(DrawList& list) {
  layout.Set(text, style, Rect::Around({}, box));
  layout.Draw(list, color);
}

}  // namespace Platform
