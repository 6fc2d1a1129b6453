/*
 * Copies engine tunables into whole-number controls when the panel is enabled, and writes an
 * edited number back to its tunable. Both directions use one table that pairs a control with a
 * tunable and a scale.
 */
#include "Pebblegrid_MapTool/tuning/IngameAnimationControlPanel.h"

#include "Pebblegrid_MapTool/editor/InputControl.h"

namespace Pebblegrid::Maptool {

std::span<const IngameAnimationControlPanel::Setting> IngameAnimationControlPanel::AllSettings() {
  using Self = IngameAnimationControlPanel;
  constexpr float kMillisecondsPerSecond = 1000;
  // Static, since the edit handlers keep the addresses of these entries.
  static constexpr Setting kSettings[] = {
      {"Min Velocity", &Self::inputControlMinVelocity, &Global::MinVelocity},
      {"Accel", &Self::inputControlAccel, &Global::Velocity},
      {"Max Velocity", &Self::inputControlMaxVelocity, &Global::MaxVelocity},
      {"Drop Delay (ms)", &Self::inputControlDropDelay, &Global::DropDelay, kMillisecondsPerSecond},
      {"Match Delay (ms)", &Self::inputControlMatchDelay, &Global::MatchDelay, kMillisecondsPerSecond},
      {"Swap Time (ms)", &Self::inputControlSwapTime, &Global::SwapDuration, kMillisecondsPerSecond},
      {"Merge Time (ms)", &Self::inputControlMergeTime, &Global::MergeDuration, kMillisecondsPerSecond},
  };
  return kSettings;
}

void IngameAnimationControlPanel::OnEnable() {
  constexpr float kLimit = InputControl::kDefaultLimit;
  // A delay of 0.25 shows as 250, and a speed of 2.5 is cut to 2. Clamping comes before the cast,
  // as converting a float beyond the range of int is undefined.
  for (const Setting& setting : AllSettings())
    (this->*setting.control)->SetText(static_cast<int>(std::clamp(*setting.value * setting.scale, -kLimit, kLimit)));
}

void IngameAnimationControlPanel::OnEndEdit(const Setting* setting, int value) {
  *setting->value = static_cast<float>(value) / setting->scale;
}

}  // namespace Pebblegrid::Maptool
