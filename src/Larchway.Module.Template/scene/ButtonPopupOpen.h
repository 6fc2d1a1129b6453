#pragma once

#include "Larchway.Module.Template/popup/E_Popup.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// Beside a button: a click opens the popup.
class ButtonPopupOpen : public Component {
public:
  E_Popup popupType = E_Popup::Null;

  DESCRIBE(ButtonPopupOpen, popupType)

private:
  void Awake() override;
  void OnClick();
};
