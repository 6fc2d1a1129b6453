#pragma once

#include "Platform/ui/Layout.h"

namespace Platform {

/// Overrides the size that its node asks of a layout, or takes the node out of its parent's layout. A negative value
/// overrides nothing.
class LayoutElement : public UIComponent, public LayoutSource {
public:
  Vec2 MinSize() const { return minSize; }
  Vec2 PreferredSize() const { return preferredSize; }
  Vec2 FlexibleSize() const { return flexibleSize; }
  bool IgnoreLayout() const { return ignoreLayout; }
  LayoutElement& SetMinSize(Vec2 size);
  LayoutElement& SetPreferredSize(Vec2 size);
  LayoutElement& SetFlexibleSize(Vec2 shares);
  LayoutElement& SetIgnoreLayout(bool ignore);

  LayoutSize Measure(Axis axis) const override;
  int LayoutPriority() const override { return 1; }

  DESCRIBE(LayoutElement, minSize, preferredSize, flexibleSize, ignoreLayout)

private:
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }

  Vec2 minSize{-1};
  Vec2 preferredSize{-1};
  Vec2 flexibleSize{-1};
  bool ignoreLayout = false;
};

}  // namespace Platform
