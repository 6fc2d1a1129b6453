/*
 * Works out the insets, safe fractions and aspect of a screen from its size and safe rectangle,
 * and checks sizes that have no area.
 */
#include <gmock/gmock.h>

#include "Platform/device/Screen.h"

using namespace Platform;

TEST(ScreenMetrics, AScreenWithNoWidthOrHeightIsWhollySafeAndHasNoAspect) {
  for (const Vec2& size : {Vec2(0, 2400), Vec2(1080, 0), Vec2(0)}) {
    const ScreenMetrics screen{size, {0, 63, 1080, 2240}};
    EXPECT_FALSE(screen.HasArea());
    EXPECT_EQ(screen.Aspect(), 0);
    EXPECT_EQ(screen.SafeMinFraction(), Vec2(0));
    EXPECT_EQ(screen.SafeMaxFraction(), Vec2(1));
  }
}

TEST(ScreenMetrics, TellsTheInsetsAndWhetherALayoutStillFits) {
  const ScreenMetrics notched{{1080, 2400}, {0, 63, 1080, 2240}};
  // Heights count from the bottom: the safe rectangle ends at 63 + 2240 = 2303, which leaves 2400
  // - 2303 = 97 above it.
  EXPECT_EQ(notched.TopInset(), 97);
  EXPECT_EQ(notched.BottomInset(), 63);
  EXPECT_FLOAT_EQ(notched.Aspect(), 2400.f / 1080);

  EXPECT_TRUE(notched.IsSameScreen({{1080, 2400}, {0, 63, 1080, 2240}}));
  EXPECT_FALSE(notched.IsSameScreen({{1080, 2400}, {0, 63, 1080, 2241}}));
  EXPECT_FALSE(notched.IsSameScreen({{1080, 2401}, {0, 63, 1080, 2240}}));
}
