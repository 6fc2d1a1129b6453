#pragma once

#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/animation/Curve.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

class SpriteAssistant;

/// The picture of a piece that is thrown in an arc onto a target. Its parameter is the piece's key and its creation
/// delay the time of flight.
class Effect_FakeBlockFly : public Effect {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;
  /// Call it in the frame of creation.
  void SetTarget(Node* destination) { target = destination; }

  /// The picture's scale over the flight. It also rises by three cells for each unit above 1.
  Curve scaleCurve;
  /// The share of the way covered over the flight.
  Curve moveCurve;
  /// On the picture, which is a child of the effect.
  Ref<SpriteAssistant> spriteAssistant;
  Ref<Node> target;

  DESCRIBE_DERIVED(Effect_FakeBlockFly, Effect, scaleCurve, moveCurve, spriteAssistant)
};

}  // namespace Pebblegrid
