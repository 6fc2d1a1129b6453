#pragma once

#include <string>

#include "Larchway.Module.Template/popup/E_Popup.h"
#include "Platform/Prelude.h"
#include "Platform/animation/Tween.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Canvas;
}

/// The base of every dialog of the game. A popup is opened by kind through `PopupManager::Open`, filled by its caller
/// right after that or by itself in `OnPopupOpen`, and closed through `OnPopupClose`, whose base version is the one
/// that really closes it. Instances are pooled: a later `Open` of the same kind reuses one, with whatever values the
/// last use left on it.
///
/// The popup sorts and takes input on a canvas of its own, which it adds to its node when it is first woken; a
/// subclass that overrides `Awake` calls this one.
class Popup : public Component {
public:
  /// Raised with the popup that closes through `OnPopupClose`, before it leaves the stack.
  static Event<Popup&>& OnCloseEvent();

  /// `popupName` when it is set, else the name of the kind.
  std::string PopupName() const;

  /// Plays the open animation, or none, and then runs `end` once.
  void PlayOpenAnimation(Action end);
  /// Plays the close animation, or none. Then the popup goes back to the pool when `isRemove`, else it is only hidden
  /// and stays in the stack.
  void PlayCloseAnimation(bool isRemove);
  void CloseAnimationEnd(bool isRemove);
  void PlayOpenSound() const;
  void PlayCloseSound() const;
  void SetSortingOrder(int order);
  int GetSortingOrder() const;

  // Hooks, in the order the stack calls them.

  virtual void OnOpenAnimationStart() {}
  /// Runs `openAnimationEnd` once.
  virtual void OnOpenAnimationEnd();
  virtual Tween OpenAnimation();
  /// Also when the popup is only hidden under another.
  virtual void OnCloseAnimationStart() {}
  /// Just before the popup is hidden or pooled.
  virtual void OnCloseAnimationEnd() {}
  virtual Tween CloseAnimation();
  /// For a popup that rearranges the screen's layers while it is on top.
  virtual void SetUILayer() {}
  /// Once for each `Open`, after `PreEnter`: most popups fill themselves here.
  virtual void OnPopupOpen() {}
  /// On `Open`, and whenever the popup is on top again after the one above it closed.
  virtual void OnPopupShow() { SetUILayer(); }
  virtual void OnClickBackKey() { OnPopupClose(); }
  virtual void OnClickBackBlock() { OnPopupClose(); }
  /// Closes the popup if it is on top; an override that does its own closing work calls this to close.
  virtual void OnPopupClose();

  Ref<Canvas> canvas;
  E_Popup type = E_Popup::Null;
  /// Set by every `Open`; runs after the popup has closed through `OnPopupClose`.
  Action closeEvent;
  std::string popupName;
  bool isOpenTweening = true;
  bool isCloseTweening = false;
  /// Whether the dimmer behind it takes taps, or lets them through to what lies below.
  bool useBackBlockRayCastTarget = true;
  Color colorBackBlock{0, 0, 0, 0.78431f};
  std::string openSoundID;
  std::string closeSoundID;
  /// Whether the back key closes it, through `OnClickBackKey`, while it is on top.
  bool canBackButtonClose = true;
  /// Whether a tap on a dimmer closes it, through `OnClickBackBlock`, while it is on top.
  bool useBackBlockClose = true;
  /// Whether the popup below stays shown under it.
  bool canOverlapPopup = false;
  Action openAnimationEnd;

  // Filled by offer popups when they open, for the analytics of their closing; the stack leaves them alone.

  /// Seconds since start-up, in real time.
  float openTime = 0;
  PopupTypeForIAPAppEvent appEventPopupType = PopupTypeForIAPAppEvent::None;
  std::string imageNameHash;
  std::string productId;

  DESCRIBE(Popup, popupName, isOpenTweening, isCloseTweening, useBackBlockRayCastTarget, colorBackBlock, openSoundID,
           closeSoundID, canBackButtonClose, useBackBlockClose, canOverlapPopup)

protected:
  void Awake() override;
};
