/*
 * Turns lost hit points into collected tools. Crush compares the level before and after the hit,
 * throws one tool for show, updates or breaks the box, and then reports one tool for each point
 * lost.
 */
#include "Pebblegrid_InGame/obstacles/Block_ToolBox.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/core/Random.h"

namespace Pebblegrid {
namespace {

constexpr int kToolCount = 4;
/// The ways in which a tool can fly out.
constexpr int kThrowCount = 3;

}  // namespace

REGISTER_BLOCK(Block_ToolBox);

Block_ToolBox::Block_ToolBox()
    : HitPointObstacle({.id = "O11",
                        .footprint = Footprint::TwoByTwo,
                        .isHitByNeighbours = false,
                        .level = kToolCount,
                        .touchSound = "ob_tool_box_touch"}) {}

bool Block_ToolBox::IsValidParameter(const std::string& parameter) const {
  return parameter.empty() || Text::ParseInt(parameter);
}

int Block_ToolBox::GetMapToolAutoTrackingCount() const { return kToolCount; }

void Block_ToolBox::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  // An empty parameter keeps the level that is already set.
  level = Text::ParseInt(parameter).value_or(level);
}

void Block_ToolBox::SetShape(ResourceObject& view, Vec2i) {
  // Tools vanish in order from 1: at level 3 tool 1 is hidden and tools 2 to 4 remain.
  for (int tool = 1; tool <= kToolCount; ++tool) ShowPart(view, std::to_string(tool), level > kToolCount - tool);
}

Routine Block_ToolBox::Crush(CrushInfo info) {
  // Nothing below waits, so the flag turns away calls that come back in while this one is still at
  // work.
  if (std::exchange(isBreaking, true)) co_return;
  const int levelBefore = level;
  ReduceHp(info);
  Audio::PlaySound(level > 0 ? "ob_tool_box_1" : "ob_tool_box_2");
  Vibrate(info);
  if (level > 0)
    PlayState("Crush");
  else
    ShowEffect("Effect_Last");
  // One hit from 4 to 2 shows tool 2 alone, though two are collected below. The lower bound covers
  // a hit that takes nothing.
  ThrowTool(std::max(1, kToolCount - level));
  BreakOrShowStage(info);

  for (int tool = level; tool < levelBefore; ++tool) CollectOne();
  InGameManager::Instance().RefreshMissionUI(CollectKey());
  isBreaking = false;
}

void Block_ToolBox::ThrowTool(int tool) const {
  // When no effect was shown there is nothing to animate.
  if (const Effect* effect = ShowEffect(fmt::format("Effect_{}", tool)))
    effect->PlayAnimation(fmt::format("FX_Wrench_{}", Random::Range(1, kThrowCount + 1)));
}

}  // namespace Pebblegrid
