#pragma once

#include "Platform/ui/controls/ScrollView.h"

namespace Platform {

/// The position of a scroll view along one axis, as a value and as a thumb that moves within this rectangle.
class Scrollbar : public UIComponent {
public:
  /// From 0 at the left or the bottom to 1.
  float Value() const { return Clamp01(view->NormalizedPosition(axis)); }
  void SetValue(float value) { view->SetNormalizedPosition(axis, Clamp01(value)); }

  Ref<ScrollView> view;
  Axis axis = Axis::Vertical;
  /// Optional. Inactive while all of the content is in view.
  Ref<RectTransform> thumb;

  DESCRIBE(Scrollbar, view, axis, thumb)

private:
  void LateUpdate() override;
};

}  // namespace Platform
