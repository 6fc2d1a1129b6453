#include "Ferrow/data/startup/BuildInfoFetch.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

GALLERY_PAGE(TitleScreen) {
  GameStart::Begin();
  StepSeconds(0.5f);
  gallery.Shoot("title_screen");
}

/// The questions and notes that start-up and the sign-ins open, over the title as the player first meets them.
GALLERY_PAGE(TitlePopups) {
  // Every shot falls within the title's own two seconds, before the start-up moves on.
  GameStart::Begin();
  StepSeconds(0.2f);

  BuildInfoFetch::ShowForceUpdateQuestion();
  StepSeconds(0.3f);
  gallery.Shoot("title_force_update");

  const std::pair<E_Popup, const char*> notes[] = {
      {E_Popup::PopupFacebookLogIn, "signin_social_connected"},
      {E_Popup::PopupAppleLogIn, "signin_platform_done"},
      {E_Popup::PopupFacebookLogInFailed, "signin_social_failed"},
  };
  for (const auto& [popup, name] : notes) {
    PopupManager::Instance().DeleteAllPopup();
    PopupManager::Instance().Open(popup);
    StepSeconds(0.3f);
    gallery.Shoot(name);
  }

  PopupManager::Instance().DeleteAllPopup();
  auto* ask = PopupManager::Instance().Open<PopupAsk>(E_Popup::PopupAsk);
  ask->SetAskSetting("Popup_Quit_Title", "Popup_Quit_Desc", true, true, {}, {}, "Popup_Quit_Button_Stay",
                     "Popup_Quit_Button_Quit");
  StepSeconds(0.3f);
  gallery.Shoot("lobby_quit_question");
}
