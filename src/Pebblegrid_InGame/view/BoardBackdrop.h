#pragma once

#include "Platform/Prelude.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/Sprite.h"

namespace Pebblegrid {

/// A picture that covers the whole screen behind the board and holds still while the camera shakes.
class BoardBackdrop : public Renderer {
public:
  void Draw(DrawList& list) override;

  Sprite sprite;

  DESCRIBE_DERIVED(BoardBackdrop, Renderer, sprite)
};

}  // namespace Pebblegrid
