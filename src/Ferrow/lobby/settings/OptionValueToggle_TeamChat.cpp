#include "Ferrow/lobby/settings/OptionValueToggle_TeamChat.h"

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/controls/Toggle.h"

REGISTER_COMPONENT(OptionValueToggle_TeamChat);

bool OptionValueToggle_TeamChat::IsChating() { return Platform::Preferences::GetInt(kChatingKey, 1) != 0; }

void OptionValueToggle_TeamChat::Awake() {
  if (!toggle) toggle = GetNode().Get<Toggle>();
  if (toggle) toggle->onValueChanged.Subscribe(this, &OptionValueToggle_TeamChat::OnValueChanged);
}

void OptionValueToggle_TeamChat::Start() {
  const bool isOn = IsChating();
  if (toggle) toggle->SetIsOnWithoutNotify(isOn);
  ShowTerm(isOn);
}

void OptionValueToggle_TeamChat::OnValueChanged(bool isOn) {
  ClickFeedback::Play();
  Platform::Preferences::SetInt(kChatingKey, isOn ? 1 : 0);
  ShowTerm(isOn);
  if (isOn) {
    // PENDING(guild): every guild chat slot shows (ChatManager), and after three ends of frames the chat list
    // scrolls to its bottom.
  } else {
    // PENDING(guild): the chat slots of plain messages and notices (Basic, Noti) hide; help, VIP and join slots stay.
  }
}

void OptionValueToggle_TeamChat::ShowTerm(bool isOn) {
  if (localize) localize->SetTerm(isOn ? termOn : termOff);
}
