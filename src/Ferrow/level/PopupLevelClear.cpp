/*
 * Holds the banner for its wait, asks the board for the end bonus and then closes.
 */
#include "Ferrow/level/PopupLevelClear.h"

#include "Ferrow/level/LevelClearCelebration.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Platform/core/Time.h"

PopupLevelClear::PopupLevelClear() { popupName = "PopupLevelClear"; }

void PopupLevelClear::OnPopupOpen() {
  LevelClearCelebration::Begin();
  currentTime = 0;
  // Hosted outside the popup, so the wait can outlive it; hence the checks of `popup` after each
  // suspension.
  LevelClearCelebration::Host(*this).StartRoutine(WaitThenStartBonus(this));
}

Routine PopupLevelClear::WaitThenStartBonus(Ref<PopupLevelClear> popup) {
  while (popup && popup->currentTime < popup->waitTime) {
    co_await NextFrame();
    if (popup) popup->currentTime += Time::Delta();
  }
  // Even a banner closed early by the player leads to the bonus.
  if (Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find(); board && board->firstSlot)
    board->CreateActivate(board->firstSlot->index, Pebblegrid::Activates::Common_BlockConvert_Param_StageEnd);
  // The qualified call runs the base close directly, without virtual dispatch.
  if (popup) popup->Popup::OnPopupClose();
}

void PopupLevelClear::Update() {
  // Filling up the timer ends the loop at its next check, so a tap takes the same path as a full
  // wait.
  if (LevelClearCelebration::IsSkippingTap()) currentTime = waitTime;
}
