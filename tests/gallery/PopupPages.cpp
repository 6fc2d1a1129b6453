/*
 * Photographs one notice alone, a second opened over it, and a pair opened as an overlay.
 * Templates are registered first, then each notice is opened through the popup manager and given
 * its text, with half a second to appear before the picture.
 */
#include "Ferrow/common/PopupCatalogue.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/popup/TemplatePopupNotice.h"
#include "Platform/ui/kit/Compose.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"
#include "support/sample/SampleScreen.h"

namespace {

/// The framework's notice serves for two kinds, so that two can stand on the stack.
void LoadPopups() {
  LoadPopupCatalogue();
  // Written after the catalogue loads, so these two entries stand over whatever it held for the
  // same kinds.
  PopupList::Instance()->dicPopupList[E_Popup::PopupNotice] = Kit::TemplateOf<TemplatePopupNotice>("PopupNotice");
  PopupList::Instance()->dicPopupList[E_Popup::PopupAsk] = Kit::TemplateOf<TemplatePopupNotice>("PopupAsk");
}

// The kind must have been registered by LoadPopups: the cast to a reference throws if the popup is
// of another class.
void OpenNotice(E_Popup type, std::string text, bool isOverlay = false) {
  auto& notice = dynamic_cast<TemplatePopupNotice&>(*PopupManager::Instance().Open(type, {}, isOverlay, isOverlay));
  notice.SetNoticeDesc(std::move(text));
}

}  // namespace

GALLERY_PAGE(Popups) {
  LoadPopups();
  ShowSampleScreen();
  StepFrames(2);

  OpenNotice(E_Popup::PopupNotice, "The shop is closed for a moment.\nPlease try again in a few minutes.");
  StepSeconds(0.5f);
  gallery.Shoot("popup_notice");

  OpenNotice(E_Popup::PopupAsk, "A second notice hides the first one under it.");
  StepSeconds(0.5f);
  gallery.Shoot("popup_stacked");

  // Clears the first pair, so that the overlay is shown over one notice only.
  PopupManager::Instance().DeleteAllPopup();
  OpenNotice(E_Popup::PopupNotice,
             "Your team has sent you five hearts!\n\nOpen your mailbox to take them, and send some back to say "
             "thank you.\n\nHearts in the mailbox keep for a week.");
  OpenNotice(E_Popup::PopupAsk, "This one overlaps the one below.", true);
  StepSeconds(0.5f);
  gallery.Shoot("popup_overlapping");
}
