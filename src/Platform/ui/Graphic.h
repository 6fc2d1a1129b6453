#pragma once

#include "Platform/render/Paint.h"
#include "Platform/ui/Layout.h"

namespace Platform {

class DrawList;

/// Something that a canvas draws in its node's rectangle, and that the pointer can hit there. A node has at most one.
class Graphic : public UIComponent, public LayoutSource {
public:
  /// Emits its shapes in the node's own space.
  virtual void Draw(DrawList& list, const Paint& paint) = 0;
  /// Cuts what is drawn next to its shape, for a `Mask`.
  virtual void PushClip(DrawList& list) const;

  /// How it is painted inside canvas groups that come to this alpha.
  Paint PaintAt(float groupAlpha) const;
  bool Covers(Vec2 worldPoint) const;

  Color color;
  /// Multiplies the colour. It belongs to the control that shows its state through this graphic.
  Color tint;
  bool isGrey = false;
  Blend blend = Blend::Normal;
  /// Whether it stops the pointer, which it does even while it is transparent.
  bool raycastTarget = true;

  DESCRIBE(Graphic, color, isGrey, blend, raycastTarget)

protected:
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }
};

}  // namespace Platform
