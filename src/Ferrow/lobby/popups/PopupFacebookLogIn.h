#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// Tells the player that their social account is now connected; their progress is kept with it. Its opener may hand it
/// a close action, such as reloading the lobby with the account's save.
class PopupFacebookLogIn : public Popup {
public:
  PopupFacebookLogIn();

  Kit::Widget Compose();
};
