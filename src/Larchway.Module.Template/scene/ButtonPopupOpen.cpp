/*
 * On waking, hooks the click of the button on the same node, if there is one, to opening the
 * configured popup.
 */
#include "Larchway.Module.Template/scene/ButtonPopupOpen.h"

#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Button.h"

REGISTER_COMPONENT(ButtonPopupOpen);

void ButtonPopupOpen::Awake() {
  if (Button* button = GetNode().Get<Button>()) button->onClick.Subscribe(this, &ButtonPopupOpen::OnClick);
}

void ButtonPopupOpen::OnClick() { PopupManager::Instance().Open(popupType); }
