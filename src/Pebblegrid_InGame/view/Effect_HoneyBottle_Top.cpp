/*
 * Starts a half-second tween of the node's local x to a random place within one `SlotOffset`
 * either way, then passes its arguments on unchanged to the base set-up. Only x is tweened, so y
 * stays free for other motion.
 */
#include "Pebblegrid_InGame/view/Effect_HoneyBottle_Top.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Random.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kDriftSeconds = 0.5f;

}  // namespace

REGISTER_COMPONENT(Effect_HoneyBottle_Top);

void Effect_HoneyBottle_Top::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                        const std::string& spreadBlockKeyID) {
  Tweens::MoveLocalX(GetNode(), static_cast<float>(Random::Range(-Global::SlotOffset, Global::SlotOffset)),
                     kDriftSeconds);
  Effect::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

}  // namespace Pebblegrid
