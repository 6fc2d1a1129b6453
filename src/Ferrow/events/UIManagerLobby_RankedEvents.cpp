/*
 * Decides whether the talent show and win streak buttons appear in the lobby. Each event's Init
 * weighs its open flag against the states of both events, and its icon setting then applies the
 * start level before the button sets itself up. While an event is open, a busy rival hides its
 * button; once it is closed, only its own unfinished run keeps the button.
 */
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/TalentShowButton.h"
#include "Ferrow/events/WinningButton.h"
#include "Ferrow/lobby/UIManagerLobby.h"

namespace {

using TalentState = PlayerEvent::TalentShowEventData::State;
using WinningState = PlayerEvent::WinningEventData::State;

/// The talent show is running or waits for its claim.
bool IsTalentBusy() {
  const TalentState state = PlayerDataManager::GetTalentShowState();
  return state == TalentState::RewardAble || state == TalentState::Continue;
}

/// The win streak is running, being settled or waits for its claim.
bool IsWinningBusy() {
  const WinningState state = PlayerDataManager::GetWinningState();
  return state == WinningState::RewardAble || state == WinningState::Continue || state == WinningState::Calculate;
}

}  // namespace

void UIManagerLobby::TalentShowInit() {
  if (!iconTalentShow) return;
  const bool isOpen = PlayerDataManager::state->IsOpenTalentShow;
  // An open show gives way to a busy win streak. A closed show with a reward still to claim keeps
  // its button, and the win streak isn't asked then.
  if ((isOpen && IsWinningBusy()) || (!isOpen && !IsTalentBusy())) {
    iconTalentShow->GetNode().SetActive(false);
    return;
  }
  TaletIconSetting();
}

void UIManagerLobby::TaletIconSetting() {
  if (!iconTalentShow) return;
  if (PlayerDataManager::Level() < OptionDataManager::TalentShowStartLevel()) {
    iconTalentShow->GetNode().SetActive(false);
    return;
  }
  iconTalentShow->Init();
}

void UIManagerLobby::WinningInit() {
  if (!iconWinning) return;
  const bool isOpen = PlayerDataManager::state->IsOpenWinning;
  // The same rule with the shown case first: open with no busy talent show, or closed with its own
  // run unfinished.
  if ((isOpen && !IsTalentBusy()) || (!isOpen && IsWinningBusy())) {
    WinIconSetting();
    return;
  }
  iconWinning->GetNode().SetActive(false);
}

void UIManagerLobby::WinIconSetting() {
  if (!iconWinning) return;
  if (PlayerDataManager::Level() < OptionDataManager::Default_Winning_Start_Level()) {
    iconWinning->GetNode().SetActive(false);
    return;
  }
  iconWinning->Init();
}
