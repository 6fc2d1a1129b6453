/*
 * Spends one level on the cover and the rest on the items, with `level` as the only record of
 * which stage the box is in. Initialize must run first, since it sets the level and forgets the
 * last opening action.
 */
#include "Pebblegrid_InGame/obstacles/CoveredBox.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

CoveredBox::CoveredBox(const Contents& contents)
    : HitPointObstacle({.id = contents.id,
                        .footprint = Footprint::TwoByTwo,
                        .level = contents.itemCount + 1,
                        .touchSound = contents.touchSound}),
      contents(contents) {}

void CoveredBox::Initialize(BlockObject* object, const std::string& parameter) {
  HitPointObstacle::Initialize(object, parameter);
  openCapCrushID = kNoCrush;
}

Routine CoveredBox::Crush(CrushInfo info) {
  // One action can reach several cells of the box, so its later hits arrive with the same id and
  // must not take items.
  if (info.id == openCapCrushID) co_return;
  Vibrate(info);
  if (level == contents.itemCount + 1)
    OpenCap(info);
  else
    CrushItem(info);
}

void CoveredBox::OpenCap(const CrushInfo& info) {
  openCapCrushID = info.id;
  --level;
  PlayCrushSound();
  ShowEffect(contents.coverEffect);
  PlayState("Crush");
  BreakOrShowStage(info);
  OnDamaged(info, 1);
}

void CoveredBox::CrushItem(CrushInfo info) {
  const int levelBefore = level;
  ReduceHp(info);
  PlayCrushSound();
  if (level > 0) PlayState("Crush");
  ShowItemEffect();
  BreakOrShowStage(info);

  for (int item = level; item < levelBefore; ++item) CollectOne();
  InGameManager::Instance().RefreshMissionUI(CollectKey());
}

void CoveredBox::PlayCrushSound() const {
  // Reads the level after the hit: with 8 items, 8 left plays suffix 1, 7 to 1 play 2, and 0 plays
  // 3.
  Audio::PlaySound(fmt::format("{}{}", contents.soundPrefix, level <= 0 ? 3 : level == contents.itemCount ? 1 : 2));
}

}  // namespace Pebblegrid
