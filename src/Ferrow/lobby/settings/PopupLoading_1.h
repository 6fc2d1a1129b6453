#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// A small waiting popup over the one that sent a request, taken away by its opener when the answer comes. Neither
/// the back key nor a tap beside it closes it.
class PopupLoading_1 : public Popup {
public:
  PopupLoading_1();

  Kit::Widget Compose();
};
