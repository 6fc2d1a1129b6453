#include "Ferrow/level/layout/TimeLimitHudLayout.h"

#include "Ferrow/level/IngameTimeLimitMissionPanel.h"
#include "Ferrow/level/IngameTimeLimitPanel.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

namespace {

using namespace Kit;

constexpr float kClockBarWidth = 560;
/// Inside the board's goals box, with room for its rim.
constexpr float kGoalBarWidth = 380;

Widget ClockBar(IngameTimeLimitPanel& clock) {
  return SafeArea(
      ProgressBar(Tone::Reward).Name("Clock").Width(kClockBarWidth).Bind(clock.fillImage).At(Anchor::kTop, {0, -200}));
}

Widget GoalBar(IngameTimeLimitMissionPanel& goals) {
  return Stack(ProgressBar(Tone::Go).Name("GoalBar").Width(kGoalBarWidth).Bind(goals.fillImage),
               Number(Bind(goals.countText)).Name("GoalCount").Outline(Tone::Night))
      .At(Anchor::kCenter, {0, -6});
}

}  // namespace

void ComposeTimeLimitHud(IngameTimeLimitPanel& clock, IngameTimeLimitMissionPanel& goals) {
  Compose(clock.GetNode().AddChild("TimeLimit"), [&] { return ClockBar(clock); });
  // This mode never shows the per-goal widgets, so the bar takes their place in the goals box rather than leaving it
  // empty.
  Node* box = goals.missionParent ? goals.missionParent->Parent() : nullptr;
  Compose((box ? *box : goals.GetNode()).AddChild("GoalProgress"), [&] { return GoalBar(goals); });
}
