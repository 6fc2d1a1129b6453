#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Platform {
class Label;
}

/// Moving to another team: the player leaves the current one first, and only then joins. A closed or full team is
/// refused before anything is left.
class PopupTeamChange : public Popup {
public:
  PopupTeamChange();
  Kit::Widget Compose();

  void Init(const Tamblin::Guild::Net::GuildInfoInfoData& info);
  void OnClickJoin();
  /// After a successful leave: the page goes to no team, then joins that team. Static, as the popup is gone by then.
  static void ActionLeave(const Tamblin::Guild::Net::GuildInfoInfoData& joining);

  Ref<Label> txtCurrentName;
  Ref<Label> txtNewTeam;
  Tamblin::Guild::Net::GuildInfoInfoData joinInfoData;
};
