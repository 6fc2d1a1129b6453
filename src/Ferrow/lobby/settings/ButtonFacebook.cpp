#include "Ferrow/lobby/settings/ButtonFacebook.h"

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Ferrow/data/startup/BackgroundSyncManager.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Ferrow/lobby/settings/PopupSettings.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/LocalizedLabel.h"

REGISTER_COMPONENT(ButtonFacebook);

void ButtonFacebook::Awake() {
  if (Button* button = GetNode().Get<Button>()) button->onClick.Subscribe(this, &ButtonFacebook::OnClick);
}

void ButtonFacebook::OnEnable() { RefreshLabel(); }

void ButtonFacebook::RefreshLabel() {
  if (label) label->SetTerm(std::string(FacebookManager::IsLoggedIn() ? kLogoutTerm : kLoginTerm));
}

void ButtonFacebook::OnClick() {
  ClickFeedback::Play();
  if (FacebookManager::IsLoggedIn()) {
    AskLogOut();
    return;
  }
  if (!isLoggingIn) LogIn();
}

void ButtonFacebook::AskLogOut() {
  auto* ask = PopupManager::Instance().Open<PopupAsk>(E_Popup::PopupAsk);
  if (!ask) return;
  const Ref<ButtonFacebook> self = this;
  ask->SetAskSetting("Popup_Facebook_Logout_Title", "Popup_Facebook_Logout_Desc", true, true, [self] {
    PlayerDataManager::PlayEvent(PlayerDataManager::EventType::FacebookLoginChanged);
    FacebookManager::Instance().CallFBLogout();
    if (self) self->RefreshLabel();
  });
}

Task<> ButtonFacebook::LogIn() {
  const Ref<ButtonFacebook> self = this;
  isLoggingIn = true;
  // Taken before the sign-in starts: a service that refuses at once has opened the login-failed popup by the time
  // the call returns, and the wait below must see that as the settings having gone from the top.
  const Popup* settings = PopupManager::Instance().GetCurrentPopup();
  Loading::Instance().ShowLoading();
  FacebookManager::Instance().CallFBLogin();
  // The chat reconnects as the account that the sign-in brings.
  if (ChatManager* chat = ChatManager::Find()) chat->Disconnect();

  // A failed or cancelled sign-in opens the login-failed popup over the settings, which ends the wait.
  co_await Until(
      [settings] { return FacebookManager::IsLoggedIn() || PopupManager::Instance().GetCurrentPopup() != settings; });

  if (ChatManager* chat = ChatManager::Find()) chat->ReConnect();
  if (self) self->isLoggingIn = false;
  if (!FacebookManager::IsLoggedIn()) {
    Loading::Instance().HideLoading();
    co_return;
  }
  if (self) self->RefreshLabel();
  co_await BackgroundSyncManager::Instance().ReLogin(true, false);
  // Without build info the re-login sends nothing, and so nothing would take the overlay down.
  if (!PlayerDataManager::state->buildInfo) Loading::Instance().HideLoading();
  PlayerDataManager::PlayEvent(PlayerDataManager::EventType::FacebookLoginChanged);
}
