#include "Ferrow/lobby/popups/PopupFacebookLogIn.h"

namespace {

// The ids of the recipes in content/sound/popup.json.
constexpr const char* kOpenSound = "popup_appear";
constexpr const char* kCloseSound = "popup_dismiss";

}  // namespace

PopupFacebookLogIn::PopupFacebookLogIn() {
  popupName = "PopupFacebookLogIn";
  openSoundID = kOpenSound;
  closeSoundID = kCloseSound;
}
