/*
 * Passes preset vibrations to the installed device, holding the device and the on/off switch as
 * two independent parts of one process-wide state.
 */
#include "Platform/services/Haptics.h"

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

struct HapticsState {
  std::unique_ptr<HapticsDevice> device;
  bool isEnabled = true;
};

ProcessState<HapticsState> state;

}  // namespace

void Haptics::Play(HapticPreset preset) {
  if (state->isEnabled && state->device) state->device->Play(preset);
}

bool Haptics::IsEnabled() { return state->isEnabled; }

void Haptics::SetEnabled(bool isEnabled) { state->isEnabled = isEnabled; }

void Haptics::Install(std::unique_ptr<HapticsDevice> device) { state->device = std::move(device); }

SimulatedHaptics& Haptics::Simulate() {
  Install(std::make_unique<SimulatedHaptics>());
  return static_cast<SimulatedHaptics&>(*state->device);
}

}  // namespace Platform
