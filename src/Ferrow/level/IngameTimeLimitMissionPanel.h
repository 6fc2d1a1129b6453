#pragma once

#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"

namespace Platform {
class Label;
class Slider;
}  // namespace Platform

/// The goals of a time-limited level as one bar: everything collected so far against the total of all goals. The
/// per-goal widgets exist, for the flights and counts, but are never shown.
class IngameTimeLimitMissionPanel : public Pebblegrid::IngameMissionPanel {
public:
  void ClearAll() override;
  /// Every goal flies to the count, whatever its key.
  Vec3 GetMissionUIPosition(std::string_view key) override;
  void InitMission(const std::vector<Pebblegrid::MissionPtr>& missions) override;
  void RefreshMission(const Pebblegrid::MissionPtr& mission, int effectCount) override;

  /// "12 / 40".
  void UpdateCountText(int count, int maximum);
  void UpdateFillAmount(int count, int maximum);

  Ref<Slider> fillImage;
  Ref<Label> countText;
  /// The sum of the goals' counts at the start.
  int totalCount = 0;

  DESCRIBE_DERIVED(IngameTimeLimitMissionPanel, Pebblegrid::IngameMissionPanel, fillImage, countText)
};
