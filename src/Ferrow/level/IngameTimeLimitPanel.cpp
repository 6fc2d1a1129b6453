#include "Ferrow/level/IngameTimeLimitPanel.h"

#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Platform/ui/controls/Slider.h"

void IngameTimeLimitPanel::UpdateState(int param) {
  // The board's panel already writes minutes and seconds, and its caption, in this mode.
  Pebblegrid::IngameModePanel::UpdateState(param);
  const int seconds = std::max(param, 0);
  if (fillImage) fillImage->SetNormalizedValue(static_cast<float>(seconds) / TimeLimitIngameManager::kGameSeconds);
}

Vec3 IngameTimeLimitPanel::GetUIPosition() { return Pebblegrid::IngameModePanel::GetUIPosition(); }
