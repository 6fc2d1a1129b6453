#pragma once

#include <cstdint>

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Label;
}  // namespace Platform

/// One life that a team mate sent to the player's request, waiting in the lives popup with the mate's name and a
/// take button. Taking it asks the game server to hand it out, and only then adds the life.
class GuildFreeHeartSlot : public Component {
public:
  Kit::Widget Compose();

  /// Fills the row with waiting life `index` of the team's list.
  void Init(int index);
  void SettingUI();
  void OnClickAddHeart();
  void OnSuccess();

  int idx = 0;
  std::int64_t timeStemp = 0;
  int messageType = 0;
  int sender_uid = 0;
  /// A take is running, or was refused, for this row.
  bool isClick = false;

  Ref<Label> txtName;
  Ref<Button> btn;
};
