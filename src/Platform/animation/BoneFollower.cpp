/*
 * Places a node on a bone by carrying the bone's transform into the world, then fits the node's
 * box collider, if it has one, to the bone's box.
 */
#include "Platform/animation/BoneFollower.h"

#include "Platform/scene/Collider.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(BoneFollower);

void BoneFollower::Follow(Skeleton* target, std::string boneName) {
  skeleton = target;
  bone = std::move(boneName);
  searched = nullptr;
  LateUpdate();
}

void BoneFollower::LateUpdate() {
  if (!skeleton || !skeleton->Data()) return;
  // The data is noted before the search, so a missing bone is reported once for each change of
  // data, not at every update.
  if (std::exchange(searched, skeleton->Data()) != skeleton->Data()) {
    index = skeleton->FindBone(bone);
    if (!index) Log::Missing("bone", bone);
  }
  if (!index) return;

  Node& follower = GetNode();
  const Affine toWorld = skeleton->GetNode().LocalToWorld() * skeleton->BoneTransform(*index);
  follower.SetPosition({toWorld.origin, follower.Position().z});
  if (followsRotation) follower.SetRotation(Degrees(std::atan2(toWorld.xAxis.y, toWorld.xAxis.x)));

  auto* collider = follower.Get<BoxCollider>();
  if (!collider) return;
  const Affine& own = follower.LocalToWorld();
  // The collider lives in the follower's own space, so this comes after the move above.
  // Subtracting the origin from the carried axis tips leaves the axes.
  const Vec2 origin = own.InversePoint(toWorld.origin);
  const Affine toFollower{own.InversePoint(toWorld.Point({1, 0})) - origin,
                          own.InversePoint(toWorld.Point({0, 1})) - origin, origin};
  const Rect box = toFollower.Bounds(skeleton->BoneBox(*index));
  collider->offset = box.Center();
  collider->size = box.Size();
}

}  // namespace Platform
