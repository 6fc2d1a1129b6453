/*
 * Places a masked picture from the real piece's distance to its destination, in each late update
 * until the piece arrives or is gone. The base `Initialize` is not called, so no activation
 * routine runs and `Follow` alone ends the effect.
 */
#include "Pebblegrid_InGame/view/Effect_FakeBlockDrop.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/view/PiecePicture.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

/// Just in front of a piece that rests in the same cell.
constexpr float kDepth = -0.001f;

}  // namespace

REGISTER_COMPONENT(Effect_FakeBlockDrop);

void Effect_FakeBlockDrop::Initialize(SlotObject* cell, const std::string& parameter, float, const std::string&) {
  slot = cell;
  // Until `SetTarget` is called, `Follow` finds no target and despawns the effect, so the call
  // must come before the next late update.
  target = nullptr;
  spriteAssistant->GetNode().SetLocalScale(PiecePicture::Show(*spriteAssistant, parameter));
  spriteAssistant->SetMaskEnable(true);
}

void Effect_FakeBlockDrop::SetTarget(BlockObject* piece, SlotObject* destination) {
  target = piece;
  targetSlot = destination;
  Follow();
}

void Effect_FakeBlockDrop::Follow() {
  if (!target || !targetSlot) return OnDespawn();
  const Vec3 aboveDestination = target->GetNode().Position() - targetSlot->GetNode().Position();
  // A piece one cell above its destination puts the picture at height 0; half a cell above, the
  // picture is half a cell down.
  GetNode().SetLocalPosition({aboveDestination.x, aboveDestination.y - Global::SlotOffset, kDepth});
  if (aboveDestination.y <= 0) OnDespawn();
}

}  // namespace Pebblegrid
