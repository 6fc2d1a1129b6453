#pragma once

#include "Platform/render/SortingLayer.h"
#include "Platform/scene/Node.h"

namespace Platform {

class Camera;
class DrawList;

/// How a renderer answers to the `SpriteMask`s that its camera sees.
DESCRIBED_ENUM(MaskInteraction, None, VisibleInsideMask, VisibleOutsideMask)

/// A component that draws. It is one item in its camera's order, however many shapes it emits: a sprite, a whole
/// skeleton or a whole canvas.
///
/// Items draw by sorting layer, then sorting order, then from far (greater z) to near, then in the order of the node
/// tree, the open scene before the persistent one. They are found by walking the tree, so a subclass is free to use
/// every hook. With no window nothing is drawn: keep all state changes out of `Draw`.
class Renderer : public Component {
public:
  /// Emits the shapes. The list comes with the camera's view and the node's transform; the transform may be changed,
  /// for example to `Affine{}` for points in the world. Every clip that is pushed must be popped.
  virtual void Draw(DrawList& list) = 0;
  /// By default, whether the camera's culling mask has the node's layer. After the last camera comes an overlay pass
  /// with a null camera, in which world units are screen pixels; by default nothing is drawn in it.
  virtual bool IsSeenBy(const Camera* camera) const;

  SortingLayer sortingLayer;
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;

  DESCRIBE(Renderer, sortingLayer, sortingOrder, maskInteraction)
};

}  // namespace Platform
