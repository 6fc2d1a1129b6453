/*
 * Opens a ranked team's information from a bubble beside its ranking row. Init stores the team id,
 * which OnClickTeamInfo requests and IsStillFor compares with the id the row shows, so the bubble
 * is dismissed once the row is reused for another team.
 */
#include "Ferrow/guild/bubbles/RankGuildInfoBubble.h"

#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/ranking/GuildRankSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"

void RankGuildInfoBubble::Init(std::int32_t guild_id) { guildId = guild_id; }

void RankGuildInfoBubble::OnClickTeamInfo() {
  const Ref<RankGuildInfoBubble> self = this;
  GuildManager::Instance().ReqTeamInfo(
      guildId,
      [self](const Tamblin::Guild::Net::GuildInfoRes& res) {
        // The bubble may be gone when the reply arrives; the team's information opens either way.
        if (self)
          self->OpenPopuTeamInfo(res);
        else
          OpenTeamInfoFromReply(res);
      },
      {}, false, true, {}, true, true, false, "");
}

void RankGuildInfoBubble::OpenPopuTeamInfo(const Tamblin::Guild::Net::GuildInfoRes& res) { OpenTeamInfoFromReply(res); }

void RankGuildInfoBubble::UnActive() {
  // Clears the lobby's reference only if it still points here, so a bubble opened since then keeps
  // its place.
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->rankBubble.Get() == &GetNode())
    lobby->rankBubble = nullptr;
  row = nullptr;
  ObjectGenerator::Instance().UnActiveObject(&GetNode());
}

bool RankGuildInfoBubble::IsStillFor(Node& target) const {
  const GuildRankSlot* slot = target.Get<GuildRankSlot>();
  return slot && slot->ShownGuildId() == guildId;
}
