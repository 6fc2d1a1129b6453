#include "Ferrow/common/PopupCatalogue.h"

#include "Ferrow/data/social/PopupFacebookLogInFailed.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/popup/TemplatePopupNotice.h"
#include "Platform/ui/kit/Compose.h"

void LoadPopupCatalogue() {
  auto list = std::make_shared<PopupList>();
  // One line for each kind of popup.
  list->dicPopupList[E_Popup::PopupNotice] = Kit::TemplateOf<TemplatePopupNotice>("PopupNotice");
  list->dicPopupList[E_Popup::PopupFacebookLogInFailed] =
      Kit::TemplateOf<PopupFacebookLogInFailed>("PopupFacebookLogInFailed");
  DataAssets::Load(std::move(list));

  PopupManager::AddPopupNameNeedPrevRoute({"PopupShop"});
}
