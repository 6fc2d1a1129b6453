#pragma once

#include "Platform/ui/Layout.h"

namespace Platform {

/// Sizes its rectangle to what the node asks for: a label to its text, a group to its children. It leaves alone an axis
/// on which the parent's group sets the size.
class SizeFitter : public LayoutController {
public:
  DESCRIBED_NESTED_ENUM(Fit, None, Min, Preferred)

  void SetFit(Fit horizontal, Fit vertical);
  void Arrange(Axis axis) override;

  DESCRIBE(SizeFitter, horizontalFit, verticalFit)

private:
  Fit horizontalFit = Fit::None;
  Fit verticalFit = Fit::None;
};

}  // namespace Platform
