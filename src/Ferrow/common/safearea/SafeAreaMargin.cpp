#include "Ferrow/common/safearea/SafeAreaMargin.h"

#include "Ferrow/common/safearea/SafeArea.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/CanvasScaler.h"

REGISTER_COMPONENT(SafeAreaTopMargin);
REGISTER_COMPONENT(SafeAreaBottomMargin);

bool SafeAreaMargin::Initialize() {
  CanvasScaler* scaler = GetNode().GetInParents<CanvasScaler>();
  if (!scaler) return false;
  canvasScaler = scaler;
  canvasScalerRectTr = &scaler->GetRect();
  // A scaler found again after the bar changed canvases must not make the fitted rectangle the authored one.
  if (!isInitialized) {
    originSizeDelta = GetRect().SizeDelta();
    originAnchoredPosition = GetRect().AnchoredPosition();
    isInitialized = true;
  }
  return true;
}

void SafeAreaMargin::OnEnable() {
  Screen::OnChanged().Subscribe(this, &SafeAreaMargin::AdjustSafeArea);
  GetRect().onSizeChanged.Subscribe(this, &SafeAreaMargin::AdjustSafeArea);
  AdjustSafeArea();
}

void SafeAreaMargin::OnDisable() {
  Screen::OnChanged().Unsubscribe(this);
  GetRect().onSizeChanged.Unsubscribe(this);
}

void SafeAreaMargin::OnParentChanged([[maybe_unused]] bool keptWorldPlacement) {
  if (IsActiveAndEnabled()) AdjustSafeArea();
}

float SafeAreaMargin::CanvasUnitsPerPixel(const ScreenMetrics& screen) const {
  const Vec2 reference = canvasScaler->referenceResolution;
  if (Approximately(canvasScalerRectTr->Width(), reference.x)) return reference.x / screen.size.x;
  return reference.y / screen.size.y;
}

void SafeAreaMargin::AdjustSafeArea() {
  if ((!isInitialized || !canvasScaler || !canvasScalerRectTr) && !Initialize()) return;
  const ScreenMetrics screen = ScreenMetrics::Now();
  if (!screen.HasArea() || (processed && processed->IsSameScreen(screen))) return;
  processed = screen;

  const SafeAreaFitter::Shares shares = SafeArea::MarginRatio();
  const bool isTop = edge == Edge::Top;
  const float inset = isTop ? screen.TopInset() : screen.BottomInset();
  margin = inset * CanvasUnitsPerPixel(screen) * (isTop ? shares.top : shares.bottom);

  RectTransform& rect = GetRect();
  // Away from the edge: down from the top, up from the bottom.
  const float away = isTop ? -margin : margin;
  if (extend) {
    // The edge stays put, so the pivot moves by the part of the growth that lies between the two.
    const float pivotFromEdge = isTop ? 1 - rect.Pivot().y : rect.Pivot().y;
    rect.SetSizeDelta({originSizeDelta.x, originSizeDelta.y + margin});
    rect.SetAnchoredPosition({originAnchoredPosition.x, originAnchoredPosition.y + away * pivotFromEdge});
  } else {
    rect.SetAnchoredPosition({originAnchoredPosition.x, originAnchoredPosition.y + away});
  }
}
