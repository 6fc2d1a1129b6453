/*
 * Declares a popup that keeps its choices in its own controls: the toggles, the note field and the
 * count worked out from them. Its owner shows it by activating its node and hears the result
 * through `onSent`.
 */
#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/ui/kit/Widget.h"

/// Lets the player pick friends, write them a note and send each a heart.
class PopupSendHearts : public Component {
public:
  struct Friend {
    const char* name;
    const char* portrait;
    int level;
  };
  static constexpr Friend kFriends[] = {{"Hazel", "emoji/🦊", 214},  {"Bramble", "emoji/🐻", 187},
                                        {"Pip", "emoji/🐸", 152},    {"Clover", "emoji/🐰", 96},
                                        {"Otto", "emoji/🦉", 73},    {"Mochi", "emoji/🐼", 58},
                                        {"Juniper", "emoji/🐱", 31}, {"Waddle", "emoji/🐧", 12}};
  static constexpr int kNoteLimit = 40;

  Kit::Widget Compose();

  /// With the number of hearts.
  Event<int> onSent;

private:
  Kit::Widget ComposeFriend(const Friend& person);

  void OnEnable() override;
  void Update() override;
  void OnClickAll();
  void OnClickSend();
  // Deactivates the node without destroying it, so the popup can be shown again and OnEnable
  // resets it.
  void Close();
  // Has to follow a change of the picks, as the label and the send button hold what was last set.
  void Refresh();
  int PickedCount() const;

  std::vector<Ref<Toggle>> picks;
  Ref<TextField> note;
  Ref<Toggle> asksBack;
  Ref<Button> btnSend;
  Ref<Label> txtPicked;
};
