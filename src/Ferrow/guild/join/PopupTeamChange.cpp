/*
 * Confirms a move from the current team to another one. The popup keeps a copy of the new team's
 * information, checks it when the player agrees, and then hands over to the lobby, which leaves
 * the old team and runs `ActionLeave` to join the new one.
 */
#include "Ferrow/guild/join/PopupTeamChange.h"

#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Label.h"

namespace {

constexpr int kClosed = 2;

}  // namespace

PopupTeamChange::PopupTeamChange() {
  popupName = "PopupTeamChange";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupTeamChange::Init(const Tamblin::Guild::Net::GuildInfoInfoData& info) {
  joinInfoData = info;
  if (txtCurrentName) txtCurrentName->SetText(GuildManager::Instance().myGuildinfo.name);
  if (txtNewTeam) txtNewTeam->SetText(info.name);
}

void PopupTeamChange::OnClickJoin() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  if (joinInfoData.type == kClosed) {
    lobby->ShowSimpleAlert(Localization::Get("Team_Leave_Error_Closed_Team"), 0);
    return;
  }
  // Leaving first and finding the new team full would leave the player in no team at all.
  if (joinInfoData.user_count >= Community::Guild::Data::kGuildCapacity) {
    lobby->ShowSimpleAlert(Localization::Get("Team_Error_Full_Capacity"), 0);
    return;
  }
  // The callback gets its own copy because the next line deletes this popup; from there on no
  // member may be touched.
  const auto joining = joinInfoData;
  PopupManager::Instance().DeleteAllPopup();
  lobby->ReqLeaveGuild(GuildManager::Instance().myGuildinfo, [joining] { ActionLeave(joining); }, false);
}

void PopupTeamChange::ActionLeave(const Tamblin::Guild::Net::GuildInfoInfoData& joining) {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) {
    // The leave must have cleared the player's guild_id by now, since SetGuildJoinGuild opens this
    // popup again while it is non-zero.
    lobby->LeaveSettingUI();
    lobby->SetGuildJoinGuild(joining, {});
  }
}
