/*
 * Moves the chosen anchors to the screen's safe area, once for each change of screen. Screen
 * changes and size changes of its own rectangle both lead to `AdjustSafeArea`, which returns early
 * for a screen already fitted to.
 */
#include "Platform/ui/SafeAreaFitter.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(SafeAreaFitter);

void SafeAreaFitter::OnEnable() {
  Screen::OnChanged().Subscribe(this, &SafeAreaFitter::AdjustSafeArea);
  GetRect().onSizeChanged.Subscribe(this, &SafeAreaFitter::AdjustSafeArea);
  AdjustSafeArea();
}

void SafeAreaFitter::OnDisable() {
  Screen::OnChanged().Unsubscribe(this);
  GetRect().onSizeChanged.Unsubscribe(this);
}

void SafeAreaFitter::AdjustSafeArea() {
  const ScreenMetrics screen = ScreenMetrics::Now();
  if (!screen.HasArea() || (processed && processed->IsSameScreen(screen))) return;
  // Stored before the anchors change, because `SetAnchors` can raise `onSizeChanged` and so call
  // this method again.
  processed = screen;

  const Shares shares = MarginShares();
  const Vec2 safeMin = screen.SafeMinFraction();
  const Vec2 safeMax = screen.SafeMaxFraction();
  RectTransform& rect = GetRect();
  Vec2 anchorMin = rect.AnchorMin();
  Vec2 anchorMax = rect.AnchorMax();
  if (isControlLeft) anchorMin.x = safeMin.x * shares.left;
  if (isControlBottom) anchorMin.y = safeMin.y * shares.bottom;
  // With a safe maximum of 0.95 and a share of 0.5, the anchor is 1 - 0.5 * 0.05 = 0.975.
  if (isControlRight) anchorMax.x = 1 - shares.right * (1 - safeMax.x);
  if (isControlTop) anchorMax.y = 1 - shares.top * (1 - safeMax.y);
  rect.SetAnchors(anchorMin, anchorMax);
}

}  // namespace Platform
