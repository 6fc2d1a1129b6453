/*
 * Shows the league's ranking, entry and start popups, and its lobby button. LeagueLobby builds a
 * player who may enter the league and opens the lobby; the pages then write league records
 * straight into rankedEvents and have the popups or the button draw from them. Those records are
 * shared state, so each look is set before its shot and replaced for the next. The button page
 * also checks what it is about to shoot and throws if the look is wrong.
 */
#include <stdexcept>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/ButtonLeague.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Label.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

/// A lobby of a player past the last level, with nothing waiting.
UIManagerLobby& LeagueLobby() {
  // The time set here lies between the start and end of the league records used below, so the
  // league is running whatever the real day is.
  Clock::Set(DateTime(2026, 12, 29, 22));
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  // Past the last level, with every prop of the last episode built: the league can be entered.
  const SpecDataManager& spec = SpecDataManager::Instance();
  // This is the player's record itself, so the changes below take effect at once. They come after
  // the load, which would otherwise overwrite them, and before the lobby opens.
  UserData& record = PlayerDataManager::LiveRecord();
  record.gid = spec.GetVersionSpec()->max_level + 1;
  // A player the server knows, so the group's rows can tell the player's own.
  record.uid = 7;
  const int last = spec.GetVersionSpec()->max_episode;
  record.episode_id = last;
  // Adds a built row for each job of the last episode, whatever their number in the spec data.
  // LeagueDoor checks with IsLeagueEnterable that the result is enough.
  for (const SpecEpisodeJobData& job : spec.GetEpisodeJobSpecList(last)) {
    // A new object on each pass, because the list holds pointers: one shared object would make all
    // rows the same prop.
    auto row = std::make_shared<UserEpisodeData>();
    row->episode_id = last;
    row->prop_id = job.prob_id;
    row->build_state = 1;
    PlayerDataManager::GetEpisodeListData().push_back(row);
  }
  // A player this far on met the team page long ago; its tutorial would dim the lobby over the league's button.
  Preferences::SetInt("InitGuildDialog", 1);
  *UIManagerLobby::isGetStar = false;
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(2);
  PopupManager::Instance().DeleteAllPopup();
  StepFrames(2);
  return *UIManagerLobby::Find();
}

// Twenty names, read by rank - 1, one for each place in Group. A larger group would need more.
const char* const kNames[] = {"Marigold", "Pip",        "Juniper", "Ottoline", "Basil", "Wren",  "Tamsin",
                              "Hollis",   "Clementine", "Rook",    "Saffron",  "Bram",  "Ivy",   "Ludo",
                              "Posy",     "Fennel",     "Quill",   "Dorian",   "Maple", "Sorrel"};

// Makes a group of twenty in rank order with the player at myRank. The player's place takes the
// real uid and nickname, so a popup can tell that row from the rest, and the name kept for that
// place goes unused.
std::vector<RankInfo> Group(int myRank) {
  std::vector<RankInfo> rows;
  for (int rank = 1; rank <= 20; ++rank) {
    RankInfo row;
    row.rank = rank;
    // The others get 7001 to 7020, which can't meet the player's uid of 7.
    row.uid = rank == myRank ? PlayerDataManager::UserID() : 7000 + rank;
    row.nickname = rank == myRank ? PlayerDataManager::NickName() : kNames[rank - 1];
    // Falls by 6 a rank, from 124 at the top to 10 at rank 20, so the scores agree with the order
    // and stay above zero.
    row.score = 130 - rank * 6;
    row.is_season_pass = rank % 4 == 2;
    // Ranks 1, 4, 7 and so on up to 19 belong to a team, the rest have none. The logo stays within
    // 1 to 12: rank 10 gives 11, and rank 13 starts over at 2.
    if (rank % 3 == 1) {
      row.guild_id = 40 + rank;
      row.guild_name = "Night Owls";
      row.guild_logo = rank % 12 + 1;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

GALLERY_PAGE(LeagueRanking) {
  for (const auto& [size, suffix] : {std::pair{Vec2{540, 960}, ""}, std::pair{Vec2{1080, 2400}, "_1080x2400"}}) {
    // The size is set before the lobby is opened, so lobby and popups are laid out for it from the
    // start.
    Screen::SetSize(size);
    LeagueLobby();
    PlayerDataManager::rankedEvents->leagueEventData = std::make_shared<PlayerEvent::LeagueEventData>(
        7001, 3, 11, 12, 46, 9, "2026-12-28 00:00:00", "2027-01-04 00:00:00");
    ResponsePacket_GetLeagueRank reply;
    reply.league_ranking_info.emplace();
    // The 9 here, the player's place in Group(9) and the last number of the league record above
    // all name the same rank.
    reply.league_ranking_info->my_ranking = 9;
    reply.league_ranking_info->ranking_list = Group(9);
    auto* running = PopupManager::Instance().Open<PopupLeagueRank>(E_Popup::PopupLeagueRank);
    running->Init(reply);
    StepSeconds(1);
    gallery.Shoot(std::string("league_rank_running") + suffix);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);

    // The ended league is a copy of the running one, so both speak of the same event. The popup is
    // then given bare rows instead of a reply, which is its form for a league that is over.
    PlayerDataManager::rankedEvents->RewardAbleLeagueEventData =
        std::make_shared<PlayerEvent::LeagueRewardAbleData>(*PlayerDataManager::rankedEvents->leagueEventData);
    auto* ended = PopupManager::Instance().Open<PopupLeagueRank>(E_Popup::PopupLeagueRank);
    ended->Init(Group(2));
    StepSeconds(1);
    gallery.Shoot(std::string("league_rank_ended_reward") + suffix);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
    // Only the second size has a suffix, and it stops here. The look without a reward is shot at
    // the first size alone, so its name needs no suffix.
    if (*suffix) continue;

    auto* none = PopupManager::Instance().Open<PopupLeagueRank>(E_Popup::PopupLeagueRank);
    // Rank 18 is too low for a reward, where rank 2 above earned one.
    none->Init(Group(18));
    StepSeconds(1);
    gallery.Shoot("league_rank_ended_no_reward");
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
  }
}

GALLERY_PAGE(LeagueDoor) {
  Screen::SetSize({540, 960});
  UIManagerLobby& lobby = LeagueLobby();
  PopupManager::Instance().Open(E_Popup::PopupLeagueEnter);
  StepSeconds(1);
  gallery.Shoot("league_enter");
  PopupManager::Instance().DeleteAllPopup();
  StepFrames(2);
  auto* start = PopupManager::Instance().Open<PopupLeagueStart>(E_Popup::PopupLeagueStart);
  start->SetNoticeDesc(Localization::Get("Popup_League_Start_Desc3"));
  StepSeconds(1);
  gallery.Shoot("league_start");
  PopupManager::Instance().DeleteAllPopup();
  StepFrames(2);

  // The lobby button in its looks, each set by the button itself from the player's league records.
  ButtonLeague& button = *lobby.btnLeague;
  // Without this check, a change in the entry rules would give a picture of the wrong button and
  // nobody would be told.
  if (!PlayerDataManager::IsLeagueEnterable()) throw std::runtime_error("the gallery's player cannot enter the league");
  // No league record means that the player hasn't joined, and the button then invites them to
  // enter.
  PlayerDataManager::rankedEvents->leagueEventData = nullptr;
  lobby.SetBuildBtn();
  button.Refresh();
  StepSeconds(0.5f);
  if (!button.objEnter->IsActiveSelf()) throw std::runtime_error("the league button does not invite");
  gallery.Shoot("league_button_enter");
  // Both looks have rank 9 and differ only in the tiara count: 0 gives the pulsing button, 46 the
  // still one.
  const struct {
    int tiara;
    const char* name;
  } looks[] = {{0, "league_button_rank_pulse"}, {46, "league_button_rank"}};
  for (const auto& [tiara, name] : looks) {
    PlayerDataManager::rankedEvents->leagueEventData = std::make_shared<PlayerEvent::LeagueEventData>(
        7001, 3, 11, 12, tiara, 9, "2026-12-28 00:00:00", "2027-01-04 00:00:00");
    lobby.SetBuildBtn();
    button.Refresh();
    // The play button is optional in the lobby, so it is refreshed only if there is one.
    if (lobby.buttonPlay) lobby.buttonPlay->Refresh();
    StepSeconds(0.5f);
    // The label has to be the localized word followed by " 9", the rank given to the record above.
    if (!button.objRank->IsActiveSelf() ||
        button.txtRank->Text() != Localization::Get("League_Lobby_Button_Rank") + " 9")
      throw std::runtime_error("the league button does not show the player's rank");
    gallery.Shoot(name);
  }
}
