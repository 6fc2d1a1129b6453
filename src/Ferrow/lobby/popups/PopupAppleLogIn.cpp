#include "Ferrow/lobby/popups/PopupAppleLogIn.h"

namespace {

// The ids of the recipes in content/sound/popup.json.
constexpr const char* kOpenSound = "popup_appear";
constexpr const char* kCloseSound = "popup_dismiss";

}  // namespace

PopupAppleLogIn::PopupAppleLogIn() {
  popupName = "PopupAppleLogIn";
  openSoundID = kOpenSound;
  closeSoundID = kCloseSound;
}
