#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Skeleton;
}

/// Plays a skeleton's intro when it shows and then loops its idle.
class SkeletonGraphicAnimationInitializer : public Component {
public:
  Routine SetIdleStateCoroutine();

  std::string initAnimName;
  bool isLoop = false;
  std::string loopIdleName;

private:
  void Awake() override;
  void OnEnable() override;

  Ref<Skeleton> sk;
};
