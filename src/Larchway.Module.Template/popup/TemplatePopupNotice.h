#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// The framework's own notice: a title, a line of text and a button that closes it.
class TemplatePopupNotice : public Popup {
public:
  TemplatePopupNotice();

  Kit::Widget Compose();
  /// The text is shown as it is given: a caller passes words that are already in the player's language.
  void SetNoticeDesc(std::string desc);

  Ref<Label> textDesc;
};
