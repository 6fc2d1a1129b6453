/*
 * Keeps the stored flag, the switch, its label and the existing chat rows in step. Awake finds the
 * switch and listens to it, and Start loads the stored choice into it. A change is stored first,
 * then applied to the rows.
 */
#include "Ferrow/lobby/settings/OptionValueToggle_TeamChat.h"

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/Toggle.h"

REGISTER_COMPONENT(OptionValueToggle_TeamChat);

bool OptionValueToggle_TeamChat::IsChating() { return Platform::Preferences::GetInt(kChatingKey, 1) != 0; }

void OptionValueToggle_TeamChat::Awake() {
  if (!toggle) toggle = GetNode().Get<Toggle>();
  if (toggle) toggle->onValueChanged.Subscribe(this, &OptionValueToggle_TeamChat::OnValueChanged);
}

void OptionValueToggle_TeamChat::Start() {
  const bool isOn = IsChating();
  // Set without notifying, since OnValueChanged would play a click and store the value again.
  if (toggle) toggle->SetIsOnWithoutNotify(isOn);
  ShowTerm(isOn);
}

void OptionValueToggle_TeamChat::OnValueChanged(bool isOn) {
  ClickFeedback::Play();
  Platform::Preferences::SetInt(kChatingKey, isOn ? 1 : 0);
  ShowTerm(isOn);
  ChatManager* chat = ChatManager::Find();
  // Without a chat there are no rows to update, and the choice is already stored.
  if (!chat) return;
  for (const Ref<GuildChatSlot>& row : chat->chatSlotList) {
    if (!row) continue;
    const bool isLine = row->messageType == MessageGetType::Basic || row->messageType == MessageGetType::Noti;
    // Switching on shows every row; switching off hides only Basic and Noti rows and leaves the
    // others as they are.
    if (isOn || isLine) row->GetNode().SetActive(isOn);
  }
  if (isOn) StartRoutine(ScrollChatDown());
}

Routine OptionValueToggle_TeamChat::ScrollChatDown() {
  for (int frame = 0; frame < 3; ++frame) co_await EndOfFrame();
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby && lobby->chatScroll) lobby->chatScroll->SetNormalizedPosition(Axis::Vertical, 0);
}

void OptionValueToggle_TeamChat::ShowTerm(bool isOn) {
  if (localize) localize->SetTerm(isOn ? termOn : termOff);
}
