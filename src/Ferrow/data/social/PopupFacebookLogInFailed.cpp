#include "Ferrow/data/social/PopupFacebookLogInFailed.h"

namespace {

// The ids of the recipes in content/sound/popup.json.
constexpr const char* kOpenSound = "popup_appear";
constexpr const char* kCloseSound = "popup_dismiss";

}  // namespace

PopupFacebookLogInFailed::PopupFacebookLogInFailed() {
  popupName = "PopupFacebookLogInFailed";
  openSoundID = kOpenSound;
  closeSoundID = kCloseSound;
}
