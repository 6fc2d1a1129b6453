/*
 * Gives a coin per hit until the goal is met, then turns the bank to its "Change" state instead of
 * breaking it. From then on isDone makes Crush return at once.
 */
#include "Pebblegrid_InGame/obstacles/Block_Post.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr float kCoinRiseSeconds = 0.5f;
/// The coin has risen above the point that flies, so that point ends as far below the goal.
const Vec3 kFlightEndOffset(0, -50, 0);

}  // namespace

REGISTER_BLOCK(Block_Post);

void Block_Post::Initialize(BlockObject* object, const std::string& parameter) {
  DispenserObstacle::Initialize(object, parameter);
  // A true left here would make the bank ignore every hit.
  isDone = false;
}

void Block_Post::SetShape(ResourceObject& view, Vec2i) { view.Animator()->Play("Idle"); }

void Block_Post::OnInteract() {
  if (!View()) return;
  PlayState(IsGoalMet() ? "Interact_2" : "Interact_1");
  Audio::PlaySound("ob_piggy_bank_touch");
  Haptics::Play(HapticPreset::RigidImpact);
  if (View()->Animator()->IsPlaying()) View()->SpriteAssistant()->SetTemporarySortingOrder();
}

Routine Block_Post::Crush(CrushInfo info) {
  if (isDone) co_return;
  OnDamaged(info, 1);
  GiveItem(kCoinRiseSeconds, kFlightEndOffset);
  // Started before RaiseEnd; after it, this could replace the "Change" state that the end brings
  // on.
  PlayState("Crush");
  if (IsGoalMet()) {
    RaiseEnd();
    Audio::PlaySound("ob_piggy_bank_2");
  }
  Audio::PlaySound("ob_piggy_bank_1");
  Vibrate(info);
}

void Block_Post::ShowChangeState() {
  isDone = true;
  PlayState("Change");
}

}  // namespace Pebblegrid
