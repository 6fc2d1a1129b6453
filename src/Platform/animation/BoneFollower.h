#pragma once

#include "Platform/animation/Skeleton.h"

namespace Platform {

/// Keeps its node on a bone of a skeleton. A box collider on the node takes the shape of the bone's box.
class BoneFollower : public Component {
public:
  /// Also moves there at once. An unknown bone is reported as missing.
  void Follow(Skeleton* target, std::string boneName);

  bool followsRotation = true;

  DESCRIBE(BoneFollower, skeleton, bone, followsRotation)

private:
  void LateUpdate() override;

  Ref<Skeleton> skeleton;
  std::string bone;
  /// Where the bone was found, and in which data.
  std::optional<size_t> index;
  const SkeletonData* searched = nullptr;
};

}  // namespace Platform
