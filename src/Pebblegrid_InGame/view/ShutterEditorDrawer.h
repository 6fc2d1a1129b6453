#pragma once

#include "Platform/Prelude.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/ui/RectTransform.h"

namespace Pebblegrid {

/// Keeps the parts of a shutter drawn to the size of a rectangle. Any part may be absent.
class ShutterEditorDrawer : public Component {
public:
  Ref<RectTransform> scale;
  Ref<SpriteRenderer> top;
  Ref<SpriteRenderer> fill;
  Ref<SpriteRenderer> bottom;
  Ref<SpriteRenderer> chainFill;

  DESCRIBE(ShutterEditorDrawer, scale, top, fill, bottom, chainFill)

private:
  void Update() override;
};

}  // namespace Pebblegrid
