#pragma once

#include <string>

#include "Pebblegrid_InGame/goals/Mission.h"
#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Animator;
class Image;
class Label;
class ParticleSystem;
}  // namespace Platform

namespace Pebblegrid {

struct ObjectContainer;

/// One goal on screen: its icon and what is left of it, or a check mark once it is done. The number still includes the
/// pieces in flight, so it ticks down as they land.
class IngameMissionInfo : public Component {
public:
  /// The icon comes from the catalogue, so the widget also works where there is no board.
  void InitMission(MissionPtr goal, const ObjectContainer& container);
  /// `effectCount` is the number of this goal's flights still in the air.
  void Refresh(int effectCount, bool playCollectAnim);
  /// Raises the goal itself, which is the only time that the number goes up.
  void AddCount(int count);
  void SetText(std::string text);
  bool IsCheckImageEnable() const;

  /// The goal's count plus its flights, at the last refresh.
  int CurrentShowCount() const { return currentShowCount; }

  MissionPtr mission;
  Ref<Label> textCount;
  /// Needs the state "Collect".
  Ref<Animator> anim;
  Ref<Image> imageBlock;
  Ref<Image> imageComplete;
  /// May be absent.
  Ref<ParticleSystem> impactParticle;

  DESCRIBE(IngameMissionInfo, textCount, anim, imageBlock, imageComplete, impactParticle)

private:
  void PlayCollect();

  int currentShowCount = 0;
  /// The number on screen: the lowest so far.
  std::optional<int> minCount;
};

}  // namespace Pebblegrid
