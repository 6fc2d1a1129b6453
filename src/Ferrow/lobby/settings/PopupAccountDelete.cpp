/*
 * Moves through the pages by a step counter: 0 is the warning, 1 the typed word, 2 the last
 * question. ShowStep and ShowReady draw everything from step and isDeleteReady, so each handler
 * changes the field first and then calls them. Init has to run before the popup is used, because
 * it resets this state and connects the input. Only the server's success reaches OnDeleted, which
 * wipes the device and quits.
 */
#include "Ferrow/lobby/settings/PopupAccountDelete.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Log.h"
#include "Platform/device/Application.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/controls/TextField.h"

namespace {

constexpr std::string_view kKorean = "ko";
constexpr float kToastY = 0;

void ShowToast(std::string_view term) {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(Localization::Get(term), kToastY);
}

}  // namespace

PopupAccountDelete::PopupAccountDelete() {
  popupName = "PopupAccountDelete";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupAccountDelete::Init() {
  step = 0;
  isDeleteReady = false;
  isRequesting = false;
  if (inputMesh) {
    inputMesh->SetTextWithoutNotify("");
    inputMesh->onEndEdit.Subscribe(this, &PopupAccountDelete::CheckConfirm);
  }
  ShowStep();
  ShowReady();
}

std::string_view PopupAccountDelete::ConfirmWord() {
  return Platform::DeviceInfo::Current().language == kKorean ? kConfirmWordKorean : kConfirmWord;
}

// Step 0 shows pnPopup[0] alone; step 1 shows pnPopup[1] with pnUI[0]; step 2 keeps the frame and
// shows pnUI[1]. At step 0 the index step - 1 is -1, which matches no page, so the step pages are
// all hidden.
void PopupAccountDelete::ShowStep() {
  if (pnPopup.size() >= 2) {
    if (pnPopup[0]) pnPopup[0]->SetActive(step == 0);
    if (pnPopup[1]) pnPopup[1]->SetActive(step > 0);
  }
  for (int i = 0; i < static_cast<int>(pnUI.size()); ++i)
    if (pnUI[i]) pnUI[i]->SetActive(i == step - 1);
}

void PopupAccountDelete::ShowReady() {
  if (sprBtn.size() >= 2) {
    if (sprBtn[0]) sprBtn[0]->SetActive(!isDeleteReady);
    if (sprBtn[1]) sprBtn[1]->SetActive(isDeleteReady);
  }
}

void PopupAccountDelete::OnClickStep1() {
  step += 1;
  ShowStep();
}

// The comparison is exact: on a system that is not Korean, "delete" leaves the button locked.
// Editing a correct word into a wrong one locks it again.
void PopupAccountDelete::CheckConfirm(const std::string& typed) {
  isDeleteReady = typed == ConfirmWord();
  ShowReady();
  if (!isDeleteReady) ShowToast("Pop_AccountDeletion_Confirm_Toast");
}

void PopupAccountDelete::OnClickStep2() {
  if (!isDeleteReady) {
    ShowToast("Pop_AccountDeletion_Confirm_Toast");
    return;
  }
  step += 1;
  ShowStep();
}

void PopupAccountDelete::OnClickStep3() {
  // Only with a verified network and a login token; otherwise nothing happens and the page stays.
  if (isRequesting || IRVManager::Instance().CurrentNetStatus() != NetStatus::NetVerified ||
      !NetworkRequest::IsOnlineWithToken())
    return;
  // Blocks a second press while the server answers; a failure clears it so that the player can try
  // again, and a success ends in quitting.
  isRequesting = true;
  const Ref<PopupAccountDelete> self = this;
  NetworkRequest::RequestRemoveAccount(
      [self] {
        if (self) self->OnDeleted();
      },
      [self] {
        Platform::Log::Info("The server did not delete the account; the page stays");
        if (self) self->isRequesting = false;
      });
}

void PopupAccountDelete::OnDeleted() {
  AppEventDataManager::Data() = AppEventUserData{};
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  Platform::Preferences::DeleteAll();
  // Flushed before quitting, so that the deletion of the preferences reaches storage.
  Platform::Preferences::Flush();
  PacketContainer::Clear();
  // From here on the save writes nothing, so the quit below cannot put the old account back on the device.
  PlayerDataManager::state->isAccounrDelete = true;
  Platform::Application::Quit();
}
