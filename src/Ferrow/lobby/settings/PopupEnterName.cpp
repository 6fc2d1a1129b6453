/*
 * Checks a nickname on the device, sends it to the server and covers the wait with a loading
 * popup. The name must pass every check in OnClickEnter before a request goes out. The
 * loadingPopup reference doubles as the busy mark: while it is set, further presses are dropped,
 * and OnSuccess and OnFail both clear it. Success takes down all popups, while failure removes
 * only the loading one, so the player can try another name.
 */
#include "Ferrow/lobby/settings/PopupEnterName.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Text.h"
#include "Platform/ui/controls/TextField.h"
#include "Tamblin.Chat/Feature/BadWordFilter.h"

namespace {

constexpr float kToastY = -120;

bool IsNetVerified() { return IRVManager::Instance().CurrentNetStatus() == NetStatus::NetVerified; }

// True for an empty name too, since find_first_not_of finds nothing in it.
bool IsBlank(std::string_view name) { return name.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

PopupEnterName::PopupEnterName() {
  popupName = "PopupEnterName";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

bool PopupEnterName::IsAllowedCharacter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

void PopupEnterName::ShowToast(std::string_view term) {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(Localization::Get(term), kToastY);
}

void PopupEnterName::OnPopupOpen() {
  Popup::OnPopupOpen();
  // Both kinds share this class; only the settings' kind is held to the single change.
  isPopup = type == E_Popup::PopupChangeName_Obsolete;
  loadingPopup = nullptr;
  if (!inputName) return;
  inputName->SetTextWithoutNotify("");
  // Each added character is checked alone: 'k' is returned unchanged, while '7', a space or 'é'
  // shows the toast and yields 0 instead.
  inputName->onValidateInput = [](const std::string&, int, char32_t added) -> char32_t {
    if (IsAllowedCharacter(added)) return added;
    ShowToast("Popup_Name_Error");
    return 0;
  };
  inputName->onSubmit.Subscribe(this, &PopupEnterName::OnSubmit);
}

void PopupEnterName::OnSubmit(const std::string&) { OnClickEnter(); }

void PopupEnterName::OnClickClear() {
  if (inputName) inputName->SetText("");
}

void PopupEnterName::OnClickEnter() {
  if (loadingPopup) return;
  if (isPopup && PlayerDataManager::IsGetChangeName()) {
    OnPopupClose();
    ShowToast("Message_Cannot_Change_Name");
    return;
  }
  // A missing input counts as an empty name and ends at the blank check.
  const std::string name = inputName ? inputName->Text() : std::string();
  if (IsBlank(name) || Tamblin::Chat::Feature::BadWordFilter::IsBadWord(name)) {
    ShowToast("Popup_Name_CanNotUse");
    return;
  }
  if (!IsNetVerified()) {
    ShowToast("Message_NoInternet_Default");
    return;
  }
  // Without a login token the request is not sent and no answer would ever close the loading popup.
  if (!NetworkRequest::IsOnlineWithToken()) {
    OnFail();
    return;
  }
  const Ref<PopupEnterName> self = this;
  NetworkRequest::RequestSetUserNickname(
      name,
      [self, name] {
        if (self) self->OnSuccess(name);
      },
      [self] {
        if (self) self->OnFail();
      });
  loadingPopup = PopupManager::Instance().Open(E_Popup::PopupLoading_1);
}

void PopupEnterName::OnSuccess(std::string name) {
  PlayerDataManager::UserNicknameChangeTemporary(std::move(name));
  if (MNRanking* ranking = MNRanking::Find()) ranking->ChangeNameSetUI();
  if (isPopup) PlayerDataManager::IsSetChangeName();
  loadingPopup = nullptr;
  // Copied first, because deleting all popups can destroy this one; after that call only the local
  // copy is used.
  const Action onClose = closeEvent;
  PopupManager::Instance().DeleteAllPopup();
  if (onClose) onClose();
}

void PopupEnterName::OnFail() {
  if (loadingPopup) PopupManager::Instance().Remove(*loadingPopup);
  loadingPopup = nullptr;
  ShowToast(IsNetVerified() ? "Popup_Name_CanNotUse" : "Message_NoInternet_Default");
}
