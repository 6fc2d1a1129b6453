/*
 * Presets played before the simulation starts or while haptics are off are not recorded, so the
 * motor holds just the middle one.
 */
#include "Platform/services/Haptics.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"

TEST(Haptics, ReachTheDeviceOnlyWhileEnabled) {
  Haptics::Play(HapticPreset::Activate);
  const SimulatedHaptics& motor = Haptics::Simulate();
  Haptics::Play(HapticPreset::LightImpact);
  Haptics::SetEnabled(false);
  Haptics::Play(HapticPreset::HeavyImpact);
  EXPECT_THAT(motor.played, testing::ElementsAre(HapticPreset::LightImpact));
}
