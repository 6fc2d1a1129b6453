#pragma once

#include <vector>

#include "Platform/Prelude.h"
#include "Platform/render/SpriteRenderer.h"

namespace Pebblegrid {

/// A sprite that a shared effect (`Effect::AddPlace`) shows at each of its places: the hundreds of bombs that a colour
/// special sets off swell as one, posed once a frame instead of once a bomb, and drawn as one item.
class SharedSprite : public SpriteRenderer {
public:
  using SpriteRenderer::SpriteRenderer;

  /// Draws it at one more place as well, `shift` away in the world from where the node is, turned and sized as it is
  /// there.
  void AddCopy(Vec2 shift);
  void ClearCopies() { copies.clear(); }
  /// The shifts, in the order that they draw.
  const std::vector<Vec2>& Copies() const { return copies; }

  void Draw(DrawList& list) override;

  DESCRIBE_DERIVED(SharedSprite, SpriteRenderer)

private:
  /// Not read from templates; the owner clears them before the next use.
  std::vector<Vec2> copies;
};

}  // namespace Pebblegrid
