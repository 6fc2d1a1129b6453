#pragma once

#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/ITarget.h"
#include "Platform/animation/Curve.h"
#include "Platform/core/Routine.h"

namespace Platform {
class Renderer;
class TrailRenderer;
}  // namespace Platform

namespace Pebblegrid {

struct CrushInfo;

/// Flies on a curve to whatever is most worth hitting, and crushes that cell or sets off the special that it carries.
/// When it has no target it circles and keeps looking. It ignores its parameter and its creation delay.
class GuidedMissile : public Activate, public ITargetUser {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  void OnDespawn() override;
  Routine ActivateCoroutine() override;

  void ReTargeting() override;
  bool IsReTargetable() const override { return true; }
  /// Lets it take off from a point of the world other than its cell. Call it in the frame of creation.
  void SetStartPosition(const Vec3& position);

  /// Its size along the flight, and how far along it is over the flight's time; all from 0 to 1.
  Curve originScaleCurve;
  Curve speedCurve;
  Ref<TrailRenderer> trail;
  /// Optional. It falls `shadowMin` above the missile, and `shadowMax` further for each size that the missile gains.
  Ref<Renderer> shadowRenderer;
  float shadowMin = 0;
  float shadowMax = 0;
  /// What it carries: "A-3x3", "A-4x1H", "A-4x1V", or nothing.
  std::string crushAfterActivateKey;
  /// Seconds for each cell's length of its path.
  float unitTime = 0.5f;
  /// The least and most degrees that are added at random to the bend of its path.
  Vec2 degreeRange{0};
  /// Sizes the circle that it flies while it searches.
  float rotateSpeed = 0;

  DESCRIBE_DERIVED(GuidedMissile, Activate, originScaleCurve, speedCurve, trail, shadowRenderer, shadowMin, shadowMax,
                   crushAfterActivateKey, unitTime, degreeRange, rotateSpeed)

private:
  bool IsCarrier() const { return !crushAfterActivateKey.empty(); }
  std::string_view FlightSound() const;

  // The target
  void Search();
  void GetTarget();
  void ClearTarget();
  void ExpectCrushes();
  bool IsTargetMissing() const { return !target || target->IsMissing(); }
  bool IsTargetPositionTooDifferent() const;
  bool IsTargetFar() const;
  Vec3 getTargetPosition() const;
  Vec2i getTargetIndex() const;

  // The path
  void GetBezierCenterPos();
  void ChooseBend();
  bool IsPathVisible() const;
  Vec3 PathPoint(float progress) const;
  float GetBezierDistance() const;
  void GetSpeed();
  void GetRandomScaleValue();

  // The flight
  /// One step towards the target. Returns true, without moving, once it is there.
  bool Approach();
  void DoBezierMove(float progress);
  void DoScaleMove(float progress);
  void DoRotateAround();
  float GetSlopeAngle(float progress) const;

  void Crush();
  void CreateActivateAfterCrush(const CrushInfo& info);

  TargetPtr target;
  Curve scaleCurve;
  /// The path's first three control points; the last is wherever the target is now.
  Vec3 startPos{0};
  Vec3 centerPos1{0};
  Vec3 centerPos2{0};
  Vec3 lastTargetPos{0};
  /// The bend of the path in degrees, or its place on the search circle in radians; 0 when none is chosen.
  float lastAngle = 0;
  /// A third of the radius of the search circle; 0 when it has to be worked out.
  float lastRotate = 0;
  /// Seconds flown on this path, and planned for it.
  float time = 0;
  float maxTime = 0;
  /// Seconds that it has circled since the level was decided.
  float idleSeconds = 0;
  bool isFinding = false;
  /// Whether it has searched once.
  bool isTargetChanged = false;
};

}  // namespace Pebblegrid
