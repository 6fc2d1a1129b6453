/*
 * Keeps hit points in `level`, read from the parameter, and picks the sprite from that number.
 * Subclasses lower the level first and then call BreakOrShowStage, which decides between breaking
 * and redrawing.
 */
#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

void HitPointObstacle::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  level = Text::ParseInt(parameter).value_or(0);
}

void HitPointObstacle::SetShape(ResourceObject& view, Vec2i) {
  // Level 0 still shows the sprite for 1, because StageName never goes lower.
  if (SpriteAssistant* sprites = view.SpriteAssistant()) sprites->SetSprite(StageName(view, level));
}

Sprite HitPointObstacle::GetMaptoolIcon(const ResourceObject& view) const {
  const Sprite stage = NamedSprite(view, StageName(view, level));
  return stage ? stage : view.commonIcon;
}

void HitPointObstacle::BreakOrShowStage(const CrushInfo& info) {
  if (level <= 0)
    BreakNow(info);
  else if (View() && Cell())
    SetShape(*View(), Cell()->index);
}

}  // namespace Pebblegrid
