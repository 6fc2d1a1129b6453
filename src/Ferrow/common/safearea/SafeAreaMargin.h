#pragma once

#include "Platform/Prelude.h"
#include "Platform/device/Screen.h"
#include "Platform/ui/UIComponent.h"

namespace Platform {
class CanvasScaler;
}

/// Moves a bar away from one edge of the screen by that edge's unsafe band, in the share that `SafeArea::MarginRatio`
/// gives, or with `extend` stretches it by as much while its outer edge stays where it was authored, so that its
/// backing runs under the notch or the gesture bar.
///
/// It works from the rectangle as authored, so fitting again never adds up. It needs a `CanvasScaler` above it to turn
/// pixels into canvas units, and does nothing until it finds one. It fits again when the screen changes, when its
/// rectangle changes size and when it moves to another parent, unless the screen is the one already fitted to.
class SafeAreaMargin : public UIComponent {
public:
  bool IsExtend() const { return extend; }

  /// Finds the canvas scaler and takes the rectangle as authored. False while there is no scaler above it.
  bool Initialize();
  void AdjustSafeArea();

  bool extend = false;

  DESCRIBE(SafeAreaMargin, extend)

protected:
  enum class Edge { Top, Bottom };

  explicit SafeAreaMargin(Edge edge) : edge(edge) {}

  /// The margin applied last, in canvas units.
  float Margin() const { return margin; }

private:
  void Awake() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged(bool keptWorldPlacement) override;

  /// Canvas units per pixel: the canvas matched either the screen's width or its height to the reference.
  float CanvasUnitsPerPixel(const ScreenMetrics& screen) const;

  Edge edge;
  Ref<CanvasScaler> canvasScaler;
  Ref<RectTransform> canvasScalerRectTr;
  Vec2 originSizeDelta{0};
  Vec2 originAnchoredPosition{0};
  bool isInitialized = false;
  std::optional<ScreenMetrics> processed;
  float margin = 0;
};

/// Pushes a top bar below the notch, or stretches it down by as much.
class SafeAreaTopMargin : public SafeAreaMargin {
public:
  SafeAreaTopMargin() : SafeAreaMargin(Edge::Top) {}

  float MarginTop() const { return Margin(); }

  DESCRIBE_DERIVED(SafeAreaTopMargin, SafeAreaMargin)
};

/// Lifts a bottom bar above the gesture bar, or stretches it up by as much.
class SafeAreaBottomMargin : public SafeAreaMargin {
public:
  SafeAreaBottomMargin() : SafeAreaMargin(Edge::Bottom) {}

  float MarginBottom() const { return Margin(); }

  DESCRIBE_DERIVED(SafeAreaBottomMargin, SafeAreaMargin)
};
