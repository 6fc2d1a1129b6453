/*
 * Shows one team's details with its members and the buttons that fit the player's relation to it.
 * Init copies the server's answer into info and member_list, fills the labels, then builds the
 * rows and picks the buttons. The rows read those two members back from the popup, so they must be
 * set before the panel is filled. Edit, join and leave are handed on to the lobby, which does the
 * work.
 */
#include "Ferrow/guild/members/PopupTeamInfo.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace {

// Positions in btnInfo, so the buttons must be stored there in this order.
enum Buttons : std::size_t { kEdit = 0, kLeave = 1, kJoin = 2, kPending = 3 };

void Toast(std::string_view term, float y) {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(Localization::Get(term), y);
}

void SetText(const Ref<Label>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

PopupTeamInfo::PopupTeamInfo() {
  popupName = "PopupTeamInfo";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupTeamInfo::Init(const Tamblin::Guild::Net::GuildInfoRes& res) {
  // An answer without data leaves the popup's content unchanged.
  if (!res.data) return;
  info = res.data->info;
  member_list = UIManagerLobby::SortMemberList(res.data->member_list);
  SetText(txtDesc, info.comment);
  SetText(txtTeamName, info.name);
  SetText(txtTeamScore, std::to_string(info.guild_score));
  SetText(txtTeamLevel, std::to_string(info.minimum_level));
  if (logo) ShowTeamLogo(*logo, info.logo);
  const bool isHigh = info.activity == 1;
  SetText(txtActivity, Localization::Get(isHigh ? "Team_Activity_High" : "Team_Activity_Medium"));
  ChangeGuildColor(isHigh ? "#8EFF00" : "#FFDE00");
  SetText(txtTeamType, Localization::Get(info.type == 1 ? "Team_Type_Open" : "Team_Type_Closed"));
  SetText(txtPeople, PopulationText(info.user_count));
  // Comparing ids tells whether this is the player's own team; the same result picks the row mode
  // and, inverted, the button set.
  const bool isJustShow = info.guild_id != PlayerDataManager::state->guild_id;
  SettingUI(isJustShow);
  SetBtn(!isJustShow);
}

void PopupTeamInfo::SettingUI(bool isJustShow) {
  if (!dynamicPanel) return;
  // Without this, a team with as many members as the last one would take the panel's refresh path
  // and keep the old rows. Clearing forces a fresh fill.
  dynamicPanel->ClearItems();
  dynamicPanel->Init(static_cast<int>(member_list.size()), isJustShow);
}

void PopupTeamInfo::SetBtn(bool isMyGuild) {
  const auto show = [this](std::size_t button, bool isOn) {
    if (button < btnInfo.size() && btnInfo[button]) btnInfo[button]->SetActive(isOn);
  };
  if (isMyGuild) {
    show(kEdit, true);
    show(kLeave, true);
    show(kJoin, false);
    show(kPending, false);
    const UIManagerLobby* lobby = UIManagerLobby::Find();
    // Until the player's own member row is known the player counts as a plain member.
    const int role = lobby && lobby->myGuildData ? lobby->myGuildData->user_level : 1;
    // Only levels 9 and 8 keep the edit button; the default of 1 hides it, while leaving stays
    // possible for every role.
    if (role != 9 && role != 8) show(kEdit, false);
    return;
  }
  show(kEdit, false);
  show(kLeave, false);
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  const bool isPending = lobby && std::ranges::any_of(lobby->pendingList, [this](const PendingList& entry) {
                           return entry.guild_id == info.guild_id;
                         });
  // Join and pending exclude each other: a team found in the lobby's pendingList shows only the
  // pending button.
  show(kJoin, !isPending);
  show(kPending, isPending);
}

void PopupTeamInfo::ChangeGuildColor(std::string_view hex) {
  if (const auto parsed = Color::Parse(hex)) {
    colorGuild = *parsed;
    if (imgActivity) imgActivity->color = colorGuild;
  }
}

void PopupTeamInfo::OnClickEdit() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetGuildEdit(info);
}

void PopupTeamInfo::OnCliCKJoinGuild() {
  // A level equal to the minimum is enough: with a minimum of 20, level 20 goes on and level 19
  // gets the message while the popup stays open.
  if (PlayerDataManager::Level() < info.minimum_level) {
    Toast("Team_Error_Cannot_Join_Level", 0);
    return;
  }
  // Copied before closing, so the join request does not depend on the popup's own data afterwards.
  const auto joining = info;
  OnPopupClose();
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetGuildJoinGuild(joining, {});
}

void PopupTeamInfo::OnCliCKLeaveGuild() {
  const auto leaving = info;
  OnPopupClose();
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) {
    // The callback may run after the lobby is gone, so it holds a reference and tests it first.
    const Ref<UIManagerLobby> page = lobby;
    lobby->SetGuildLeaveGuild(leaving, [page] {
      if (page) page->LeaveSettingUI();
    });
  }
}

void PopupTeamInfo::OnClickPending() { Toast("Team_Message_Wating_Accept", -120); }

void PopupTeamInfo::OnPopupClose() {
  // The rows are cleared before the base class closes the popup, so none stay in the panel for the
  // next opening.
  if (dynamicPanel) dynamicPanel->ClearItems();
  Popup::OnPopupClose();
}
