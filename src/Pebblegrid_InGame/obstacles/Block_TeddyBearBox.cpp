/*
 * Handles a two-by-two obstacle whose feedback for each hit comes from one table, indexed by the
 * hit points that remain. Initialize picks the starting level from the parameter, and SetShape
 * derives the door from that same level. Crush lowers the level first, because the sound, effect
 * and animation helpers then look up the new value.
 */
#include "Pebblegrid_InGame/obstacles/Block_TeddyBearBox.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kLevelWithDoor = 5;
constexpr int kLevelWithoutDoor = 3;
constexpr int kDoorRenderer = 1;
const Vec3 kFlightEndOffset(-32, 22, 0);

struct Hit {
  std::string_view sound;
  std::string_view effect;
  std::string_view state;
};

/// By the hit points that the hit leaves.
constexpr std::array<Hit, kLevelWithDoor> kHits = {{
    {"ob_teddy_bear_box_5", "Crush-3", "Crush"},
    {"ob_teddy_bear_box_2_3", "", "4"},
    {"ob_teddy_bear_box_2_3", "", "3"},
    {"ob_teddy_bear_box_1", "Crush-2", "2"},
    {"ob_teddy_bear_box_4", "Crush-1", "1"},
}};

}  // namespace

REGISTER_BLOCK(Block_TeddyBearBox);

Block_TeddyBearBox::Block_TeddyBearBox()
    : HitPointObstacle({.id = "O27",
                        .footprint = Footprint::TwoByTwo,
                        .level = kLevelWithDoor,
                        .touchSound = "ob_teddy_bear_box_touch"}) {}

Template Block_TeddyBearBox::GetCollectEffect(const ResourceObject& view) const { return NamedEffect(view, "Collect"); }

void Block_TeddyBearBox::Initialize(BlockObject* object, const std::string& parameter) {
  // The base runs first and the level is set after it, so the parameter decides: "O" gives 5 and
  // any other text gives 3.
  Obstacle::Initialize(object, parameter);
  isReal = parameter == "O";
  level = isReal ? kLevelWithDoor : kLevelWithoutDoor;
}

void Block_TeddyBearBox::SetShape(ResourceObject& view, Vec2i pos) {
  HitPointObstacle::SetShape(view, pos);
  // At 5 the door is whole, at 4 it is cracked, and from 3 down it is hidden.
  ShowPart(view, "Door", level > kLevelWithoutDoor);
  view.SpriteAssistant()->SetSprite(level < kLevelWithDoor ? "CrackedDoor" : "Door", kDoorRenderer);
}

// A touch is ignored while an animation runs, so it cannot interrupt the reaction to a hit.
void Block_TeddyBearBox::OnInteract() {
  if (View() && !View()->Animator()->IsPlaying()) Obstacle::OnInteract();
}

Routine Block_TeddyBearBox::Crush(CrushInfo info) {
  ReduceHp(info);
  PlayCrushSound();
  CreateCrushEffect();
  Vibrate(info);
  if (level > 0) PlayCrushAnimation();
  BreakOrShowStage(info);
  co_return;
}

void Block_TeddyBearBox::InvokeCrushEvent(const CrushInfo* crush) {
  // Without its board object there is no position to fly from, so nothing is collected.
  if (!obj) return;
  const CollectInfo collected(shared_from_this(), obj->GetNode().Position(), CollectType::Bezier, kFlightEndOffset);
  InGameManager::Instance().Collect(CollectKey(), collected, crush ? std::optional(*crush) : std::nullopt);
}

void Block_TeddyBearBox::PlayCrushSound() const {
  // The table has rows 0 to 4. A hit that takes nothing from a full box leaves 5, for which `at`
  // would throw.
  if (level < kLevelWithDoor) Audio::PlaySound(kHits.at(level).sound);
}

void Block_TeddyBearBox::CreateCrushEffect() const {
  if (level < kLevelWithDoor) ShowEffect(kHits.at(level).effect);
}

void Block_TeddyBearBox::PlayCrushAnimation() const {
  if (level < kLevelWithDoor) PlayState(kHits.at(level).state);
}

}  // namespace Pebblegrid
