/*
 * Offers the leader's actions on one member and carries them out through the lobby after a
 * confirmation. Init chooses the panel from the viewer's level and the member's. Each click method
 * copies the ids into an action, and Confirm hands that action to the popup and returns the bubble
 * to the pool. The action runs later, when the bubble may already serve another member, so it must
 * not read the bubble's fields.
 */
#include "Ferrow/guild/bubbles/TeamMemberSpeechBubble.h"

#include "Ferrow/guild/admin/PopupTeamKickOut.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/ui/Label.h"

namespace {

constexpr int kLeader = 9;
constexpr int kSubLeader = 8;

}  // namespace

void TeamMemberSpeechBubble::Init(std::int32_t guild, Tamblin::Guild::Net::GuildInfoMemberListData member) {
  guild_id = guild;
  infoData = std::move(member);
  if (txtNickName) txtNickName->SetText(infoData.nickname);
  // A bubble from the pool may still show the panel of its last member, so all panels are hidden
  // before one is chosen.
  for (const Ref<Node>& panel : pnLeader)
    if (panel) panel->SetActive(false);
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  // Viewers other than the leader, or whose own record isn't loaded, see the name without any
  // action.
  if (!lobby || !lobby->myGuildData || lobby->myGuildData->user_level != kLeader) return;
  // A level of 8 picks panel 1, any other level panel 0; the order must match the one in which
  // Compose binds the panels.
  const std::size_t shown = infoData.user_level == kSubLeader ? 1 : 0;
  if (shown < pnLeader.size() && pnLeader[shown]) pnLeader[shown]->SetActive(true);
}

// The nickname is handed over before UnActive releases the bubble. The bubble goes away even when
// the popup could not be opened.
void TeamMemberSpeechBubble::Confirm(const char* title, const char* desc, Action onConfirm) {
  if (auto* popup = PopupManager::Instance().Open<PopupTeamKickOut>(E_Popup::PopupTeamKickOut))
    popup->Init(std::move(onConfirm), title, desc, infoData.nickname, false);
  UnActive();
}

void TeamMemberSpeechBubble::OnClickMakeCoLeader() {
  const int guild = guild_id;
  const int target = infoData.uid;
  Confirm("Team_Appoint_CoLeader", "Team_Appoint_CoLeader_Desc", [guild, target] {
    // The lobby is looked up when the player confirms, not when the popup opens, as it may have
    // changed in between.
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ReqSubLeader(guild, target);
  });
}

void TeamMemberSpeechBubble::OnClickFireCoLeader() {
  const int guild = guild_id;
  const int target = infoData.uid;
  Confirm("Team_Demote_CoLeader", "Team_Appoint_CoLeader_Fire_Desc", [guild, target] {
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ReqSubLeaderCancle(guild, target);
  });
}

void TeamMemberSpeechBubble::OnClickKickOut() {
  const int guild = guild_id;
  const int target = infoData.uid;
  Confirm("Team_Title_Kick_Out", "Team_Kick_Out_Desc_Open", [guild, target] {
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickBanGuildUser(guild, target, {});
  });
}

void TeamMemberSpeechBubble::UnActive() {
  // Another bubble may have taken this place in the lobby already, and its reference must stay.
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->guildBubble.Get() == &GetNode())
    lobby->guildBubble = nullptr;
  row = nullptr;
  ObjectGenerator::Instance().UnActiveObject(&GetNode());
}

bool TeamMemberSpeechBubble::IsStillFor(Node& target) const {
  // List rows are reused while scrolling, so the user id decides, not the row itself.
  const GuildInfoSlot* slot = target.Get<GuildInfoSlot>();
  return slot && slot->infoData.uid == infoData.uid;
}
