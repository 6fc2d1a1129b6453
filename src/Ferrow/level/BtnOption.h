#pragma once

#include "Larchway.Module.Template/popup/E_Popup.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// The options button of a level. It opens its popup (the pause) on a tap, on the back key, and when the player comes
/// back to the game from elsewhere, so that a level is never running unattended after a switch of application.
class BtnOption : public Component {
public:
  /// Does nothing during a tutorial step and once the level has been cleared or has ended.
  void OpenPopup();

  E_Popup popupType = E_Popup::PopupIngamePause;

  DESCRIBE(BtnOption, popupType)

private:
  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus);
};
