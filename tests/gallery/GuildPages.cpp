/*
 * Each page builds the lobby with a made-up player, puts popups, panels or bare rows over it,
 * steps time on and takes a named shot. ShowLobby comes first in every page, because the other
 * helpers need its lobby or the player data it loads. Team data is written by hand into
 * GuildManager, GuildIdManager, the player's state and the lobby's own lists, and the screens are
 * then told to draw from it. These stores outlast a single shot, so the order of steps within a
 * page decides what a later shot shows.
 */
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/admin/PopupTeamEdit.h"
#include "Ferrow/guild/admin/PopupTeamKickOut.h"
#include "Ferrow/guild/admin/PopupTeamLeave.h"
#include "Ferrow/guild/bubbles/RankGuildInfoBubble.h"
#include "Ferrow/guild/bubbles/TeamMemberSpeechBubble.h"
#include "Ferrow/guild/join/PopupTeamChange.h"
#include "Ferrow/guild/join/PopupTeamLogo.h"
#include "Ferrow/guild/join/PopupTeamSearch.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/guild/members/PopupTeamInfo.h"
#include "Ferrow/guild/ranking/GuildRankSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/scene/Template.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

using Tamblin::Guild::Net::GuildInfoInfoData;
using Tamblin::Guild::Net::GuildInfoMemberListData;

/// A player of level 140 in the lobby, in the team "Owls" that they lead.
UIManagerLobby& ShowLobby() {
  // The team tutorial is behind them.
  Platform::Preferences::SetInt("InitGuildDialog", 1);
  // Popups, player data and scenes are set up before the lobby opens, so that it starts with all
  // of them in place.
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  // Clearing level 139 puts the player on 140, the same number that Ada's row carries as gid in
  // OwlsMembers.
  PlayerDataManager::LevelClear(139);
  PlayerDataManager::UserNicknameChangeTemporary("Ada");
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(2);
  // Popups that came up by themselves in the first two seconds would cover the shots, so they are
  // removed and given half a second to go.
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(0.5f);
  // The reference is good only while this lobby scene stays loaded. TeamRows loads the scene again
  // and has to look the lobby up anew.
  return *UIManagerLobby::Find();
}

// The base record of the team. Pages copy it and change a few fields to make other teams. Its id 7
// and logo 3 are repeated by hand in JoinOwls, and its user_count of 6 is the number of rows in
// OwlsMembers, so these have to change together.
GuildInfoInfoData Owls() {
  GuildInfoInfoData owls;
  owls.guild_id = 7;
  owls.name = "Owls";
  owls.logo = 3;
  owls.type = 2;
  owls.minimum_level = 50;
  owls.user_count = 6;
  owls.guild_score = 18420;
  owls.comment = "We clear boards at night. Say hi in the chat!";
  owls.activity = 1;
  return owls;
}

// The first row has to be the player, since JoinOwls takes entry 0 as the player's own record. Its
// uid is read from the player data, which must be loaded by then. A user_level of 9 marks the
// leader, 8 a co-leader and 1 a plain member, which gives one leader, two co-leaders and three
// plain members. The tags in one nickname show how a row draws markup that a player typed.
std::vector<GuildInfoMemberListData> OwlsMembers() {
  return {{.nickname = "Ada", .gid = 140, .assist_count = 31, .uid = PlayerDataManager::UserID(), .user_level = 9},
          {.nickname = "Marigold",
           .gid = 212,
           .assist_count = 54,
           .uid = 2,
           .user_level = 8,
           .tiara = 12,
           .is_season_pass = 1},
          {.nickname = "Tobin", .gid = 96, .assist_count = 12, .uid = 3, .user_level = 8},
          {.nickname = "<i>Fern</i>", .gid = 77, .assist_count = 3, .uid = 4, .user_level = 1},
          {.nickname = "Quill", .gid = 45, .assist_count = 0, .uid = 5, .user_level = 1},
          {.nickname = "Bramble", .gid = 22, .assist_count = 1, .uid = 6, .user_level = 1}};
}

// Membership is kept in several places, and all of them are set here so that they agree: the
// team's info and members in GuildManager, the id in the player's state, the id and crest in
// GuildIdManager, and the player's own member row in the lobby. Setting only some would leave
// screens disagreeing on whether there is a team.
void JoinOwls(UIManagerLobby& lobby) {
  GuildManager& guilds = GuildManager::Instance();
  guilds.myGuildinfo = Owls();
  guilds.member_list = OwlsMembers();
  guilds.isInitGuildInfo = true;
  PlayerDataManager::state->guild_id = 7;
  GuildIdManager::Instance().SetId(7);
  GuildIdManager::Instance().SetLogo(3);
  // Entry 0 is the player only while the list is in the order of OwlsMembers. Pages that want the
  // sorted list therefore store it after this call.
  lobby.myGuildData = guilds.member_list[0];
}

// Wraps team data in the form of a successful server reply, code 200, which is what the
// information popup's Init takes. Both arguments come by value and are moved on, so a caller that
// passes a named record, as TeamInfo does with its second team, can go on using it.
Tamblin::Guild::Net::GuildInfoRes Reply(GuildInfoInfoData info, std::vector<GuildInfoMemberListData> members) {
  Tamblin::Guild::Net::GuildInfoRes res{};
  res.code = 200;
  res.data = Tamblin::Guild::Net::GuildInfoData{.info = std::move(info), .member_list = std::move(members)};
  return res;
}

// Fills the two lists that team rows draw from, the search results and the recommended teams. Both
// are cleared first, so a second call doesn't double them, and the second is built from the first,
// so an index names the same team in both.
void FillSearch(UIManagerLobby& lobby) {
  const char* names[] = {"Owlets", "Night Owls", "Owl Watch", "Barn Owl Club", "Owlery"};
  lobby.guildSearchList.clear();
  for (int i = 0; i < 5; ++i) {
    Tamblin::Guild::Net::SearchGuildData row;
    // The numbers vary by row: i = 0 gives id 20, logo 1, type 1 and 50 members, and i = 4 gives
    // id 24, logo 9, type 1 and 14 members. The type alternates 1, 2, 1, 2, 1.
    row.guild_id = 20 + i;
    row.name = names[i];
    row.logo = i * 2 + 1;
    row.type = 1 + i % 2;
    row.user_count = 50 - i * 9;
    lobby.guildSearchList.push_back(row);
  }
  lobby.guildDatas.clear();
  for (const auto& row : lobby.guildSearchList) lobby.guildDatas.emplace_back(row);
}

/// The pager on the team page.
void ToTeamPage(UIManagerLobby& lobby) {
  ScrollManager& pager = *lobby.mnScroll;
  // The target comes from the pager's own table of tab positions, so no offset has to be kept up
  // to date here.
  pager.SetScrollValue(pager.pos[static_cast<std::size_t>(ScrollManager::kTeamTab)]);
  pager.SetScrollBar();
  StepSeconds(0.5f);
}

/// The member row of the members tab that shows that member.
GuildInfoSlot* MemberRow(UIManagerLobby& lobby, int uid) {
  // Looks by uid and not by position, because sorting the members moves the rows. Items of another
  // type fail the cast and are passed over.
  for (DynamicContent<int>* item : lobby.myGuilddynamicPanel->Items())
    if (auto* row = dynamic_cast<GuildInfoSlot*>(item); row && row->infoData.uid == uid) return row;
  // Null means that no row in the panel shows this member. Callers use the result at once, so they
  // ask only after the members tab has been filled, and for a uid from OwlsMembers.
  return nullptr;
}

// Opens a popup and waits half a second for it to come up. T and the enum value have to name the
// same popup: the cast to a reference throws std::bad_cast if they differ, which stops the page at
// the mistake. The reference is meant for use up to the next Close.
template <class T>
T& Open(E_Popup type) {
  auto& popup = dynamic_cast<T&>(*PopupManager::Instance().Open(type));
  StepSeconds(0.5f);
  return popup;
}

// Removes every open popup, not just the last one, so the next shot starts from the bare lobby.
void Close() {
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(0.5f);
}

/// Rows of one kind stacked on a backdrop of their own.
template <class Row>
std::vector<Row*> RowsOnBackdrop(const char* name, int count, float height) {
  // The backdrop is instantiated on the canvas before the rows, so that they lie over it and the
  // lobby behind doesn't show between them.
  const Template backdrop("Backdrop",
                          [](Node& root) { Kit::Compose(root, [] { return Kit::Overlay(Kit::Backdrop()); }); });
  Node& canvas = Kit::MakeCanvas("RowCanvas");
  backdrop.Instantiate(&canvas);
  const Template row = Kit::TemplateOf<Row>(name);
  std::vector<Row*> rows;
  for (int i = 0; i < count; ++i) {
    Node& node = row.Instantiate(&canvas);
    // Centres the stack on the canvas, first row on top. With 5 rows of height 124 the offsets are
    // 248, 124, 0, -124 and -248. Dividing by 2.f matters for odd counts: whole-number division
    // would make 5 / 2 into 2 and push the stack down by half a row.
    if (auto* rect = node.Get<RectTransform>()) rect->SetAnchoredPosition({0, (count / 2.f - i - 0.5f) * height});
    // Pointers are kept from top to bottom, so rows[i] is the row at place i. The rows hold no
    // data yet; the caller fills them through SettingUI or Init.
    rows.push_back(node.Get<Row>());
  }
  return rows;
}

}  // namespace

// The information popup of the own team as its leader sees it, of another team, and of a team already asked.
GALLERY_PAGE(TeamInfo) {
  UIManagerLobby& lobby = ShowLobby();
  JoinOwls(lobby);
  auto& own = Open<PopupTeamInfo>(E_Popup::PopupTeamInfo);
  own.Init(Reply(Owls(), OwlsMembers()));
  StepSeconds(0.5f);
  gallery.Shoot("team_info_own_leader");
  Close();

  // A copy of the own team under another id, 21, so that the popup takes it for a team the player
  // isn't in.
  GuildInfoInfoData other = Owls();
  other.guild_id = 21;
  other.name = "Night Owls";
  other.logo = 6;
  other.type = 1;
  other.activity = 0;
  other.user_count = 49;
  other.comment = "Open to all. <b>Markup</b> shows as typed.";
  // As the team's fetch for viewing leaves them.
  GuildManager::Instance().elseGuildinfo = other;
  GuildManager::Instance().elseMember_list = UIManagerLobby::SortMemberList(OwlsMembers());
  auto& elsewhere = Open<PopupTeamInfo>(E_Popup::PopupTeamInfo);
  elsewhere.Init(Reply(other, OwlsMembers()));
  StepSeconds(0.5f);
  gallery.Shoot("team_info_other");
  Close();

  // The same team and the same reply as before; only the pending entry is new. It is added after
  // the previous shot, which needs the team as not yet asked.
  lobby.AddPending(other);
  auto& asked = Open<PopupTeamInfo>(E_Popup::PopupTeamInfo);
  asked.Init(Reply(other, OwlsMembers()));
  StepSeconds(0.5f);
  gallery.Shoot("team_info_waiting");
  Close();
}

// The crest picker, the search by name with its results and the full list, and the switch between teams.
GALLERY_PAGE(TeamFinding) {
  UIManagerLobby& lobby = ShowLobby();
  GuildIdManager::Instance().SetLogo(3);
  auto& logo = Open<PopupTeamLogo>(E_Popup::PopupTeamLogo);
  // The stored crest is 3 and the pick is 8, so the shot shows a choice that differs from the
  // stored one.
  logo.OnClickLogo(8);
  StepSeconds(0.3f);
  gallery.Shoot("team_logo_picker");
  Close();

  auto& search = Open<PopupTeamSearch>(E_Popup::PopupTeamSearch);
  search.Init();
  // Taken before FillSearch, so the popup has no results to list yet.
  StepFrames(2);
  gallery.Shoot("team_search_empty");
  FillSearch(lobby);
  search.inputField_GuildName->SetText("Owl");
  // No search is sent: the lobby's list is already filled, and this call shows it as if the
  // results had just come in.
  search.ShowTeamList();
  StepSeconds(0.5f);
  gallery.Shoot("team_search_results");
  search.SetGuildList();
  StepSeconds(0.5f);
  gallery.Shoot("team_search_full_list");
  Close();

  // Joined only now, so the search above is seen by a player without a team, while the switch
  // popup below has a team to switch from.
  JoinOwls(lobby);
  GuildInfoInfoData larks = Owls();
  larks.guild_id = 30;
  larks.name = "Night Larks";
  auto& change = Open<PopupTeamChange>(E_Popup::PopupTeamChange);
  change.Init(larks);
  StepSeconds(0.3f);
  gallery.Shoot("team_change");
  larks.type = 2;
  change.Init(larks);
  change.OnClickJoin();
  StepSeconds(0.3f);
  gallery.Shoot("team_change_closed_refused");
  Close();
}

// Running the team: the edit form, leaving, and the confirmation of the member bubble's three actions.
GALLERY_PAGE(TeamAdministration) {
  UIManagerLobby& lobby = ShowLobby();
  JoinOwls(lobby);
  auto& edit = Open<PopupTeamEdit>(E_Popup::PopupTeamEdit);
  edit.Init(Owls());
  // The form starts at the team's minimum level of 50. One step up is shown first; the two further
  // clicks below bring up the refusal.
  edit.OnClickLevel(1);
  StepSeconds(0.3f);
  gallery.Shoot("team_edit");
  edit.OnClickLevel(1);
  edit.OnClickLevel(1);
  StepSeconds(0.3f);
  gallery.Shoot("team_edit_level_refused");
  Close();

  Open<PopupTeamLeave>(E_Popup::PopupTeamLeave).Init(Owls(), {});
  StepSeconds(0.3f);
  gallery.Shoot("team_leave");
  Close();

  // The three actions share one popup and differ only in title and text, so each entry holds those
  // two and the name of its shot.
  const struct {
    const char* title;
    const char* desc;
    const char* shot;
  } asks[] = {{"Team_Appoint_CoLeader", "Team_Appoint_CoLeader_Desc", "team_kickout_appoint"},
              {"Team_Demote_CoLeader", "Team_Appoint_CoLeader_Fire_Desc", "team_kickout_demote"},
              {"Team_Title_Kick_Out", "Team_Kick_Out_Desc_Open", "team_kickout_remove"}};
  for (const auto& [title, desc, shot] : asks) {
    Open<PopupTeamKickOut>(E_Popup::PopupTeamKickOut).Init({}, title, desc, "Quill", false);
    StepSeconds(0.3f);
    gallery.Shoot(shot);
    Close();
  }
  // The message is raised directly and no appointment is tried, so the team needn't have three
  // co-leaders already; OwlsMembers has two.
  lobby.ShowSimpleAlert(Localization::Get("Team_Error_Nomore_CoLeader"), 0);
  StepSeconds(0.3f);
  gallery.Shoot("team_fourth_coleader_refused");
}

// Each row kind on its own: team rows (recommended, searched and waiting), ranking rows and member rows.
GALLERY_PAGE(TeamRows) {
  UIManagerLobby& lobby = ShowLobby();
  JoinOwls(lobby);
  FillSearch(lobby);
  // Ids 40 to 42 stay clear of the 20 to 24 from FillSearch, so these entries don't mark any of
  // the searched teams as waiting.
  for (int i = 0; i < 3; ++i)
    lobby.pendingList.push_back(
        {.guild_id = 40 + i, .name = "Owl Watch " + std::to_string(i), .logo = 10 + i, .user_count = 12 + i});
  // "Owl Watch" and "Barn Owl Club" were asked already: their rows show the waiting clock from the start.
  lobby.pendingList.push_back({.guild_id = 22, .name = "Owl Watch", .logo = 5, .user_count = 32});
  // Index 3 is "Barn Owl Club", id 23, which has no pending entry; its waiting state is set in its
  // own record. "Owl Watch", id 22, waits by way of the pending list. Row 2 is drawn as a search
  // row and row 3 as a list row, so both ways are in the picture.
  lobby.guildDatas[3].JoinStatus = Community::Guild::Data::GuildJoinStatus::REQUEST;
  {
    auto rows = RowsOnBackdrop<GuildTeamViewSlot>("GuildTeamViewSlot", 5, 124);
    for (int i = 0; i < 5; ++i) {
      // Rows 0, 2 and 4 are search rows, 1 and 3 list rows. The flag has to be set before
      // SettingUI, which fills the row.
      rows[static_cast<std::size_t>(i)]->isSearch = i % 2 == 0;
      rows[static_cast<std::size_t>(i)]->SettingUI(i);
    }
    StepFrames(2);
    gallery.Shoot("team_rows_search_and_list");
    // Loading the scene again gives a fresh lobby for the next kind of row. Row pointers and lobby
    // references taken before this are not to be relied on after it.
    Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
    StepSeconds(1);
  }
  // The new lobby starts without the page's data, so the team and the pending teams are set up
  // again on this one.
  UIManagerLobby& again = *UIManagerLobby::Find();
  JoinOwls(again);
  for (int i = 0; i < 3; ++i)
    again.pendingList.push_back(
        {.guild_id = 40 + i, .name = "Owl Watch " + std::to_string(i), .logo = 10 + i, .user_count = 12 + i});
  {
    auto rows = RowsOnBackdrop<GuildTeamPendingSlot>("GuildTeamPendingSlot", 3, 124);
    for (int i = 0; i < 3; ++i) rows[static_cast<std::size_t>(i)]->SettingUI(i);
    StepFrames(2);
    gallery.Shoot("team_rows_pending");
  }

  // The ranking info is created together with the packet, because the next line reaches through
  // both to take a reference to the list.
  PlayerDataManager::state->guildRank = ResponPacket_GuildRank{.globalRankingInfo = RequestPacket_GlobalRank{}};
  auto& ranking = PlayerDataManager::state->guildRank->globalRankingInfo->ranking_list;
  const char* names[] = {"Moonlit Bakers", "Owls", "Sunny Orchard", "Pebble Pals", "", "Night Larks"};
  for (int i = 0; i < 6; ++i) {
    RankInfo row;
    // A name without a first character gets id 0, a place with no team; the others get 100 + i,
    // such as 101 for "Owls".
    row.guild_id = names[i][0] ? 100 + i : 0;
    row.guild_name = names[i];
    row.guild_logo = i * 2 + 2;
    row.user_count = 50 - i * 4;
    // Scores fall from 24000 to 13500, so the order of the list is also the order of rank.
    row.score = 24000 - i * 2100;
    ranking.push_back(row);
  }
  PlayerDataManager::state->myGuildRank = 2;
  {
    // Seven rows for six ranks: the last one is the player's own team, pinned below the list.
    auto rows = RowsOnBackdrop<GuildRankSlot>("GuildRankSlot", 7, 124);
    for (int i = 0; i < 6; ++i) rows[static_cast<std::size_t>(i)]->Init(i + 1);
    // The pinned row is handed its data instead of only a rank. Entry 1 and rank 2 are the same
    // team, since ranks count from one, and both fields are set before Init draws the row.
    rows[6]->isShowSlot = true;
    rows[6]->info = ranking[1];
    rows[6]->Init(2);
    StepFrames(2);
    gallery.Shoot("team_rows_ranking_with_pinned_own");
  }

  auto members = RowsOnBackdrop<GuildInfoSlot>("GuildInfoSlot", 6, 118);
  // JoinOwls stored the members unsorted. The sorted list has to be in place before the loop,
  // since each row is told only its index.
  GuildManager::Instance().member_list = UIManagerLobby::SortMemberList(OwlsMembers());
  for (int i = 0; i < 6; ++i) {
    members[static_cast<std::size_t>(i)]->idx = i;
    members[static_cast<std::size_t>(i)]->SettingUI(i);
  }
  StepFrames(2);
  gallery.Shoot("team_rows_members");
  static_cast<void>(lobby);
}

// The twelve crests and the three medals.
GALLERY_PAGE(TeamArt) {
  ShowLobby();
  const Template sheet("Sheet", [](Node& root) {
    Kit::Compose(root, [] {
      std::vector<Kit::Widget> crests;
      // Crest numbers are padded to two digits, logo_01 to logo_12. With the empty crest and three
      // medals that makes 16 icons, which fill the four-column grid exactly, the last four in a
      // row of their own.
      for (int i = 1; i <= 12; ++i) crests.push_back(Kit::Icon(fmt::format("guild/logo_{:02d}", i), 140));
      crests.push_back(Kit::Icon("guild/logo_none", 140));
      for (int i = 1; i <= 3; ++i) crests.push_back(Kit::Icon(fmt::format("guild/medal_{}", i), 140));
      return Kit::Overlay(Kit::Backdrop(), Kit::Grid(4, {160, 160}, crests));
    });
  });
  sheet.Instantiate(&Kit::MakeCanvas("ArtCanvas"));
  StepFrames(2);
  gallery.Shoot("team_crests_and_medals");
}

// The no-team panel's three tabs as a player finds them: the recommended teams, a search with its results and then
// with the teams the player waits on, and the create form.
GALLERY_PAGE(TeamPageFinding) {
  UIManagerLobby& lobby = ShowLobby();
  ToTeamPage(lobby);
  // JoinOwls is left out on purpose of this page: without a team the page shows the panel with the
  // three tabs. The lists are filled after InitGuild and before the rows are made.
  lobby.InitGuild();
  FillSearch(lobby);
  // The panel is given only the number of rows, here 5, so guildDatas must be full by now.
  lobby.dynamicContent->Init(static_cast<int>(lobby.guildDatas.size()), false);
  StepSeconds(0.5f);
  gallery.Shoot("team_page_recommended");
  // Tabs count from zero: 0 is the recommended teams, 1 the search and 2 the create form.
  lobby.OnCilckBtnGuild(1);
  lobby.inputField_SearchGuildName->SetText("Owl");
  lobby.SetPnSearch(0);
  lobby.ShowTeamList();
  StepSeconds(0.5f);
  gallery.Shoot("team_page_search_results");
  for (int i = 0; i < 2; ++i)
    lobby.pendingList.push_back(
        {.guild_id = 40 + i, .name = "Owl Watch " + std::to_string(i), .logo = 10 + i, .user_count = 12 + i});
  lobby.SetPendingList();
  StepSeconds(0.5f);
  gallery.Shoot("team_page_search_pending");
  lobby.OnCilckBtnGuild(2);
  lobby.inputField_GuildName->SetText("Owls");
  lobby.inputField_GuildDesc->SetText("We clear boards at night.");
  // The crest is stored before the create panel is set up, so that the form has one to show.
  GuildIdManager::Instance().SetLogo(3);
  lobby.SetCreatePanel();
  lobby.ChnageGuildType(0);
  lobby.OnClickLevel(1);
  StepSeconds(0.5f);
  gallery.Shoot("team_page_create");
}

// The members tab as the team's leader sees it, with the bubble on a plain member and on a co-leader.
GALLERY_PAGE(TeamPageMembers) {
  UIManagerLobby& lobby = ShowLobby();
  ToTeamPage(lobby);
  JoinOwls(lobby);
  // Sorted after JoinOwls, which needs the player in first place, and before SetJoinData, which
  // brings up the team's own panel.
  GuildManager::Instance().member_list = UIManagerLobby::SortMemberList(OwlsMembers());
  lobby.SetJoinData();
  lobby.OnCilckChatBtnGuild(1);
  StepSeconds(0.8f);
  gallery.Shoot("team_page_members");
  // Uid 4 is a plain member with user_level 1; uid 3 further down is a co-leader with user_level
  // 8. The leader gets a bubble for either.
  MemberRow(lobby, 4)->OnClickBubble();
  StepSeconds(0.3f);
  gallery.Shoot("team_page_member_bubble");
  // Both rows use the lobby's one bubble, so it is put away before the second row opens it.
  lobby.guildBubble->Get<TeamMemberSpeechBubble>()->UnActive();
  MemberRow(lobby, 3)->OnClickBubble();
  StepSeconds(0.3f);
  gallery.Shoot("team_page_co_leader_bubble");
}

// A ranking row's team bubble.
GALLERY_PAGE(TeamRankBubble) {
  ShowLobby();
  PlayerDataManager::state->guildRank = ResponPacket_GuildRank{.globalRankingInfo = RequestPacket_GlobalRank{}};
  auto& ranking = PlayerDataManager::state->guildRank->globalRankingInfo->ranking_list;
  for (int i = 0; i < 4; ++i) {
    RankInfo row;
    row.guild_id = 100 + i;
    row.guild_name = std::string("Night Larks ") + std::to_string(i + 1);
    row.guild_logo = i * 3 + 1;
    row.user_count = 48 - i * 5;
    row.score = 24000 - i * 2100;
    ranking.push_back(row);
  }
  auto rows = RowsOnBackdrop<GuildRankSlot>("GuildRankSlot", 4, 124);
  for (int i = 0; i < 4; ++i) rows[static_cast<std::size_t>(i)]->Init(i + 1);
  // The rows get two frames to settle before the click, so the bubble opens beside a row that is
  // already in place. Row 1 is rank 2: id 101, logo 4, 43 members and a score of 21900.
  StepFrames(2);
  rows[1]->OnClickBubble();
  StepSeconds(0.3f);
  gallery.Shoot("team_rows_ranking_bubble");
}
