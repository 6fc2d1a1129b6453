#pragma once

#include "Platform/ui/UIComponent.h"

namespace Platform {

/// The room that a node asks for along one axis. A negative value leaves the answer to the node's other components.
struct LayoutSize {
  float min = -1;
  float preferred = -1;
  /// Its share of the room that is left when everyone has what they prefer.
  float flexible = -1;
};

/// A component that has an opinion on its node's size. Widths are settled first, so a height may depend on the width.
class LayoutSource {
public:
  virtual LayoutSize Measure(Axis axis) const = 0;
  /// On one node the highest priority decides; among equals, the largest value.
  virtual int LayoutPriority() const { return 0; }

protected:
  ~LayoutSource() = default;
};

/// A component that sets rectangles when a layout is rebuilt: its own node's, or those of its children.
class LayoutController : public UIComponent {
public:
  virtual void Arrange(Axis axis) = 0;

protected:
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }
};

/// Layouts are rebuilt only when something that they depend on has changed, in that frame's Layout phase.
namespace Layout {

/// What a node's enabled components ask for; no value is negative.
LayoutSize Measure(const Node& node, Axis axis);

/// Has the layout that this node takes part in, if any, rebuilt.
void MarkDirty(Node& node);
/// The node's content changed what it measures and nothing else, as a label's text does: only the groups whose
/// arrangement that can change are laid out again, from the node's own up.
void MarkMeasureDirty(Node& node);
/// Lays out the node and everything below it inside the call, even if the node is not active.
void RebuildNow(Node& node);
/// Does now what the Layout phase would do.
void Flush();
/// Raised at the start of every `Flush`.
Event<>& OnFlush();

}  // namespace Layout
}  // namespace Platform
