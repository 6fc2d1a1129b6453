#pragma once

#include <memory>
#include <vector>

#include "Platform/core/Describe.h"

namespace Platform {

DESCRIBED_ENUM(HapticPreset, LightImpact, MediumImpact, HeavyImpact, RigidImpact, Activate, UIInteract)

/// Whatever can vibrate.
class HapticsDevice {
public:
  virtual ~HapticsDevice() = default;
  virtual void Play(HapticPreset preset) = 0;
};

/// Stands in for a vibration motor and notes what it was asked to play.
class SimulatedHaptics : public HapticsDevice {
public:
  void Play(HapticPreset preset) override { played.push_back(preset); }

  std::vector<HapticPreset> played;
};

/// Preset vibrations. A desktop has no motor, so they go nowhere until a device is installed.
namespace Haptics {

/// Does nothing while haptics are disabled.
void Play(HapticPreset preset);
bool IsEnabled();
void SetEnabled(bool isEnabled);

void Install(std::unique_ptr<HapticsDevice> device);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedHaptics& Simulate();

}  // namespace Haptics
}  // namespace Platform
