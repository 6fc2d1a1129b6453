#pragma once

#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/EventSystem.h"

/// A fresh player who has won level 1 and sits in the lobby once its reward chain has run to its end and the offer
/// that follows it has been declined.
class LobbyFixture : public LevelFixture {
protected:
  /// Wins the level and waits in the lobby until the chain after it has ended and input is back.
  void WinIntoQuietLobby() {
    Game().SetState(Pebblegrid::GameState::Success);
    LeaveClearPopup();
    driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find(); }, 60);
    UIManagerLobby::Find()->onEntryChainEnd.Subscribe([this] { ++entryChainEnds; });
    driver.WaitUntil([this] { return entryChainEnds > 0 && Platform::EventSystem::IsEnabled(); }, 30);
    // The offer to skip the next level comes once the lobby is quiet after the first level; it is declined.
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupSkipLevel; }, 10);
    driver.Wait(0.5f);
    driver.PressBack();
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled(); },
                     10);
    driver.Wait(0.5f);
  }

  UIManagerLobby& Lobby() const { return *UIManagerLobby::Find(); }

  int entryChainEnds = 0;
};
