/*
 * Opens the lobby on its ranking tab with made-up boards and photographs the players' and the
 * teams' rankings. One helper prepares the save, loads the lobby, stores a player board in the
 * shared player state and fills the page from it. The teams page sets up the player's guild before
 * that call, then stores a second board and switches the page to the teams' tab.
 */
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/RankingSlot.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/scene/Scenes.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

/// The lobby on the ranking page, for a player on level `level`, with a board of `rows` rows on which the player
/// stands at `place`.
MNRanking& RankingPage(int level, int rows, int place) {
  // The save is loaded before the levels are won and before the board asks for the player's id.
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  // Wins every level below the given one: level 48 clears 1 to 47, and the player's row below
  // scores the same 47.
  for (int won = 1; won < level; ++won) PlayerDataManager::LevelClear(won);
  *UIManagerLobby::isGetStar = false;
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(2);

  const char* names[] = {"AmberFinch", "Pippa <b>Bold</b>", "HoneyOtter", "MapleWren", "TulipComet",
                         "ZestyLark",  "OliveGecko",        "RosyBadger", "SunnyVole", "GingerPlum"};
  const char* teams[] = {"Moonlit Bakers", "", "Owls of Dusk", "", "Pebble Pals", "Night Larks", ""};
  ResponPacket_GlobalRank board{.globalRankingInfo = RequestPacket_GlobalRank{}};
  auto& list = board.globalRankingInfo->ranking_list;
  // Rank follows the row's index, not its score. A place outside 1 to rows would leave the player
  // without a row of their own.
  for (int i = 0; i < rows; ++i) {
    RankInfo row;
    row.rank = i + 1;
    row.uid = i + 1 == place ? PlayerDataManager::UserID() : 5000 + i;
    row.nickname = names[i % 10];
    row.score = i + 1 == place ? level - 1 : 120 - i * 2;
    row.is_season_pass = i % 4 == 1;
    const char* team = teams[i % 7];
    // An empty team name means no team, so id and logo are 0 as well. The third row (i = 2) gets
    // id 302, logo 3 and "Owls of Dusk", the same values the teams page gives the player's guild.
    row.guild_id = team[0] ? 300 + i % 7 : 0;
    row.guild_name = team;
    row.guild_logo = team[0] ? 1 + i % 12 : 0;
    list.push_back(row);
  }
  // Stored only once the lobby has settled, and ahead of the tab click and InitData, so that the
  // page is filled with these rows.
  PlayerDataManager::state->globalRank = board;
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ScrollManager& pager = *lobby.mnScroll;
  pager.OnClickTab(ScrollManager::kRankingTab);
  StepSeconds(0.5f);
  MNRanking& page = *MNRanking::Find();
  page.InitData();
  StepSeconds(0.5f);
  return page;
}

}  // namespace

// The board from its top, with the player's own row pinned below it, then scrolled to the player's place.
GALLERY_PAGE(RankingPagePlayers) {
  MNRanking& page = RankingPage(48, 40, 27);
  gallery.Shoot("ranking_page_players_pinned");
  // Items count from 0, so the player at place 27 is item 26.
  if (page.dynamicContent) page.dynamicContent->FocusItem(26);
  StepSeconds(0.5f);
  gallery.Shoot("ranking_page_players_own_row");
}

// A player on the podium, in a team, and the teams' tab.
GALLERY_PAGE(RankingPageTeams) {
  PlayerDataManager::state->guild_id = 302;
  GuildManager& guild = GuildManager::Instance();
  guild.myGuildinfo.guild_id = 302;
  guild.myGuildinfo.name = "Owls of Dusk";
  guild.myGuildinfo.logo = 3;
  guild.myGuildinfo.user_count = 12;
  guild.myGuildinfo.guild_score = 4210;
  guild.isInitGuildInfo = true;
  GuildIdManager::Instance().SetLogo(3);
  MNRanking& page = RankingPage(61, 12, 2);
  gallery.Shoot("ranking_page_players_podium");

  ResponPacket_GuildRank teams{.globalRankingInfo = RequestPacket_GlobalRank{}};
  const char* names[] = {"Moonlit Bakers", "Sunny Orchard", "Pebble Pals", "Owls of Dusk",
                         "Night Larks",    "Maple Hollow",  "Tulip Tide",  "Comet Club"};
  for (int i = 0; i < 8; ++i) {
    RankInfo row;
    row.rank = i + 1;
    // The fourth team carries the player's guild id, 302; the others get 400 to 407, which can't
    // collide with it.
    row.guild_id = i == 3 ? 302 : 400 + i;
    row.guild_name = names[i];
    // Steps of 5 modulo 12 give eight different logos: 1, 6, 11, 4, 9, 2, 7, 12.
    row.guild_logo = 1 + (i * 5) % 12;
    row.score = 9000 - i * 700;
    row.user_count = 50 - i * 4;
    teams.globalRankingInfo->ranking_list.push_back(row);
  }
  PlayerDataManager::state->guildRank = teams;
  MNTimer::Instance().isRankGuildRefresh = false;
  page.OnCilckChatBtnGuild(MNRanking::kTeamsTab);
  page.InitGuildData();
  StepSeconds(0.5f);
  gallery.Shoot("ranking_page_teams");
}
