#pragma once

#include <cstdint>

#include "Ferrow/guild/bubbles/RowBubble.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Platform {
class Node;
}

/// Beside a ranking row: opens the information of the team on that row.
class RankGuildInfoBubble : public RowBubble {
public:
  Kit::Widget Compose();

  void Init(std::int32_t guild_id);
  void OnClickTeamInfo();
  void OpenPopuTeamInfo(const Tamblin::Guild::Net::GuildInfoRes& res);
  void UnActive() override;

  std::int32_t guildId = 0;

protected:
  bool IsStillFor(Node& row) const override;
};
