#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// Tells the player that the social sign-in failed or was called off; they stay signed in as before.
class PopupFacebookLogInFailed : public Popup {
public:
  PopupFacebookLogInFailed();

  Kit::Widget Compose();
};
