/*
 * Steers a homing effect in fixed steps until it hits or gives up. Each step without a usable
 * target searches for one and moves along a circle; once there is a target, the same step goes on
 * to follow a curve towards it. The target is reserved while it is held, and dropping it is enough
 * to send the missile back to searching. A new target brings a new bend, path, size curve and
 * flight time, worked out in that order because each path needs its bend and each time needs its
 * path. On arrival it crushes the cell or creates the activation that it carries.
 */
#include "Pebblegrid_InGame/specials/GuidedMissile.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Util.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Random.h"
#include "Platform/core/Time.h"
#include "Platform/render/TrailRenderer.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr float kHitUnits = 0.1f * Global::SlotOffset;
/// Targets are scarce for a moment while cells are locked, and this hit may yet win the level, so it is patient.
constexpr float kGiveUpSeconds = 2;

constexpr float kLeastBendDegrees = 25;
/// Even a flight to the next cell swings out as if it were this long.
constexpr float kLeastSwingUnits = 6.f * Global::SlotOffset;
/// A path that leaves the screen is drawn tighter by this share of its swing, and tried again.
constexpr float kTighteningShare = 0.2f;
// The first control point is tried at 1, 0.8, 0.6 and 0.4 of the swing, the second one step
// tighter each time.
constexpr int kPathTries = 4;
constexpr int kVisibilitySamples = 10;
constexpr int kLengthSamples = 20;

constexpr float kSizeVariation = 0.2f;
/// It shrinks only from this progress on, so that a new path does not make it dip.
constexpr float kDiveProgress = 0.9f;
constexpr float kShadowSideUnits = 5;

constexpr float kCircleRadiansPerSecond = 4;
constexpr float kCircleRadiusFactor = 3;
constexpr float kSlopeProgress = 0.05f;

TargetAssistant& Targets() { return *InGameManager::Instance().targetAssistant; }

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a), Vec2(b)); }

float RandomSign() { return LWRandom::GetUniversalRandomValue(0, 2) == 1 ? -1.f : 1.f; }

}  // namespace

REGISTER_COMPONENT(GuidedMissile);

// The size curve has to be drawn before `DoScaleMove` reads it. The trail stays off until the
// routine's second frame, so a start position set by the creator leaves no streak.
void GuidedMissile::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                               const std::string& spreadBlockKeyID) {
  target = nullptr;
  isTargetChanged = false;
  isFinding = false;
  startPos = GetNode().Position();
  lastAngle = 0;
  time = 0;
  idleSeconds = 0;
  GetRandomScaleValue();
  DoScaleMove(0);
  trail->SetEnabled(false);
  Activate::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

// The reservation is withdrawn first, as `ITargetUser` demands.
void GuidedMissile::OnDespawn() {
  ClearTarget();
  Activate::OnDespawn();
}

void GuidedMissile::ReTargeting() { ClearTarget(); }

void GuidedMissile::SetStartPosition(const Vec3& position) {
  startPos = position;
  GetNode().SetPosition(position);
}

std::string_view GuidedMissile::FlightSound() const { return IsCarrier() ? "helicopter_tnt_combo" : "helicopter_fly"; }

// The first frame is left to the creator, which may still set the payload and the start position.
// Both are read only after it.
Routine GuidedMissile::ActivateCoroutine() {
  co_await NextFrame();
  trail->SetEnabled(true);
  Audio::PlaySound(FlightSound());
  // A level cannot end while a missile is up, so one that has nothing left to hit must not circle for ever.
  for (; idleSeconds < kGiveUpSeconds; co_await FixedStep()) {
    if (IsTargetMissing()) Search();
    if (IsTargetMissing() || !Approach()) continue;
    Crush();
    break;
  }
  OnDespawn();
}

// The target

void GuidedMissile::Search() {
  // Only the first step of a search fixes the circle's starting point; later steps keep it, or the
  // circle would drift. `Approach` clears the flag, so the next search starts from wherever the
  // missile is then.
  if (!std::exchange(isFinding, true)) {
    startPos = GetNode().Position();
    lastAngle = 0;
    lastRotate = 0;
  }
  time = 0;
  GetTarget();
  isTargetChanged = true;
  // Finding a target, or a level that is still undecided, sets the count back to zero, so only an
  // unbroken wait makes it give up.
  idleSeconds = !target && IsLevelDecided() ? idleSeconds + Time::kFixedStepSeconds : 0;
  DoScaleMove(0);
  DoRotateAround();
}

void GuidedMissile::GetTarget() {
  ClearTarget();
  // A carrier skips its very first search and so circles for at least one step.
  if (IsCarrier() && !isTargetChanged) return;

  std::vector<TargetWeight::Param> params;
  if (slot->ExistSpread()) params.push_back(TargetWeight::Param::Spread);
  const TargetPtr found = Targets().GetMissionITarget(slot->index, Time::Frame(), params, crushAfterActivateKey);
  if (!found || found->IsMissing()) return;
  target = found;
  Targets().AddITargetUser(*this, *target);
  ExpectCrushes();

  // The angle may still hold radians from the circle. Zero makes `ChooseBend` draw a new bend
  // instead of keeping that.
  lastAngle = 0;
  lastRotate = 0;
  GetBezierCenterPos();
  GetRandomScaleValue();
  GetSpeed();
}

void GuidedMissile::ClearTarget() {
  if (const TargetPtr held = std::exchange(target, nullptr)) Targets().RemoveITargetUser(*this, *held);
}

// A piece is entered alone, even for a carrier. For a cell, the payload decides whether its
// column, its row or a block of cells around it is entered; without a payload it is just that
// cell.
void GuidedMissile::ExpectCrushes() {
  if (target->Type() == ITarget::ObjType::BlockObject) {
    expectCrushList.insert(target->GetNode()->Get<BlockObject>());
    return;
  }
  const BoardManager& board = BoardManager::Instance();
  const Vec2i pos = getTargetIndex();
  std::vector cells{board.GetSlot(pos)};
  if (crushAfterActivateKey == TargetAssistant::kColumnPayload) cells = board.GetSlots(true, pos.x);
  if (crushAfterActivateKey == TargetAssistant::kRowPayload) cells = board.GetSlots(false, pos.y);
  if (crushAfterActivateKey == TargetAssistant::kBombPayload) cells = board.GetSlots(pos, {-2, 5}, {-3, 5}, false);
  for (const SlotObject* cell : cells) ExpectCrush(*cell);
}

// `Approach` renews `lastTargetPos` at every step, so this detects a jump of more than a cell
// within one step. A slow drift never adds up to a new path, since the curve's end follows the
// target anyway.
bool GuidedMissile::IsTargetPositionTooDifferent() const {
  return FlatDistance(lastTargetPos, getTargetPosition()) > Global::SlotOffset;
}

bool GuidedMissile::IsTargetFar() const { return FlatDistance(GetNode().Position(), getTargetPosition()) > kHitUnits; }

Vec3 GuidedMissile::getTargetPosition() const { return target->GetNode()->Position(); }

// A piece is a child of the cell that it sits in.
Vec2i GuidedMissile::getTargetIndex() const { return target->GetNode()->GetInParents<SlotObject>()->index; }

// The path

void GuidedMissile::GetBezierCenterPos() {
  startPos = GetNode().Position();
  lastTargetPos = getTargetPosition();
  ChooseBend();

  const Vec3 way = lastTargetPos - startPos;
  const Vec3 heading(Util::GetRotatedPoint(Vec2(Normalized(way)), lastAngle), 0);
  const float swing = std::max(glm::length(way), kLeastSwingUnits);
  float share = 1;
  for (int attempt = 0; attempt < kPathTries; ++attempt) {
    centerPos1 = startPos + heading * (swing * share);
    share -= kTighteningShare;
    centerPos2 = lastTargetPos + heading * (swing * share);
    if (IsPathVisible()) break;
  }
}

void GuidedMissile::ChooseBend() {
  // Drawn even when the bend is kept, since every later draw of the level depends on it.
  const float pointDegree = LWRandom::GetUniversalRandomValue(degreeRange.x, degreeRange.y);
  // Zero means that no bend is chosen, so it must not come out as a result. A range of 0 to 20
  // gives 25 to 45 degrees to either side; a draw of exactly -25 would cancel out, and the next
  // line then uses it by itself.
  if (lastAngle == 0) lastAngle = RandomSign() * (pointDegree + kLeastBendDegrees);
  if (lastAngle == 0) lastAngle = RandomSign() * pointDegree;
}

// The start is not tested but the end is, so a target off the screen fails every try.
bool GuidedMissile::IsPathVisible() const {
  const CameraAssistant& cameras = *InGameManager::Instance().cameraAssistant;
  for (int sample = 1; sample <= kVisibilitySamples; ++sample)
    if (!cameras.IsPointVisible(PathPoint(static_cast<float>(sample) / kVisibilitySamples))) return false;
  return true;
}

// Reads the target's present position, so the whole curve shifts with a moving target.
Vec3 GuidedMissile::PathPoint(float progress) const {
  return Util::Bezier(progress, startPos, centerPos1, centerPos2, getTargetPosition());
}

// Only a rough length: the samples crowd towards the start. `unitTime` is tuned to it.
float GuidedMissile::GetBezierDistance() const {
  float length = 0;
  Vec3 last = PathPoint(1);
  for (int sample = 2; sample <= kLengthSamples; ++sample) {
    const Vec3 point = PathPoint(1 / static_cast<float>(sample));
    length += FlatDistance(std::exchange(last, point), point);
  }
  return length;
}

// With `unitTime` at 0.5, a path measured as four cells takes two seconds.
void GuidedMissile::GetSpeed() { maxTime = unitTime * GetBezierDistance() / Global::SlotOffset; }

// Starts from the original curve each time, so that factors do not pile up. The first and last
// keys keep their values, and a curve of two keys or fewer is unchanged. The factor does not come
// from `LWRandom`, so it leaves the level's draws alone.
void GuidedMissile::GetRandomScaleValue() {
  scaleCurve = originScaleCurve;
  const float factor = Random::Range(1 - kSizeVariation, 1 + kSizeVariation);
  for (size_t key = 1; key + 1 < scaleCurve.keys.size(); ++key) scaleCurve.keys[key].value *= factor;
}

// The flight

bool GuidedMissile::Approach() {
  isFinding = false;
  if (IsTargetPositionTooDifferent()) {
    GetBezierCenterPos();
    GetSpeed();
    time = 0;
  }
  lastTargetPos = getTargetPosition();
  if (!IsTargetFar()) return true;

  const float progress = speedCurve(maxTime > 0 ? time / maxTime : 1);
  time += Time::kFixedStepSeconds;
  DoBezierMove(progress);
  DoScaleMove(progress);
  return false;
}

void GuidedMissile::DoBezierMove(float progress) { GetNode().SetPosition(PathPoint(progress)); }

void GuidedMissile::DoScaleMove(float progress) {
  const float size = scaleCurve(progress);
  // The shadow below follows the curve's size even while the missile holds on to a larger one.
  if (progress > kDiveProgress || GetNode().LocalScale().x < size) GetNode().SetLocalScale(size);
  if (shadowRenderer)
    shadowRenderer->GetNode().SetLocalPosition({kShadowSideUnits, shadowMin + shadowMax * (size - 1), 0});
}

// At angle zero the offset is zero, so the circle passes through `startPos` and the search begins
// without a jump. Its centre lies one radius below.
void GuidedMissile::DoRotateAround() {
  lastAngle += kCircleRadiansPerSecond * Time::Delta();
  if (lastRotate == 0) lastRotate = rotateSpeed * GetSlopeAngle(kSlopeProgress);
  const float radius = kCircleRadiusFactor * lastRotate;
  GetNode().SetPosition(startPos + radius * Vec3(std::sin(lastAngle), std::cos(lastAngle) - 1, 0));
}

float GuidedMissile::GetSlopeAngle(float progress) const {
  const float step = Time::Delta();
  const float rise = speedCurve(progress) - speedCurve(progress - step);
  return progress > step && rise > 0 ? step / rise : 0;
}

// The hit

void GuidedMissile::Crush() {
  Audio::StopSound(FlightSound());
  const CrushInfo info{
      .block = std::make_shared<Block_2x2>(), .spreadBlock = slot->AnySpreadBlock(), .specialCrush = true};
  if (IsCarrier()) return CreateActivateAfterCrush(info);

  BoardManager& board = BoardManager::Instance();
  const Vec2i pos = getTargetIndex();
  Audio::PlaySound("helicopter_hit");
  Haptics::Play(HapticPreset::LightImpact);
  board.CreateEffect(pos, "2x2-End");
  board.GetSlot(pos)->info->OnCrush(info);
}

void GuidedMissile::CreateActivateAfterCrush(const CrushInfo& info) {
  const bool isBomb = crushAfterActivateKey == TargetAssistant::kBombPayload;
  // Any payload that is neither the row nor the bomb ends up as the vertical line.
  const Activates line =
      crushAfterActivateKey == TargetAssistant::kRowPayload ? Activates::Special_4x1H : Activates::Special_4x1V;
  Haptics::Play(isBomb ? HapticPreset::MediumImpact : HapticPreset::Activate);
  Activate* breaker = BoardManager::Instance().CreateActivate(getTargetIndex(), isBomb ? Activates::Special_3x3 : line,
                                                              "", 0, SpreadKeyOf(info.spreadBlock));
  if (info.spreadBlock) breaker->spreadBlockKey = BlockKey(*info.spreadBlock);
}

}  // namespace Pebblegrid
