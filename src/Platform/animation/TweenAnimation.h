#pragma once

#include "Platform/animation/Clip.h"
#include "Platform/animation/Tweens.h"

namespace Platform {

/// One tween of its own node that is set up in a template or layout, such as the shake of a lock. It returns the node
/// to where it began when it is disabled.
class TweenAnimation : public Component {
public:
  DESCRIBED_NESTED_ENUM(Kind, Move, Scale, Rotate, Fade, PunchPosition, PunchScale, PunchRotation, ShakePosition,
                        ShakeRotation)

  void Restart();
  void Rewind() { tween.Rewind(); }
  void Pause() { tween.Pause(); }
  /// Goes on after a pause, or else starts.
  void Play();
  bool IsPlaying() const { return tween.IsPlaying(); }

  Kind kind = Kind::Scale;
  /// The local value to reach, or the strength of a punch or shake. Rotation and alpha use x.
  Vec3 value{1};
  float seconds = 0.3f;
  float delay = 0;
  std::optional<Ease> ease;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  int vibrato = 10;
  bool isRelative = false;
  bool isFrom = false;
  bool isRealTime = false;
  bool playsOnEnable = true;

  DESCRIBE(TweenAnimation, kind, value, seconds, delay, ease, loops, loopType, vibrato, isRelative, isFrom, isRealTime,
           playsOnEnable)

private:
  /// A clone starts without a tween, since the original's works on the original.
  struct OwnTween : Tween {
    OwnTween() = default;
    OwnTween(const OwnTween&) : Tween() {}
    using Tween::operator=;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  Tween Make() const;
  Property Subject() const;
  void Stop();

  OwnTween tween;
  /// Kept here because a node on its way back to a pool may already have lost its tweens.
  std::optional<Vec3> rest;
};

}  // namespace Platform
