#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// Tells the player that they are signed in with their platform account; their progress is kept with it. Its opener may
/// hand it a close action, such as reloading the lobby with the account's save.
class PopupAppleLogIn : public Popup {
public:
  PopupAppleLogIn();

  Kit::Widget Compose();
};
