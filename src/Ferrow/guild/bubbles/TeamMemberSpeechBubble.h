#pragma once

#include <cstdint>
#include <vector>

#include "Ferrow/guild/bubbles/RowBubble.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Platform {
class Label;
}

/// The leader's actions on one member of the own team, beside that member's row: a plain member can be made a
/// co-leader, a co-leader made a member again, and either removed. Each asks first in the kick-out confirmation.
class TeamMemberSpeechBubble : public RowBubble {
public:
  Kit::Widget Compose();

  /// Only the leader sees a panel: [1] on a co-leader's row, [0] on a plain member's.
  void Init(std::int32_t guild_id, Tamblin::Guild::Net::GuildInfoMemberListData infoData);
  void OnClickMakeCoLeader();
  void OnClickFireCoLeader();
  void OnClickKickOut();
  void UnActive() override;

  Tamblin::Guild::Net::GuildInfoMemberListData infoData;
  std::int32_t guild_id = 0;
  /// 0: appoint and remove, for a plain member; 1: demote and remove, for a co-leader.
  std::vector<Ref<Node>> pnLeader;
  /// The member's name, as the member typed it.
  Ref<Platform::Label> txtNickName;

protected:
  bool IsStillFor(Node& row) const override;

private:
  void Confirm(const char* title, const char* desc, Action onConfirm);
};
