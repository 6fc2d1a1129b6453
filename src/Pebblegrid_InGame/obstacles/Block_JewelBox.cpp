/*
 * Runs a casket whose level picks its sounds and animation states: 2 is closed, 1 open, 0 broken.
 * Crush lowers the level first, so all that follows goes by what the hit has left.
 */
#include "Pebblegrid_InGame/obstacles/Block_JewelBox.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr int kClosedLevel = 2;
/// How long the jewel shows itself before it flies.
constexpr float kJewelWaitSeconds = 0.6f;

}  // namespace

REGISTER_BLOCK(Block_JewelBox);

Block_JewelBox::Block_JewelBox()
    : HitPointObstacle({.id = "O47", .mobility = Mobility::FallsAndSwaps, .level = kClosedLevel}) {}

void Block_JewelBox::OnInteract() {
  if (!View()) return;
  PlayState(level == kClosedLevel ? "Interact_1" : "Interact_2");
  Audio::PlaySound("ob_jewel_box_touch");
  Haptics::Play(HapticPreset::RigidImpact);
  if (View()->Animator()->IsPlaying()) View()->SpriteAssistant()->SetTemporarySortingOrder();
}

void Block_JewelBox::OnNearCrush(CrushInfo info) {
  // At level 2 a neighbouring match does nothing; at level 1 it goes on to the base class as
  // usual.
  if (level < kClosedLevel) Obstacle::OnNearCrush(std::move(info));
}

Routine Block_JewelBox::Crush(CrushInfo info) {
  ReduceHp(info);
  Audio::PlaySound(level > 0 ? "ob_jewel_box_open" : "ob_jewel_box_break");
  Vibrate(info);
  if (level > 0) {
    PlayState("Crush");
  } else {
    ShowEffect("Crush");
    // Has to come before the break: the flight starts at the position of obj, and without obj no
    // jewel is sent.
    CollectJewel();
  }
  BreakOrShowStage(info);
  co_return;
}

void Block_JewelBox::CollectJewel() {
  if (!obj) return;
  CollectInfo jewel(shared_from_this(), obj->GetNode().Position(), CollectType::Straight);
  jewel.delay = kJewelWaitSeconds;
  InGameManager::Instance().Collect(CollectKey(), jewel);
}

}  // namespace Pebblegrid
