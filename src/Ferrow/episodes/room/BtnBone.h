#pragma once

#include <optional>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Skeleton;
class BoneFollower;
}  // namespace Platform

/// A tappable point of a built prop: it stands on the bone "LV0" + prop + "_01_0" + bone of the room and takes that
/// bone's box, so a tap on the prop's part finds it. A tap plays the point's animation, flips an on/off point, marks
/// a click point as used, or opens the prop's dialogue.
class BtnBone : public Component {
public:
  /// The saved on/off state of a point; none for one never used.
  static std::optional<bool> SavedInteraction(int episode, int prob, int bone);
  static void SaveInteraction(int episode, int prob, int bone, bool isOn);

  /// Variation is always 1 whatever is passed: the points of every variation share their names.
  void Init(Skeleton* skeleton, int idx, int bone, int variation, int currentEpisode, bool isPopup);
  void SetBone();
  void OnClickBtn();

  int idx = 0;
  int bone = 0;
  int variation = 1;
  int currentEpisode = 0;
  bool isPopup = false;
  Ref<BoneFollower> boneSpin;
  Ref<Skeleton> spineGraphic;

  DESCRIBE(BtnBone, idx, bone, variation, currentEpisode, isPopup)

private:
  /// The stem of the point's animations.
  std::string Stem() const;
};
