#include "Pebblegrid_InGame/board/BlockObject.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
// A piece is a child of its cell, so its local position is how far it has yet to go. Working with that alone keeps a
// fall the same wherever the board stands on the screen.

namespace {

/// How much longer a piece waits for its match check when it bounces on landing.
constexpr float kBounceSeconds = 0.055f;
/// In front of the pieces at rest.
constexpr float kFallingDepth = -0.001f;

void AskForMatch(BlockObject* piece, float delay) {
  InGameManager::Instance().matchAssistant->MatchBlock(piece, delay, true);
}

}  // namespace

// Here, beside the steps of a fall, which ask it several times for every falling piece in every frame.
bool BlockObject::IsFarFromSlot() const { return slot && GetNode().LocalPosition().y > 0; }

void BlockObject::UpdateFall() {
  if (state == BlockState::Transform || !slot) return;
  if (IsFarFromSlot() && !info->IsAttactedAtSlot())
    Fall();
  else if (state == BlockState::Drop && slot->IsDropWaitOver())
    Land();
}

void BlockObject::Land() {
  GetNode().SetLocalPosition(Vec3(0));
  const bool bounces = dropSpeed != Global::MinVelocity && PlayFallAnimation(FallPose::DropEnd);
  dropSpeed = 0;
  SetState(BlockState::Normal);
  AskForMatch(this, (bounces ? kBounceSeconds : 0) + Global::MatchDelay);
}

void BlockObject::Fall() {
  PlayFallAnimation(FallPose::Dropping);
  if (state == BlockState::Normal) dropSpeed = Global::MinVelocity;
  // Most calls find it falling already.
  if (state != BlockState::Drop) SetState(BlockState::Drop);
  if (!slot) return;
  DropPosition();
  if (!IsFarFromSlot()) PassOn();
}

Vec3 BlockObject::GetDropMoveVector() const {
  if (!IsFarFromSlot()) return Vec3(0);
  const float x = GetNode().LocalPosition().x;
  if (x == 0) return {0, -1, 0};
  return Vec3(x > 0 ? -1 : 1, -1, 0) * Global::DiagonalVelocity;
}

void BlockObject::DropPosition() {
  const float delta = Time::Delta();
  moveVector = GetDropMoveVector();
  Vec3 position = GetNode().LocalPosition() + moveVector * dropSpeed * delta;
  const bool hasPassedColumn = position.x * moveVector.x > 0;
  if (hasPassedColumn) position.x = 0;
  position.z = kFallingDepth;
  GetNode().SetLocalPosition(position);

  dropSpeed += Global::Velocity * delta;
  const SlotObject* lower = slot->connectedSlots[Direction::Down];
  const BlockObject* ahead = lower ? lower->Blocks[info->Layer()] : nullptr;
  if (ahead && ahead->state == BlockState::Drop) dropSpeed = std::min(dropSpeed, ahead->dropSpeed);
  dropSpeed = std::min<float>(dropSpeed, Global::MaxVelocity);
}

void BlockObject::PassOn() {
  SlotObject& from = *slot;
  const SlotObject* lower = from.connectedSlots[Direction::Down];
  BlockObject* support = lower ? lower->Blocks.Top() : nullptr;

  Node& node = GetNode();
  if (!from.info->PassToNextSlot(this)) {
    node.SetLocalPosition({node.LocalPosition().x, 0, 0});
    return;
  }
  const int columnsAside = from.index.x - slot->index.x;
  if (columnsAside == 0) return;
  const float height = node.LocalPosition().y;
  node.SetLocalPosition({height * static_cast<float>(columnsAside), height, 0});
  // The piece that this one slid off may have left its match to it.
  if (support) AskForMatch(support, 0);
}

}  // namespace Pebblegrid
