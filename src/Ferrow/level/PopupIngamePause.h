#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/Task.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/kit/Widget.h"

/// The pause in the middle of a level. It holds the board still while it shows, and closing it is the resume: the
/// board is given back once its hide has played through. Its quit button asks whether to give the level up.
///
/// The board may already be held when the pause opens (the board intro, the streak gift landing, a lost level): the
/// pause then takes no lock of its own and gives back none, so that resuming never frees a board that something else
/// is still holding. What takes the board while the pause shows (the streak gift, once its delay is up) cannot be told
/// from the pause's own lock, so a resume gives the board back only once nothing is at work on it.
class PopupIngamePause : public Popup {
public:
  PopupIngamePause();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  /// Resumes the level; a request while the pause is already closing is ignored.
  void OnPopupClose() override;
  /// Opens the quit question, unless the level has already been won or stopped.
  void OnClickQuit();

  bool isClosing = false;
  /// Has the bool parameter "IsShow".
  Ref<Animator> anim;
  Ref<Button> btnQuit;
  /// Whether the board lock that is on now is the pause's own.
  bool holdsBoardLock = false;
  /// A resume is waiting for the board to come to rest before it gives the board back.
  bool isReleasePending = false;

protected:
  void Update() override;

private:
  Task<> CloseAfterHide();
  void ReleaseBoard();

  /// Counts the openings, so that a resume still waiting can tell that the pause has opened again since.
  int openCount = 0;
};
