/*
 * Fills the notice's two bound labels with the caller's texts and closes it on request.
 * SetNoticeDesc also does the analytics' open check, so each call counts as an opening.
 */
#include "Ferrow/lobby/popups/PopupNotice.h"

#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/ui/Label.h"

PopupNotice::PopupNotice() {
  popupName = "PopupNotice";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupNotice::SetNoticeDesc(std::string title, std::string desc) {
  textTitle->SetText(std::move(title));
  textDesc->SetText(std::move(desc));
  AppEventManager::OnPopupOpenCheck();
}

void PopupNotice::OnClose() {
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  OnPopupClose();
}
