#include "Ferrow/lobby/popups/PopupAsk.h"

#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/ui/LocalizedLabel.h"

namespace {

// The ids of the recipes in content/sound/popup.json.
constexpr const char* kOpenSound = "popup_appear";
constexpr const char* kCloseSound = "popup_dismiss";

}  // namespace

PopupAsk::PopupAsk() {
  popupName = "PopupAsk";
  openSoundID = kOpenSound;
  closeSoundID = kCloseSound;
}

void PopupAsk::SetAskSetting(std::string titleTerm, std::string descTerm, bool closeWhenYes, bool closeWhenNo,
                             Action yes, Action no, std::optional<std::string> yesTerm,
                             std::optional<std::string> noTerm) {
  textTitle->SetTerm(std::move(titleTerm));
  textDesc->SetTerm(descTerm);
  // A pooled popup keeps the wording of its last use unless it is given the default again.
  textYes->SetTerm(yesTerm && !yesTerm->empty() ? *yesTerm : std::string(kDefaultYesTerm));
  textNo->SetTerm(noTerm && !noTerm->empty() ? *noTerm : std::string(kDefaultNoTerm));
  yesAction = std::move(yes);
  noAction = std::move(no);
  closePopupWhenYes = closeWhenYes;
  closePopupWhenNo = closeWhenNo;
  // A question that no answer closes must be answered: neither the back key nor a tap beside it may dismiss it, or the
  // player would be left with nothing to tap. Set on every use, for the popup is pooled.
  canBackButtonClose = useBackBlockClose = closeWhenYes || closeWhenNo;
  popupName = std::move(descTerm);
  AppEventManager::OnPopupOpenCheck();
}

void PopupAsk::OnClickYes() { Answer(yesAction, closePopupWhenYes); }

void PopupAsk::OnClickNo() { Answer(noAction, closePopupWhenNo); }

void PopupAsk::Answer(const Action& answer, bool closes) {
  // An answer that closes the question counts only while the question is on top: one tapped as another popup comes
  // over it would act for a question that stays open beneath.
  if (closes && PopupManager::Instance().GetCurrentPopup() != this) return;
  // The action may open another popup or leave the scene, so it is taken before the popup closes.
  const Action action = answer;
  if (closes) OnPopupClose();
  if (action) action();
}
