#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Label;
}  // namespace Platform

/// The win streak's introduction, with the time left in the week while it runs, and a way straight into the next
/// level.
class PopupWinningStart : public Popup {
public:
  PopupWinningStart();

  Kit::Widget Compose();
  void OnPopupOpen() override;
  void OnClickPlay();

  Ref<Label> txtTime;
  /// Holds the countdown; shown only while the week runs.
  Ref<Node> objTime;

protected:
  void Update() override;
};
