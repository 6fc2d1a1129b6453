#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class SkeletonGraphic;
}

/// The short loading screen while a skip to a later level takes effect: a character that hops ahead.
class PopupSkipLevel_Loading : public Popup {
public:
  static constexpr const char* kStartAnimation = "start";

  PopupSkipLevel_Loading();

  Kit::Widget Compose();

  void OnPopupOpen() override;

  Ref<SkeletonGraphic> skeleton;
};
