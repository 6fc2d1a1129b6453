#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
class Skeleton;
}  // namespace Platform

/// An episode's card lets the player watch the area again: its room, empty at first, builds every prop of the
/// episode one after another in a skeleton of its own, with the chosen looks, at the replay speed the player picks.
/// The finished room stays on screen with its points to tap until the popup closes.
class PopupEpisodeAnimation : public Popup {
public:
  PopupEpisodeAnimation();
  Kit::Widget Compose();
  void OnPopupOpen() override;
  void OnPopupClose() override;
  /// Loads the episode's room and starts the replay; the fade lifts once it plays.
  Task<> Init(int idx);
  void InitLocal();
  void OnClickAuto();
  void SettingAuto();

  Ref<Skeleton> skeletonGraphic;
  Ref<Node> objBg;
  Ref<Node> trParent;
  Ref<Node> trBoneParent;
  Ref<Label> localAutoTwice;
  Ref<Image> imgFade;
  Ref<Node> loading;
  /// The looks of the replayed props.
  Skin skin;
};
