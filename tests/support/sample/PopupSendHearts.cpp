/*
 * Runs the popup from opening to sending. Each time it is enabled it resets its choices, so
 * nothing carries over from the last showing. Sending raises `onSent` with the count and then
 * hides the popup.
 */
#include "support/sample/PopupSendHearts.h"

#include "Platform/animation/Tweens.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/controls/Toggle.h"

void PopupSendHearts::OnEnable() {
  // The first two friends start picked. Listeners are not told, so Refresh below brings the count
  // and the button up to date.
  for (size_t i = 0; i < picks.size(); ++i) picks[i]->SetIsOnWithoutNotify(i < 2);
  note->SetText("");
  asksBack->SetIsOn(true);
  Refresh();

  Node& panel = *GetNode().Find("Dialog/Panel");
  panel.SetLocalScale(0.8f);
  Tweens::Scale(panel, 1.f, 0.25f).Ease(Ease::OutBack);
}

void PopupSendHearts::Update() {
  if (Input::ConsumeBack()) Close();
}

void PopupSendHearts::OnClickAll() {
  // With 3 of 8 picked this picks all; with 8 of 8 it clears them.
  const bool picksAll = PickedCount() < std::ssize(picks);
  for (Toggle* pick : picks) pick->SetIsOn(picksAll);
}

void PopupSendHearts::OnClickSend() {
  Log::Info("Sent {} hearts with the note \"{}\"{}", PickedCount(), note->Text(),
            asksBack->IsOn() ? ", asking for one back" : "");
  onSent.Raise(PickedCount());
  Close();
}

void PopupSendHearts::Close() { GetNode().SetActive(false); }

void PopupSendHearts::Refresh() {
  txtPicked->SetText(Text::Number(PickedCount()));
  // With nobody picked there is nothing to send, so a count of 0 never comes from the button.
  btnSend->SetInteractable(PickedCount() > 0);
}

int PopupSendHearts::PickedCount() const {
  return static_cast<int>(std::ranges::count_if(picks, [](const Toggle* pick) { return pick->IsOn(); }));
}
