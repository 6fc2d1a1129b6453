#include "Ferrow/level/PopupGameNoMove.h"

namespace {

constexpr const char* kOpenState = "Open";
constexpr const char* kCloseState = "Close";

}  // namespace

PopupGameNoMove::PopupGameNoMove() {
  popupName = "PopupGameNoMove";
  openSoundID = "popup_appear";
  // The banner is a notice, not a question: nothing under it is waiting for a tap on the dimmer.
  useBackBlockClose = false;
}

void PopupGameNoMove::OnPopupOpen() {
  // A pooled banner may come back from a close that the scene switch cut short.
  isClosing = false;
  if (anim) anim->Play(kOpenState);
  StartRoutine(CloseWhenShown());
}

Routine PopupGameNoMove::CloseWhenShown() {
  co_await Seconds(anim ? anim->Length(kOpenState) : 0);
  OnPopupClose();
}

void PopupGameNoMove::OnPopupClose() {
  if (isClosing) return;
  isClosing = true;
  if (anim) anim->Play(kCloseState);
  StartRoutine(PlayClose());
}

Routine PopupGameNoMove::PlayClose() {
  co_await Seconds(anim ? anim->Length(kCloseState) : 0);
  Popup::OnPopupClose();
  isClosing = false;
}
