// Running a team: editing it, leaving it, removing members, co-leaders and answering join requests.

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/admin/PopupTeamEdit.h"
#include "Ferrow/guild/admin/PopupTeamLeave.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventGuildFacts.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Task.h"
#include "Tamblin.Guild/TamblinGuild.h"

namespace {

using Tamblin::Guild::TamblinGuild;
using EnumErrorCode = TamblinGuild::EnumErrorCode;

// The user_level that marks a co-leader in the member list; SearchSubLeaderCnt counts by it and
// SubLeaderFireUI writes it.
constexpr int kSubLeader = 8;
constexpr int kMember = 1;
// Tested against the local member list before a request goes out.
constexpr int kMostSubLeaders = 3;

/// Whether the service made the change, by its own reply: the change stands even when its chat notice did not go on.
template <class Res>
bool IsMade(const std::optional<Res>& reply) {
  // A missing reply counts as not made.
  return reply && reply->code == static_cast<int>(EnumErrorCode::SUCCESS);
}

/// What a leave changes on this device, whether the player left or was removed.
void LeaveLocally() {
  // The team is remembered in several places, and they have to be cleared together, or one part of
  // the game would still treat the player as a member while another doesn't.
  GuildIdManager::Instance().SetId(0);
  PlayerDataManager::state->guild_id = 0;
  GuildManager::Instance().myGuildinfo = {};
  if (ChatManager* chat = ChatManager::Find()) chat->Disconnect();
}

}  // namespace

void UIManagerLobby::OnClickGuildEdit() { SetGuildEdit(GuildManager::Instance().myGuildinfo); }

void UIManagerLobby::SetGuildEdit(Tamblin::Guild::Net::GuildInfoInfoData info) {
  // Open can return null, and then there is no popup to fill.
  if (auto* popup = PopupManager::Instance().Open<PopupTeamEdit>(E_Popup::PopupTeamEdit)) popup->Init(info);
}

void UIManagerLobby::OnClickGuildLeave() {
  // The action is kept by the popup and then by the leave request, so the lobby may be gone when
  // it runs; the Ref lets it notice that.
  const Ref<UIManagerLobby> self = this;
  SetGuildLeaveGuild(GuildManager::Instance().myGuildinfo, [self] {
    if (self) self->LeaveSettingUI();
  });
}

void UIManagerLobby::SetGuildLeaveGuild(Tamblin::Guild::Net::GuildInfoInfoData info, Action success) {
  if (auto* popup = PopupManager::Instance().Open<PopupTeamLeave>(E_Popup::PopupTeamLeave))
    popup->Init(info, std::move(success));
}

// Serves both a leave the player chose and one forced by a removal (isBan). A confirmed leave
// clears the chat and the local team state and then runs the success action. A failed one changes
// nothing locally unless isBan is set.
Task<> UIManagerLobby::ReqLeaveGuild(Tamblin::Guild::Net::GuildInfoInfoData info, Action success, bool isBan) {
  // Without the team's record (its fetch failed) there is nothing to leave.
  if (info.guild_id == 0) co_return;
  ShowLoading();
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] =
      co_await TamblinGuild::LeaveGuild({.guild_id = info.guild_id, .uid = PlayerDataManager::UserID()});
  if (IsMade(reply)) {
    if (self) self->HideLoading();
    GuildManager& guilds = GuildManager::Instance();
    // The event's facts come from the loaded team reply; without one the leave still completes,
    // but no event is sent.
    if (guilds.myGuildRes && guilds.myGuildRes->data)
      AppEventManager::SendAppEventGuild("leave", GuildAppEventFacts(*guilds.myGuildRes->data));
    // The chat rows are removed before LeaveLocally disconnects the chat.
    ChatManager::Instance().RemoveAllChat();
    LeaveLocally();
    if (success) success();
    // The rank belonged to the team just left, so both the stored value and the ranking display
    // are reset.
    PlayerDataManager::state->myGuildRank = 0;
    if (MNRanking* ranking = MNRanking::Find()) ranking->ResetRGuildank();
    co_return;
  }
  if (isBan) {
    // The leaders removed the player already: whatever the service says, the player has no team here any more.
    LeaveLocally();
    PlayerDataManager::state->myGuildRank = 0;
    if (MNRanking* ranking = MNRanking::Find()) ranking->ResetRGuildank();
    if (success) success();
    AppEventManager::SendAppEventGuild("ban", std::nullopt);
  }
  // Reached by each leave that was not confirmed, so the loading cover goes away whether or not it
  // was a removal.
  if (self) self->HideLoading();
}

// Removes a member on the service first and touches the local list only after that is confirmed,
// so a refused removal leaves the row in place.
Task<> UIManagerLobby::OnClickBanGuildUser(int guild_id, int banUserData, Action endAction) {
  ShowLoading();
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] = co_await TamblinGuild::BanGuildUser({.guild_id = guild_id, .uid = banUserData});
  if (!self) co_return;
  HideLoading();
  if (!IsMade(reply)) co_return;
  // Runs before the member is erased, so the action still finds the full list.
  if (endAction) endAction();
  auto& members = GuildManager::Instance().member_list;
  // The local list is edited instead of being fetched again: with 30 members, the panel is then
  // set up for 29.
  std::erase_if(members, [banUserData](const auto& member) { return member.uid == banUserData; });
  if (myGuilddynamicPanel) myGuilddynamicPanel->Init(static_cast<int>(members.size()), false);
}

// Counts in the local member list, so the result is as current as the last fetch or local change.
int UIManagerLobby::SearchSubLeaderCnt() const {
  const auto& members = GuildManager::Instance().member_list;
  return static_cast<int>(
      std::ranges::count_if(members, [](const auto& member) { return member.user_level == kSubLeader; }));
}

Task<> UIManagerLobby::ReqSubLeader(int guildID, int targetUserID) {
  // With three co-leaders already in the list the request is refused here, before the loading
  // cover is shown; with two it goes out.
  if (SearchSubLeaderCnt() >= kMostSubLeaders) {
    ShowSimpleAlert(Localization::Get("Team_Error_Nomore_CoLeader"), 0);
    co_return;
  }
  ShowLoading();
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] = co_await TamblinGuild::SetUserCoLeader(
      {.guild_id = guildID, .uid = PlayerDataManager::UserID(), .target_uid = targetUserID});
  if (!self) co_return;
  HideLoading();
  if (code == EnumErrorCode::SUCCESS && reply) SubLeaderFireUI(targetUserID, kSubLeader);
}

// The reverse of ReqSubLeader. It needs no count check, since a demotion can't exceed the limit.
Task<> UIManagerLobby::ReqSubLeaderCancle(int guildID, int targetUserID) {
  ShowLoading();
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] = co_await TamblinGuild::SetUserNormal(
      {.guild_id = guildID, .uid = PlayerDataManager::UserID(), .target_uid = targetUserID});
  if (!self) co_return;
  HideLoading();
  if (code == EnumErrorCode::SUCCESS && reply) SubLeaderFireUI(targetUserID, kMember);
}

// Writes the new level into the local list and sets up the panel again from it, so that the row
// and the next SearchSubLeaderCnt agree with the service. A user id that isn't in the list changes
// no level.
void UIManagerLobby::SubLeaderFireUI(int targetUserID, int level) {
  auto& members = GuildManager::Instance().member_list;
  for (auto& member : members)
    if (member.uid == targetUserID) member.user_level = level;
  if (myGuilddynamicPanel) myGuilddynamicPanel->Init(static_cast<int>(members.size()), false);
}

// Ends in exactly one of the two actions while the lobby exists, and in neither if the lobby goes
// away during the wait. Chat rows rely on these actions to remove themselves.
Task<> UIManagerLobby::ReqAcceptJoinUser(int targetID, Action onEndAction, Action onEndFail) {
  ShowLoading();
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] =
      co_await TamblinGuild::AcceptJoinUser({.guild_id = static_cast<int>(GuildIdManager::Instance().Id),
                                             .uid = PlayerDataManager::UserID(),
                                             .target_uid = targetID});
  if (!self) co_return;
  if (IsMade(reply)) {
    HideLoading();
    if (onEndAction) onEndAction();
    co_return;
  }
  // Only these two refusals are explained to the player: the team is full, or the applicant has
  // joined a team already. Any other failure goes straight to onEndFail.
  if (code == EnumErrorCode::MAX_GUILD_USER_COUNT)
    ShowSimpleAlert(Localization::Get("Team_Error_Full_Capacity_2"), 0);
  else if (code == EnumErrorCode::ALREADY_JOINED_GUILD_USER)
    ShowSimpleAlert(Localization::Get("Team_Message_Join_Other_Team"), 0);
  HideLoading();
  if (onEndFail) onEndFail();
}

// Works like ReqAcceptJoinUser, but a failure shows no alert and is reported through onEndFail
// alone.
Task<> UIManagerLobby::ReqRejectJoinUser(int targetID, Action onEndAction, Action onEndFail) {
  ShowLoading();
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] =
      co_await TamblinGuild::RejectJoinUser({.guild_id = static_cast<int>(GuildIdManager::Instance().Id),
                                             .uid = PlayerDataManager::UserID(),
                                             .target_uid = targetID});
  if (!self) co_return;
  HideLoading();
  if (IsMade(reply)) {
    if (onEndAction) onEndAction();
  } else if (onEndFail) {
    onEndFail();
  }
}
