#pragma once

#include "Platform/ui/Selectable.h"

namespace Platform {

/// A number within a range, shown by a fill and a handle that each move within their parent's rectangle. One that is
/// not interactable is a progress bar.
class Slider : public Selectable, public DragHandler {
public:
  float Value() const { return value; }
  /// Keeps it within the range, and raises `onValueChanged` if it changes.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  /// From 0 at the minimum to 1 at the maximum.
  float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
  void SetNormalizedValue(float share) { SetValue(Lerp(minValue, maxValue, share)); }

  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  void SetRange(float min, float max);

  void OnPointerDown(const PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }
  void OnDrag(const PointerEvent& event) override;

  /// The value grows to the right, or upwards.
  Axis axis = Axis::Horizontal;
  bool wholeNumbers = false;
  /// Inactive at the minimum, so that a fill with rounded ends leaves no stub.
  Ref<RectTransform> fill;
  Ref<RectTransform> handle;
  Event<float> onValueChanged;

  DESCRIBE_DERIVED(Slider, Selectable, value, minValue, maxValue, axis, wholeNumbers, fill, handle)

private:
  void OnEnable() override;
  void ShowValue() const;
  /// The rectangle whose length stands for the range.
  RectTransform& Track() const;

  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  /// Where the handle was taken hold of, in pixels from its centre, so that it does not jump under the finger.
  Vec2 grip{0};
};

}  // namespace Platform
