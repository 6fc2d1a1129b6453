/*
 * Fills the rows of a team's member list and opens the member bubble from them. The panel either
 * refreshes its live rows or builds new ones, and each row takes its data value as an index into a
 * member list. SettingUI picks that list, copies the team and the member into the row, then sets
 * texts, colours, place and trophies from the copies. Taps are judged later from the same copies,
 * together with the player's role held by the lobby, whose guildBubble allows one bubble at a
 * time.
 */
#include "Ferrow/guild/members/GuildInfoSlot.h"

#include <numeric>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/bubbles/TeamMemberSpeechBubble.h"
#include "Ferrow/guild/members/PopupTeamInfo.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace {

using Tamblin::Guild::Net::GuildInfoMemberListData;

// Values of user_level that carry a role label and may manage members; a row with another value
// shows no role.
constexpr int kLeader = 9;
constexpr int kSubLeader = 8;
/// Where the member bubble's tail points: the right part of the row, over its badges.
constexpr Vec3 kBubbleFoot{150, 10, 0};

}  // namespace

void GuildInfoDynamicContentPanel::Init(int maxCnt, bool justShow) {
  // Stored before the refresh because rows copy this flag from the panel when they read their
  // member.
  isJustShow = justShow;
  // Only the number of members is compared, not who they are: 12 live rows and a count of 12
  // refresh in place, while 13 refills. A count of 0 has no rows to keep and goes to Fill as well.
  // A caller that switches to another team must clear the rows first, as PopupTeamInfo does.
  if (GetNode().IsActiveInHierarchy() && data && std::ssize(*data) == maxCnt && !Items().empty()) {
    RefreshRows();
    return;
  }
  Fill(maxCnt, guildPrefab, justShow);
}

void GuildInfoDynamicContentPanel::RefreshRows() {
  for (DynamicContent<int>* row : Items()) row->SetData(row->data, row->Index(), this, isJustShow);
}

void GuildInfoSlot::Refresh(bool) {
  // The flag is read again on each refresh, since it decides which team's list the row uses. A row
  // outside such a panel keeps the flag it has.
  if (auto* panel = dynamic_cast<GuildInfoDynamicContentPanel*>(parent.Get())) isJustShow = panel->isJustShow;
  idx = data;
  SettingUI(idx);
}

void GuildInfoSlot::SettingUI(int index) {
  GuildManager& guilds = GuildManager::Instance();
  const std::vector<GuildInfoMemberListData>& managerList = isJustShow ? guilds.elseMember_list : guilds.member_list;
  const std::vector<GuildInfoMemberListData>* members = &managerList;
  // The information popup's own rows show its team; the page's rows, rebuilt while that popup is on top (a mate
  // joined), keep showing the player's.
  auto* popup = dynamic_cast<PopupTeamInfo*>(PopupManager::Instance().GetCurrentPopup());
  if (popup && (!parent || popup->dynamicPanel.Get() != parent.Get())) popup = nullptr;
  if (popup) {
    guildData = popup->info;
    members = &popup->member_list;
  } else {
    guildData = isJustShow ? guilds.elseGuildinfo : guilds.myGuildinfo;
  }
  if (index < 0 || index >= static_cast<int>(managerList.size()) || index >= static_cast<int>(members->size())) return;
  infoData = (*members)[static_cast<std::size_t>(index)];

  // Ownership is decided by team id, not by the list the row came from, so the popup showing the
  // player's own team counts too. OnClickBubble relies on this flag.
  checkMyGuild = guildData.guild_id == PlayerDataManager::state->guild_id;
  if (goHelp) goHelp->SetActive(checkMyGuild);
  if (txtHelp) txtHelp->SetText(std::to_string(infoData.assist_count));
  if (txtName) txtName->SetText(infoData.nickname);
  // The level shown is the gid field, the same value SetTiara checks.
  if (txtLevel) txtLevel->SetText(Localization::Format("Team_Member_Level", infoData.gid));
  uid = infoData.uid;
  // Must follow the copy into infoData, because the name look of other members is read from it.
  CheckMy(uid);

  if (txtLeader) {
    const bool hasRole = infoData.user_level == kLeader || infoData.user_level == kSubLeader;
    // Switched both ways, because a row can be filled again with a member who has no role.
    txtLeader->GetNode().SetActive(hasRole);
    if (hasRole)
      txtLeader->SetText(Localization::Get(infoData.user_level == kLeader ? "Team_Leader" : "Team_Co_Leader"));
  }
  ViewRank();
  SetTiara();
}

// Places start at 1, so the row with index 0 is shown as place 1.
void GuildInfoSlot::ViewRank() { ShowPlace(imgRank.Get(), txtRank.Get(), sprRank, idx + 1); }

void GuildInfoSlot::SetTiara() {
  // The badge needs at least one trophy, a passed level check for gid + 1 (a gid of 40 asks about
  // 41) and time left on the league timer.
  const bool shows = infoData.tiara > 0 && SpecDataManager::Instance().IsCheckVersionSpecMaxLevel(infoData.gid + 1) &&
                     MNTimer::GetVersionLeagueTimer() > 0;
  if (objLeagueBadge) objLeagueBadge->SetActive(shows);
  if (shows && txtLeagueBadge) txtLeagueBadge->SetText(std::to_string(infoData.tiara));
}

void GuildInfoSlot::CheckMy(int memberUid) {
  const bool isMine = memberUid == PlayerDataManager::UserID();
  // Entry 0 of each look list is for the player's own row and entry 1 for other members. A list
  // too short for the chosen entry leaves that part as it is, except the badge text colours, which
  // have a fallback below.
  const std::size_t look = isMine ? 0 : 1;
  if (bgColor && sprBg.size() > look) bgColor->SetSprite(sprBg[look]);
  if (txtRank && colorTxtRank.size() > look) txtRank->SetTextColor(colorTxtRank[look]);
  if (sprBgBrage.size() > look) ChangeImgHelp(sprBgBrage[look]);
  if (txtLeader && colorTextLeader.size() > look) txtLeader->SetTextColor(colorTextLeader[look]);
  // Both badge colours come from the lists or neither does: if one list is too short, both texts
  // take the fixed colour, so they still match.
  if (!colorTxtHelp.empty() && colorTxtHelp.size() > look && colorLeagueBadge.size() > look) {
    if (txtHelp) txtHelp->SetTextColor(colorTxtHelp[look]);
    if (txtLeagueBadge) txtLeagueBadge->SetTextColor(colorLeagueBadge[look]);
  } else {
    const std::string_view text = isMine ? "#18553F" : "#644218";
    ChangeHelpColor("", text);
    ChangeTiaraColor("", text);
  }
  if (isMine)
    MySetFont();
  else
    ElseSetFont();
}

void GuildInfoSlot::SetNameLook(bool isVip) {
  isVipName = isVip;
  const std::size_t look = isVip ? 1 : 0;
  if (txtName && fontMaterial.size() > look) txtName->SetStyle(fontMaterial[look]);
}

// The player's own pass is read from the local player data, not from the member list, which is
// used for everyone else.
void GuildInfoSlot::MySetFont() { SetNameLook(PlayerDataManager::IsSeasonPass()); }

void GuildInfoSlot::ElseSetFont() { SetNameLook(infoData.is_season_pass == 1); }

void GuildInfoSlot::ChangeImgHelp(const Sprite& sprite) {
  if (imgHelpBadge) imgHelpBadge->SetSprite(sprite);
  if (imgLeagueBadge) imgLeagueBadge->SetSprite(sprite);
}

// The first argument is ignored. Text that does not parse as a colour changes nothing.
void GuildInfoSlot::ChangeHelpColor(std::string_view, std::string_view colorText) {
  if (const auto parsed = Color::Parse(colorText)) {
    colorTextHelp = *parsed;
    if (txtHelp) txtHelp->SetTextColor(colorTextHelp);
  }
}

void GuildInfoSlot::ChangeTiaraColor(std::string_view, std::string_view colorText) {
  if (const auto parsed = Color::Parse(colorText)) {
    colorTextTiara = *parsed;
    if (txtLeagueBadge) txtLeagueBadge->SetTextColor(colorTextTiara);
  }
}

void GuildInfoSlot::ChangeTextColor(std::string_view colorHex) {
  if (const auto parsed = Color::Parse(colorHex)) {
    color = *parsed;
    if (txtLeader) txtLeader->SetTextColor(color);
  }
}

void GuildInfoSlot::OnClickBubble() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->myGuildData || lobby->guildBubble) return;
  const int viewer = lobby->myGuildData->user_level;
  // Nobody can open a bubble on the leader. A viewer of level 9 can open one on a level 8 member,
  // a viewer of level 8 only on members without a role, and the checks below turn away other
  // viewers, other teams and the player's own row.
  if (infoData.user_level == kLeader) return;
  if (viewer == kSubLeader && infoData.user_level == kSubLeader) return;
  const bool canManage = viewer == kLeader || viewer == kSubLeader;
  if (!checkMyGuild || isJustShow || !canManage || infoData.uid == PlayerDataManager::UserID()) return;
  CreateBubble();
}

void GuildInfoSlot::CreateBubble() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  auto* bubble = lobby ? ObjectGenerator::Instance().GenerateObject<TeamMemberSpeechBubble>(objBubble) : nullptr;
  if (!bubble) return;
  bubble->Init(guildData.guild_id, infoData);
  bubble->Place(GetNode(), kBubbleFoot);
  // Remembering the node is what makes OnClickBubble ignore taps while this bubble exists.
  lobby->guildBubble = bubble->GetNode();
}
