/*
 * Takes pictures of the lobby's team page when it is locked, offline, in its tutorial, without a
 * team and with a full chat. TeamPage builds the lobby for a given level and scrolls to a tab; the
 * pages then call the tutorial steps or fill GuildManager by hand, with no server involved. The
 * player's state, the preferences and the network flag are static, so what a page needs at opening
 * is set before TeamPage runs.
 */
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/net/Reachability.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Preferences.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

using namespace Community::Guild::Data;

/// The lobby on the team page, for a player who has won every level below `level` and, unless asked otherwise, has
/// seen the team tutorial.
UIManagerLobby& TeamPage(int level, int tab = ScrollManager::kTeamTab, bool isTutorialSeen = true) {
  // Written as 1 or 0 on each call, so a value left by an earlier page cannot decide whether the
  // tutorial counts as seen.
  Platform::Preferences::SetInt("InitGuildDialog", isTutorialSeen ? 1 : 0);
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  // The loop stops one short of the level: for 21 it clears 1 to 20, which leaves the player on
  // 21.
  for (int won = 1; won < level; ++won) PlayerDataManager::LevelClear(won);
  *UIManagerLobby::isGetStar = false;
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(2);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ScrollManager& pager = *lobby.mnScroll;
  // The pager is moved straight to the tab's stored position instead of through a tab click. The
  // tab must be a valid index into pos, and the bar is updated after the value it follows.
  pager.SetScrollValue(pager.pos[static_cast<std::size_t>(tab)]);
  pager.SetScrollBar();
  StepSeconds(0.5f);
  return lobby;
}

// The kind is copied into message_type and does not choose the class of the row; the caller picks
// that class and has to pair the two.
Tamblin::Chat::ReceiveMessage Message(std::int64_t stamp, std::int64_t uid, std::string name, int kind,
                                      std::string text = {}, std::string extra = "{}") {
  return {.timestamp = stamp,
          .uid = uid,
          .name = std::move(name),
          .message_type = kind,
          .message = std::move(text),
          .extra_param = std::move(extra)};
}

}  // namespace

GALLERY_PAGE(TeamPageLocked) {
  TeamPage(5);
  gallery.Shoot("team_page_locked");
}

// A player of the team level with the network gone: the offline panel alone.
GALLERY_PAGE(TeamPageOffline) {
  Platform::Reachability::Set(false);
  TeamPage(30);
  gallery.Shoot("team_page_offline");
  // The network flag is static, so it is switched back on for whatever is drawn next.
  Platform::Reachability::Set(true);
}

GALLERY_PAGE(TeamPageTutorial) {
  // Starts on the home tab with the tutorial unseen, so that the first step can point at the team
  // tab before the click below opens it.
  UIManagerLobby& lobby = TeamPage(21, ScrollManager::kHomeTab, false);
  lobby.GuildTutorial_1();
  StepSeconds(0.3f);
  gallery.Shoot("team_page_tutorial_tab");
  lobby.mnScroll->OnClickTab(ScrollManager::kTeamTab);
  StepSeconds(0.8f);
  gallery.Shoot("team_page_tutorial_join");
}

GALLERY_PAGE(TeamPageNoTeam) {
  UIManagerLobby& lobby = TeamPage(21);
  lobby.GuildTutorial_2();
  StepSeconds(0.3f);
  gallery.Shoot("team_page_no_team");
}

// Every kind of chat row: a mate's line and the player's, a notice, a mate's life request and the player's own, a
// gift and a join request.
GALLERY_PAGE(TeamPageChat) {
  UIManagerLobby& lobby = TeamPage(21);
  PlayerDataManager::state->guild_id = 7;
  GuildManager& guild = GuildManager::Instance();
  guild.myGuildinfo.guild_id = 7;
  // The name holds markup, as does Marigold's line below, so the picture shows what the labels do
  // with tags in text that players write.
  guild.myGuildinfo.name = "Owls <b>of</b> Dusk";
  guild.myGuildinfo.comment = "Friendly owls who help every day.";
  guild.myGuildinfo.logo = 3;
  guild.myGuildinfo.user_count = 12;
  guild.myGuildinfo.guild_score = 4210;
  guild.myGuildinfo.minimum_level = 50;
  guild.myGuildinfo.activity = 1;
  guild.myGuildinfo.type = 1;
  // Rows sent under this uid are the player's own; the mates have other uids.
  const int me = PlayerDataManager::UserID();
  auto& list = guild.dicGuildChatList;
  list[1] =
      std::make_shared<DataGuildChat>(Message(1, 90000001, "Marigold", 1, "Hello team! <color=#ff0000>hi</color>"));
  list[2] = std::make_shared<DataGuildChat>(Message(2, me, "Player", 1, "hi"));
  list[3] = std::make_shared<DataGuildChatNotice>(Message(3, 90000002, "Tobin", 52), ExtraParam{90000002, "Tobin"});
  // The first number of ReqExtraParam repeats the message's stamp, 4 here and 5 in the player's
  // own request.
  list[4] = std::make_shared<DataGuildChatEnergy>(Message(4, 90000001, "Marigold", 100), ReqExtraParam{4, 5, 2, 0},
                                                  ChatType::EnergyRequest);
  list[5] =
      std::make_shared<DataGuildChatEnergy>(Message(5, me, "Player", 100), ReqExtraParam{5, 5, 1, 0}, ChatType::Energy);
  HeartExtraParam gift;
  gift.sender_uid = 90000003;
  gift.nickname = "Pippa";
  // The gift's uid list names the player.
  gift.gift_uid_list = {Community::Guild::Data::GetUidList{me}};
  list[6] = std::make_shared<DataGuildVipPass>(Message(6, 90000003, "Pippa", 102), gift);
  list[7] = std::make_shared<DataGuildChatJoinRequest>(Message(7, 4242, "Wren", 51));
  lobby.SetJoinData();
  // CreateChat gets positions counted from 0, not the keys 1 to 7 used above, and runs after the
  // list is complete.
  for (int i = 0; i < static_cast<int>(list.size()); ++i) lobby.CreateChat(i, nullptr, false);
  StepSeconds(0.5f);
  gallery.Shoot("team_page_chat");
  PlayerDataManager::state->guild_life_expire_timestamp = 0;
  ChatManager::Instance().reqHeartCnt = 1;
  lobby.GetCoinEffectChat({360, 640, 0}, 50, {}, 0);
  StepSeconds(1.5f);
  gallery.Shoot("team_page_chat_coins");
}
