#pragma once

#include "Platform/core/Describe.h"
#include "Platform/core/Event.h"
#include "Platform/core/Math.h"

namespace Platform {

/// Which way up the device is held. The numbers are those that device reports use.
DESCRIBED_ENUM(ScreenOrientation, Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3,
               LandscapeRight = 4)

/// The screen's size and safe area in pixels at one moment, for layout that fits itself to them. Every ratio is
/// guarded, so a screen with no width or height gives the whole screen as safe and an aspect of 0 rather than a
/// division by zero.
struct ScreenMetrics {
  Vec2 size{0};
  Rect safeArea;

  static ScreenMetrics Now();

  bool HasArea() const { return size.x > 0 && size.y > 0; }
  /// Height over width.
  float Aspect() const { return HasArea() ? size.y / size.x : 0.f; }
  /// The safe area's corners as fractions of the screen.
  Vec2 SafeMinFraction() const { return HasArea() ? safeArea.Min() / size : Vec2(0); }
  Vec2 SafeMaxFraction() const { return HasArea() ? safeArea.Max() / size : Vec2(1); }
  /// The unsafe bands along the top and the bottom edges, in pixels.
  float TopInset() const { return size.y - (safeArea.y + safeArea.height); }
  float BottomInset() const { return safeArea.y; }
  /// Whether a layout fitted to `other` fits this screen as well: the same safe area, and a size within rounding.
  bool IsSameScreen(const ScreenMetrics& other) const;
};

/// The surface that the game is shown on, in pixels from its lower left corner. The window keeps it up to date; with
/// no window it is whatever a test sets.
namespace Screen {

/// The size that screens are designed for, and the size until another is set.
inline constexpr Vec2i kReferenceSize{720, 1280};

Vec2i Size();
/// The part that no notch or system bar covers.
Rect SafeArea();
/// Also makes the whole screen safe.
void SetSize(Vec2i size);
void SetSafeArea(const Rect& area);
Event<>& OnChanged();

}  // namespace Screen
}  // namespace Platform
