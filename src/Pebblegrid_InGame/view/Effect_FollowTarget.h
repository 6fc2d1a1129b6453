#pragma once

#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

/// An effect that stays on top of another object.
class Effect_FollowTarget : public Effect {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  void SetTarget(Node* followed) { target = followed; }

  /// Without one the effect stays where it is.
  Lease<Node> target;

private:
  void Update() override;
};

}  // namespace Pebblegrid
