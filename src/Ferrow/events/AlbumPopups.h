#pragma once

#include <optional>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecCollectRows.h"
#include "Ferrow/events/StepByStepPopup.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// How a draw works, in four pictures that come in one after another; a tap shows them all, and it closes only once
/// they are all there. It names the ordinary ticket or the spring ticket.
class PopupPhotoAlbumInfo : public StepByStepPopup {
public:
  static constexpr int kSteps = 4;

  PopupPhotoAlbumInfo();

  Kit::Widget Compose();
  void Init(ItemType ticket, Action endAction);

  std::vector<Ref<Node>> ticketInfos;
  Action endAction;

protected:
  std::span<const Beat> Beats() const override;
  /// After the close, the action its opener gave.
  void OnSequenceClosed() override;
};

/// A photo that is not open yet, with the way back to playing.
class PopupPhotoAlbumLocked : public Popup {
public:
  PopupPhotoAlbumLocked();

  Kit::Widget Compose();
  void SetImage(int photo);
  void OnClickPlay();

  std::vector<Ref<Image>> imgBg;
  Ref<Label> txtTitle;
};

/// The photo that a completion has just opened; its button shows it.
class PopupPhotoAlbumUnlock : public Popup {
public:
  PopupPhotoAlbumUnlock();

  Kit::Widget Compose();
  void SetImage(int photo, const SpecCollectAlbum& row, int kind);
  void OnClickPlay();

  std::vector<Ref<Image>> imgBg;
  Ref<Label> txtTitle;
  int idx = 0;
};
