#pragma once

#include "Platform/ui/LayoutGroup.h"

namespace Platform::Kit {

/// Lays its children on top of each other, and asks for the room of the largest. A flexible child fills it.
class StackLayout : public LayoutGroup {
public:
  StackLayout() { childAlignment = Anchor::kCenter; }

  LayoutSize Measure(Axis axis) const override;
  void Arrange(Axis axis) override;
  bool ControlsSize(Axis) const override { return true; }

  /// Has every child fill it, without making the stack itself flexible.
  bool stretchesChildren = false;
};

}  // namespace Platform::Kit
