#include "Ferrow/level/IngameTimeLimitPanel.h"

#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Slider.h"

void IngameTimeLimitPanel::UpdateState(int param) {
  const int seconds = std::max(param, 0);
  if (text) text->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
  if (fillImage) fillImage->SetNormalizedValue(static_cast<float>(seconds) / TimeLimitIngameManager::kGameSeconds);
}

Vec3 IngameTimeLimitPanel::GetUIPosition() { return Pebblegrid::IngameModePanel::GetUIPosition(); }
