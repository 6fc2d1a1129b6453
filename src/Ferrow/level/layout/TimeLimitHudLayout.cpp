#include "Ferrow/level/layout/TimeLimitHudLayout.h"

#include "Ferrow/level/IngameTimeLimitMissionPanel.h"
#include "Ferrow/level/IngameTimeLimitPanel.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

namespace {

using namespace Kit;

constexpr float kBarWidth = 560;

Widget Bars(IngameTimeLimitPanel& clock, IngameTimeLimitMissionPanel& goals) {
  return SafeArea(Column(ProgressBar(Tone::Reward).Name("Clock").Width(kBarWidth).Bind(clock.fillImage),
                         Stack(ProgressBar(Tone::Go).Name("GoalBar").Width(kBarWidth).Bind(goals.fillImage),
                               Number(Bind(goals.countText)).Name("GoalCount").Outline(Tone::Night)))
                      .Gap(Space::kTight)
                      .At(Anchor::kTop, {0, -200}));
}

}  // namespace

void ComposeTimeLimitHud(IngameTimeLimitPanel& clock, IngameTimeLimitMissionPanel& goals) {
  Compose(clock.GetNode().AddChild("TimeLimit"), [&] { return Bars(clock, goals); });
}
