#pragma once

#include <functional>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/ui/EventSystem.h"

/// A fresh player who has won level 1 and sits in the lobby once its reward chain has run to its end and the offer
/// that follows it has been declined.
class LobbyFixture : public LevelFixture {
protected:
  /// Whether the popup on top has finished opening and takes input.
  static bool IsPopupAtRest() {
    const Popup* shown = PopupManager::Instance().GetCurrentPopup();
    return shown && !Platform::Tweens::IsTweening(shown->GetNode()) && Platform::EventSystem::IsEnabled();
  }
  /// Whether no popup is open or closing, no popup's dimmer is still fading out, and the lobby takes input.
  bool IsLobbyFree() const {
    const PopupManager& popups = PopupManager::Instance();
    return !popups.IsOpendedPopup() && !popups.isClosePopup && Platform::EventSystem::IsEnabled() &&
           !driver.Find("PopupCanvas/BackBlocking");
  }

  /// Wins the level and waits in the lobby until the chain after it has ended and input is back.
  void WinIntoQuietLobby() {
    Game().SetState(Pebblegrid::GameState::Success);
    LeaveClearPopup();
    driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find(); }, 60);
    UIManagerLobby::Find()->onEntryChainEnd.Subscribe([this] { ++entryChainEnds; });
    driver.WaitUntil([this] { return entryChainEnds > 0 && Platform::EventSystem::IsEnabled(); }, 30);
    // The offer to skip the next level comes once the lobby is quiet after the first level; it is declined.
    driver.WaitUntil(
        [] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupSkipLevel && IsPopupAtRest(); },
        10);
    driver.PressBack();
    driver.WaitUntil([this] { return IsLobbyFree(); }, 10);
  }

  UIManagerLobby& Lobby() const { return *UIManagerLobby::Find(); }

  /// Plays the player's next level, gathers `pieces` of the collect event's mission item, wins it on the first try and
  /// waits in the lobby until the chain after it has ended. `onPopup` is asked about each popup that shows meanwhile
  /// and closes it.
  void WinAndSettle(int pieces, const std::function<void(Popup&)>& onPopup) {
    PlayLevel({.rows = {"R G B", "G B R", "B R G"}, .goals = "N:R:10", .moves = 5}, PlayerDataManager::Level());
    Game().outGameCollectCount = pieces;
    Game().SetState(Pebblegrid::GameState::Success);
    LeaveClearPopup();
    driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find(); }, 60);
    entryChainEnds = 0;
    UIManagerLobby::Find()->onEntryChainEnd.Subscribe([this] { ++entryChainEnds; });
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (entryChainEnds > 0 && !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled())
        return;
      driver.Step();
      Popup* shown = PopupManager::Instance().GetCurrentPopup();
      if (!shown || !Platform::EventSystem::IsEnabled()) continue;
      driver.WaitUntil([shown] { return PopupManager::Instance().GetCurrentPopup() != shown || IsPopupAtRest(); }, 10);
      if (PopupManager::Instance().GetCurrentPopup() == shown) onPopup(*shown);
    }
    FAIL() << "the chain after the level did not end";
  }

  /// Takes the day's stamp of a calendar and a reward popup's items, opening a box first; closes any other popup.
  void TakeOrClose(Popup& popup) {
    if (auto* calendar = dynamic_cast<PopupDailyEvent*>(&popup)) {
      // The stamp lands, and the calendar closes by itself.
      calendar->OnClickReceive();
      driver.WaitUntil([calendar] { return PopupManager::Instance().GetCurrentPopup() != calendar; }, 10);
      return;
    }
    auto* reward = dynamic_cast<PopupItemReward*>(&popup);
    if (!reward) {
      popup.OnPopupClose();
      return;
    }
    if (reward->itemType == ItemType::RewardBox && !reward->isOpenRewardBox) {
      driver.Tap("PopupItemReward/Tap");
      driver.WaitUntil([reward] { return reward->itemCreateCnt >= reward->maxCreateitemCnt; }, 5);
      driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);
    }
    driver.Tap("PopupItemReward/Tap");
    // The items fly home and the popup goes.
    driver.WaitUntil([reward] { return PopupManager::Instance().GetCurrentPopup() != reward; }, 10);
  }

  int entryChainEnds = 0;
};
