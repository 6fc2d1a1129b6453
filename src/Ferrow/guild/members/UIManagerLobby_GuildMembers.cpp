// The members tab of the own team and the member order every member list uses.

#include <algorithm>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"

using Tamblin::Guild::Net::GuildInfoMemberListData;

// Splits the list in two passes. Members with a positive tiara go from highest to lowest, ties in
// the order received, and the rest follow in the order received. Tiaras 0, 3, 5, 3 become 5, 3, 3,
// 0.
std::vector<GuildInfoMemberListData> UIManagerLobby::SortMemberList(const std::vector<GuildInfoMemberListData>& list) {
  std::vector<GuildInfoMemberListData> sorted;
  sorted.reserve(list.size());
  for (const auto& member : list)
    if (member.tiara > 0) sorted.push_back(member);
  std::ranges::stable_sort(sorted, std::greater<>{}, &GuildInfoMemberListData::tiara);
  for (const auto& member : list)
    if (member.tiara <= 0) sorted.push_back(member);
  return sorted;
}

void UIManagerLobby::myGuildInit() {
  GuildManager& guilds = GuildManager::Instance();
  if (!guilds.isInitGuildInfo) return;
  // No team is loaded yet, so it is fetched and SetJoinData fills the page instead. That opens
  // chat tab 0, which never calls back into here, so the answer cannot loop.
  if (guilds.myGuildinfo.guild_id == 0) {
    const Ref<UIManagerLobby> self = this;
    guilds.MyTeamInfo([self] {
      if (self) self->SetJoinData();
    });
    return;
  }
  SetFirstSetting();
  SettingUI();
  myGuildData.reset();
  for (const auto& member : guilds.member_list)
    if (member.uid == PlayerDataManager::UserID()) myGuildData = member;
  if (myGuildData) SetEditorBtn(myGuildData->user_level);
}

void UIManagerLobby::SettingUI() {
  if (!myGuilddynamicPanel) return;
  myGuilddynamicPanel->Init(static_cast<int>(GuildManager::Instance().member_list.size()), false);
}

void UIManagerLobby::SetEditorBtn(int level) {
  // SetJoinData passes 0 when the player has no member row, which hides the button.
  if (btnEdit) btnEdit->SetActive(level == 8 || level == 9);
}
