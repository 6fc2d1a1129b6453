/*
 * Keeps the team record and the end action from Init until the player confirms, when
 * OnClickLeaveGuild passes both on, so Init must run before the leave button is pressed.
 */
#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

/// Asks whether the player really leaves the team.
class PopupTeamLeave : public Popup {
public:
  PopupTeamLeave();
  Kit::Widget Compose();

  void Init(const Tamblin::Guild::Net::GuildInfoInfoData& info, Action onEnd);
  void OnClickLeaveGuild();

  Tamblin::Guild::Net::GuildInfoInfoData intfo;
  Action onEndAction;
};
