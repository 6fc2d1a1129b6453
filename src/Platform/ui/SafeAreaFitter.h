#pragma once

#include "Platform/device/Screen.h"
#include "Platform/ui/UIComponent.h"

namespace Platform {

/// Keeps its rectangle's anchors on the part of the screen that no notch or system bar covers, edge by edge. Its
/// parent should fill the screen.
///
/// It fits again when the screen changes and when its own rectangle changes size, but not for a screen that it has
/// already fitted to, so a rectangle moved by hand stays where it was put until the screen really changes.
class SafeAreaFitter : public UIComponent {
public:
  /// How much of each edge's unsafe band the rectangle keeps clear of, from 0 to 1.
  struct Shares {
    float left = 1, right = 1, top = 1, bottom = 1;
    bool operator==(const Shares&) const = default;
  };

  /// Fits now, unless the screen is the one already fitted to.
  void AdjustSafeArea();

  /// Which edges follow the safe area; the others keep their anchors.
  bool isControlTop = true;
  bool isControlBottom = true;
  bool isControlLeft = true;
  bool isControlRight = true;

  DESCRIBE(SafeAreaFitter, isControlTop, isControlBottom, isControlLeft, isControlRight)

protected:
  virtual Shares MarginShares() const { return {}; }

  void OnEnable() override;
  void OnDisable() override;

private:
  std::optional<ScreenMetrics> processed;
};

}  // namespace Platform
