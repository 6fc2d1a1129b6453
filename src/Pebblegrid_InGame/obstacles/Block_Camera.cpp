#include "Pebblegrid_InGame/obstacles/Block_Camera.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr float kPrintSeconds = 0.5f;
const Vec3 kFilmSize(0.7f);
/// The photo hangs below the point that flies, so that point ends as far above the goal.
const Vec3 kFlightEndOffset(-7.5f, 45, 0);

}  // namespace

REGISTER_BLOCK(Block_Camera);

void Block_Camera::Initialize(BlockObject* object, const std::string& parameter) {
  DispenserObstacle::Initialize(object, parameter);
  isDone = false;
}

void Block_Camera::SetShape(ResourceObject& view, Vec2i) { view.Animator()->Play("Idle"); }

void Block_Camera::OnInteract() {
  if (isDone) return;
  Audio::PlaySound("ob_camera_touch");
  DispenserObstacle::OnInteract();
}

Routine Block_Camera::OnCrush(CrushInfo info) {
  if (info.specialCrush) Start(Crush(std::move(info)));
  co_return;
}

Routine Block_Camera::Crush(CrushInfo info) {
  if (isDone) co_return;
  // The board may be at rest by the time that the photo counts.
  const StopHold hold = InGameManager::Instance().HoldStop();
  isCollecting = true;
  OnDamaged(info, 1);
  PlayState("Crush");
  Audio::PlaySound("ob_camera_hit");
  co_await Seconds(kPrintSeconds);

  SendFilm();
  isCollecting = false;
  if (IsGoalMet()) RaiseEnd();
  Vibrate(info);
}

void Block_Camera::SendFilm() {
  const Vec3 start = (*View()->Entity())["Film"]->Position();
  const CollectInfo film(shared_from_this(), start, kFilmSize, CollectType::Straight, kFlightEndOffset);
  InGameManager::Instance().Collect(CollectKey(), film);
}

Routine Block_Camera::Close() {
  level = 0;
  while (isCollecting) co_await NextFrame();
  isDone = true;
  Audio::PlaySound("ob_camera_close");
  PlayState("Change");
}

}  // namespace Pebblegrid
