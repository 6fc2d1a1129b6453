#include "Ferrow/level/PopupIngamePause.h"

#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"

#include <utility>

namespace {

constexpr const char* kIsShow = "IsShow";

/// Whether the level in the Game scene has ended in a way that leaves nothing to resume or quit.
bool IsLevelOver() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  return game && (game->state == Pebblegrid::GameState::Success || game->state == Pebblegrid::GameState::Stop);
}

}  // namespace

PopupIngamePause::PopupIngamePause() {
  popupName = "PopupIngamePause";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
  // The animator shows and hides it.
  isOpenTweening = false;
}

void PopupIngamePause::OnPopupOpen() {
  Popup::OnPopupOpen();
  isClosing = false;
  ++openCount;
  if (Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find()) {
    // A lock that the last resume has not given back yet is still the pause's own.
    holdsBoardLock = !board->isInputLock || std::exchange(isReleasePending, false);
    board->isInputLock = true;
  }
  if (anim) anim->SetBool(kIsShow, true);
  AppEventManager::OnPopupOpenCheck();
}

void PopupIngamePause::OnPopupClose() {
  if (isClosing) return;
  isClosing = true;
  if (anim) anim->SetBool(kIsShow, false);
  [[maybe_unused]] const Task<> closing = CloseAfterHide();
}

Task<> PopupIngamePause::CloseAfterHide() {
  co_await EndOfFrame();
  co_await Until([this] { return !anim || (!anim->IsInTransition() && anim->NormalizedTime() >= 1); });
  const bool ownsLock = std::exchange(holdsBoardLock, false);
  const int opening = openCount;
  Popup::OnPopupClose();
  if (!ownsLock) co_return;
  // Something may have started on the board behind the pause and be holding it too, as the streak gift does while
  // its pieces land; it lets go once it has ended, and so does the pause.
  isReleasePending = true;
  co_await Until([] {
    const Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find();
    return !board || board->workingActivates.empty();
  });
  // Opened again meanwhile, the pause has taken this lock over.
  if (openCount != opening || !std::exchange(isReleasePending, false)) co_return;
  ReleaseBoard();
}

void PopupIngamePause::ReleaseBoard() {
  Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find();
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  // A level that was lost or won behind the pause keeps its board held by its end sequence.
  if (board && game && game->state == Pebblegrid::GameState::Play) board->isInputLock = false;
}

void PopupIngamePause::OnClickQuit() {
  if (IsLevelOver()) return;
  PopupManager::Instance().Open(E_Popup::PopupIngameQuit);
}

void PopupIngamePause::Update() {
  if (IsLevelOver()) return OnPopupClose();
  // Whatever held the board when the pause opened may let go of it while the pause still shows; the pause then holds
  // it instead, and gives it back on resume.
  Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find();
  if (!isClosing && board && !board->isInputLock) {
    board->isInputLock = true;
    holdsBoardLock = true;
  }
}
