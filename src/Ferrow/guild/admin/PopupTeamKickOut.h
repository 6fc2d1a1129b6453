#pragma once

#include <string>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Label;
}

/// Confirms one of the member bubble's actions on a member: appoint a co-leader, demote one, or remove the member.
class PopupTeamKickOut : public Popup {
public:
  PopupTeamKickOut();
  Kit::Widget Compose();

  void Init(Action onEnd, std::string title, std::string desc, std::string nickName, bool isKickOut);
  void OnClickBan();

  Action onClickAction;
  Ref<Label> txttitle;
  Ref<Label> txtDesc;
  Ref<Label> txtDesc2;
  /// The member's name, shown literally under the description.
  Ref<Label> txtNickName;
  Ref<Node> goKickOut;
};
