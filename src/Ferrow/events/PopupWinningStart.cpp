/*
 * Runs the win streak's introduction popup: it reports the opening, counts down the week and
 * starts a level from the lobby.
 */
#include "Ferrow/events/PopupWinningStart.h"

#include <algorithm>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/ui/Label.h"

PopupWinningStart::PopupWinningStart() {
  popupName = "PopupWinningStart";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupWinningStart::OnPopupOpen() {
  AppEventManager::OnPopupOpenCheck();
  // Decided once, at opening; a week that ends while the popup is open leaves the countdown
  // visible, held at zero by Update.
  if (objTime) objTime->SetActive(MNTimer::GetWinningShowTimer() > 0);
}

void PopupWinningStart::Update() {
  if (txtTime)
    Modules::GameUtils::SetLocalizedTimeFormat(
        *txtTime, static_cast<std::int64_t>(std::max(0.0, MNTimer::GetWinningShowTimer())));
}

void PopupWinningStart::OnClickPlay() {
  PopupManager& popups = PopupManager::Instance();
  while (popups.IsOpendedPopup()) popups.Close();
  // The loop has closed this popup as well, so only the lobby is used from here.
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickGameStart();
}
