#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
class SkeletonGraphic;
}  // namespace Platform

/// "Area complete!" over the room once its last prop is built. After its banner has played the room is emptied for
/// the replay of every build, and the clear sequence goes on.
class PopupEpisodeClear : public Popup {
public:
  PopupEpisodeClear();
  Kit::Widget Compose();
  void OnPopupOpen() override;
  void InitData(Action onComplete);

  Action OnEpisodeComplete;
  Ref<Node> banner;
  /// The burst about the banner: its "start" plays once as the popup opens.
  Ref<SkeletonGraphic> skeletonGraphic;

private:
  Routine CompleteAnimation();
};

/// The speed switch shown while a finished episode replays its builds: normal or fast, remembered for the next
/// replay.
class PopupEpisodeClearAnimSpeed : public Popup {
public:
  PopupEpisodeClearAnimSpeed();
  Kit::Widget Compose();
  void OnPopupOpen() override;
  void OnPopupClose() override;
  void Init();
  void OnClickAuto();
  void SettingAuto();
  /// The time scale and the button's label of the stored replay speed; the episode view shares them.
  static void ApplySpeedStep(Label* label);
  /// Normal to fast and back, remembered for the next replay.
  static void NextSpeedStep();

  Ref<Label> localAutoTwice;
};

/// Opens the next episode: its picture and name, and one button that unlocks it, once however often it is tapped.
class PopupEpisodeUnlock : public Popup {
public:
  PopupEpisodeUnlock();
  Kit::Widget Compose();
  void OnPopupOpen() override;
  void Init();
  void OnClickUnLock();

  Ref<Image> imgBg;
  Ref<Label> txtTitle;
  bool isClick = false;
};
