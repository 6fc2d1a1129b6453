#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// The talent show's introduction: how won levels score cups, and a way straight into the next level.
class PopupTalentShowStart : public Popup {
public:
  PopupTalentShowStart();

  Kit::Widget Compose();
  void OnPopupOpen() override;
  /// Closes every popup and opens the level start for the current level.
  void OnClickPlay();
};
