// Leaves the data folder of a player far on, for the real-window scripts: levels won, coins, stars and lives, the
// story finished, a step of the season pass, album photos, a team. It plays the game with no display on a fresh
// folder and changes the player through the game's own records and requests, uploads, restarts once so that the
// login brings it all back, and copies the folder. The opening story, the first tutorials and the store-rating
// prompt are done, so that a script reaches the page it wants in a few taps. With --wins the player then wins the
// next levels through the game's own start, clear and reports, so that the weekly contests count them.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "Backend/InProcess.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/core/Task.h"
#include "Platform/core/Text.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Preferences.h"
#include "Tamblin.Guild/TamblinGuild.h"
#include "support/platform/Driver.h"
#include "window/ScriptClock.h"

using namespace Platform;
using Tamblin::Guild::TamblinGuild;

namespace {

/// What a returning player has long seen: the opening story, the first tutorials, the store-rating prompt.
constexpr std::string_view kSeenAtTheStart[] = {"InitDialog",        "InitTutorial", "InitOskel",
                                                "InitTutorialOskel", "Prologe",      "RatePopup_IsShown"};
/// The introductions of the features that come later, for a script that is not about them.
constexpr std::string_view kSeenLater[] = {"InitFirstSeason",   "InitSeasonTutorial", "InitFirstCollect",
                                           "InitAlbumTutorial", "InitGuildDialog",    "PreBoosetTutorial",
                                           "GiftTutorial",      "Popup_PumbleCookie", "Popup_BalloonCollect",
                                           "Popup_Winning",     "Popup_Winning_Rank", "IsRankingNameInputTutorial"};

struct Wanted {
  int level = 1;
  std::optional<int> coins, stars, lives;
  bool isPastStory = false;
  std::optional<int> passStep;
  bool isVip = false;
  int albumPhotos = 0;
  int albumPieces = 0;
  std::optional<int> albumTickets;
  std::string teamToMake;
  std::string teamToJoin;
  std::string name = "Robin";
  int wins = 0;
  bool isInLeague = false;
};

bool IsQuiet() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene &&
         scenes->currentSceneType != E_SCENE::BlackScene && !scenes->IsSwitching();
}

bool IsInLobby() { return IsQuiet() && SceneControlManager::Instance().currentSceneType == E_SCENE::Lobby; }

[[noreturn]] void Fail(std::string_view why) {
  fmt::print(stderr, "ferrow-player-data: {}\n", why);
  std::exit(1);
}

std::optional<int> Number(std::string_view flag, const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::optional<int> value = Text::ParseInt(text);
  if (!value || *value < 0) Fail(fmt::format("{}: expected a whole number, 0 or more", flag));
  return value;
}

void FinishTheStory() {
  const SpecDataManager& spec = SpecDataManager::Instance();
  UserData& record = PlayerDataManager::LiveRecord();
  const int lastEpisode = spec.GetVersionSpec()->max_episode;
  record.episode_id = lastEpisode;
  PlayerDataManager::GetEpisodeListData().clear();
  for (int episode = 1; episode <= lastEpisode; ++episode)
    for (const SpecEpisodeJobData& job : spec.GetEpisodeJobSpecList(episode)) {
      auto row = std::make_shared<UserEpisodeData>();
      row->episode_id = episode;
      row->prop_id = job.prob_id;
      row->build_state = 1;
      row->variation = job.prob_id > 0 && job.prob_id < 50 ? 1 : 0;
      PlayerDataManager::GetEpisodeListData().push_back(row);
    }
}

/// The season's steps up to `step`, each with its unclaimed rewards, and the keys that reach it.
void ReachPassStep(int step, bool isVip) {
  const SpecDataManager& spec = SpecDataManager::Instance();
  const std::vector<SpecSeasonPassReward> none;
  const std::vector<SpecSeasonPassReward>& steps = spec.specData.season_pass ? *spec.specData.season_pass : none;
  if (step >= static_cast<int>(steps.size()))
    Fail(fmt::format("--pass-step: the season has steps 0 to {}", static_cast<int>(steps.size()) - 1));
  int keys = 0;
  for (int reached = 0; reached <= step; ++reached) keys += steps[static_cast<size_t>(reached)].goal_value;
  for (int reached = PlayerDataManager::SeasonPass(); reached < step; ++reached)
    PlayerDataManager::GainSeasonPass(1, false);
  PlayerDataManager::GainSeasonPassKey(keys - PlayerDataManager::SeasonPassKey());
  PlayerDataManager::SetSeasonPass(isVip ? 1 : 0);
}

/// Saves one photo of the first album through the game's request, and waits for the answer.
void SavePhoto(Driver& driver, const SpecCollectAlbum& row, int pieces, bool isComplete) {
  MNAlbum::PieceList list;
  for (int piece = 1; piece <= pieces; ++piece) list.push_back(fmt::format("{}|1", piece));
  ResponsePacket_Login::UserCollectAlbumPhotoList photo{
      .photo_id = row.id,
      .piece_id_list = MNAlbum::SetSrtingPiece(list),
      .completed_date = isComplete ? Clock::LocalNow().ToString("yyyy/MM/dd") : std::string()};
  std::optional<bool> saved;
  NetworkRequest::RequestAlbumSave(
      row.album, MNAlbum::kNormalKind, "", isComplete, photo, [&saved](bool) { saved = true; },
      [&saved] { saved = false; });
  driver.WaitUntil([&saved] { return saved.has_value(); }, 30);
  if (!*saved) Fail(fmt::format("the album's photo {} was not saved", row.id));
}

void CollectAlbum(Driver& driver, int completePhotos, int pieces) {
  std::vector<SpecCollectAlbum> photos = SpecDataManager::Instance().GetCollectAlbumListSpec(1);
  std::ranges::sort(photos, {}, &SpecCollectAlbum::id);
  if (completePhotos + (pieces > 0 ? 1 : 0) > static_cast<int>(photos.size()))
    Fail(fmt::format("--album-photos: the first album has {} photos", photos.size()));
  for (int done = 0; done < completePhotos; ++done) {
    const SpecCollectAlbum& row = photos[static_cast<size_t>(done)];
    SavePhoto(driver, row, row.max_piece_count, true);
  }
  if (pieces == 0) return;
  const SpecCollectAlbum& next = photos[static_cast<size_t>(completePhotos)];
  if (pieces >= next.max_piece_count)
    Fail(fmt::format("--album-pieces: a photo part-collected has fewer than its {} pieces", next.max_piece_count));
  SavePhoto(driver, next, pieces, false);
}

template <class T>
T Finish(Driver& driver, Task<T> task) {
  driver.WaitUntil([&task] { return task.IsDone(); }, 40);
  return task.Result();
}

void MakeTeam(Driver& driver, const std::string& name) {
  const auto [reply, code] = Finish(
      driver,
      TamblinGuild::CreateGuild(
          {.uid = PlayerDataManager::UserID(), .logo = 1, .name = name, .comment = "", .type = 1, .minimum_level = 0}));
  if (code != TamblinGuild::EnumErrorCode::SUCCESS || !reply || !reply->data)
    Fail(fmt::format("--team: \"{}\" was not made (code {})", name, static_cast<int>(code)));
  PlayerDataManager::state->guild_id = reply->data->guild_id;
  GuildIdManager::Instance().SetId(reply->data->guild_id);
}

void JoinTeam(Driver& driver, const std::string& name) {
  const auto found = Finish(driver, TamblinGuild::SearchGuild({PlayerDataManager::UserID(), name}));
  if (!found.first || !found.first->data || found.first->data->empty())
    Fail(fmt::format("--join: no team \"{}\"", name));
  const int guild = found.first->data->front().guild_id;
  const auto [reply, code] =
      Finish(driver, TamblinGuild::JoinGuild({.guild_id = guild, .uid = PlayerDataManager::UserID()}));
  if (code != TamblinGuild::EnumErrorCode::SUCCESS)
    Fail(fmt::format("--join: \"{}\" refused the player (code {})", name, static_cast<int>(code)));
  // A closed team leaves a request for its leader; an open one takes the player at once.
  if (!reply || !reply->data || reply->data->chat_data.message_type != 51) {
    PlayerDataManager::state->guild_id = guild;
    GuildIdManager::Instance().SetId(guild);
  }
}

/// Puts away whatever the lobby shows, as the player's Back would.
void PutAwayPopups(Driver& driver) {
  for (int tries = 0; tries < 40; ++tries) {
    driver.Wait(1);
    if (!PopupManager::Instance().IsOpendedPopup()) return;
    // The day's calendar is left by taking its gift.
    if (auto* calendar = dynamic_cast<PopupDailyEvent*>(PopupManager::Instance().GetCurrentPopup())) {
      calendar->OnClickReceive();
      driver.Wait(2);
      continue;
    }
    // A reward is taken by tapping it, its box first.
    if (dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup())) {
      driver.Tap("PopupItemReward/Tap");
      continue;
    }
    driver.PressBack();
  }
  Fail("the lobby's popups did not go away");
}

/// Wins the player's next level: the lobby's start popup starts it, the board is won as it stands, and the clear's
/// chain runs back into the lobby with its reports sent.
void WinNextLevel(Driver& driver) {
  PutAwayPopups(driver);
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) Fail("--wins: no lobby");
  lobby->OnClickGameStart();
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameStart; }, 20);
  driver.Wait(0.5f);
  driver.Tap("Start");
  const auto isBoardUp = [] {
    const auto* game = Pebblegrid::InGameManager::Find();
    return game && game->swapAssistant && game->swapAssistant->isBoardInitialized;
  };
  for (int second = 0; second < 60 && !isBoardUp(); ++second) {
    driver.Wait(1);
    // Another look of the popup may cover its button (the offer to start with an ad): its start is pressed.
    if (auto* start = dynamic_cast<PopupGameStart*>(PopupManager::Instance().GetCurrentPopup());
        start && start->commonPanel && second % 5 == 2)
      start->commonPanel->OnClickGameStart();
    // A gift that the lobby hands out on the way is taken, and the level is asked for again.
    if (dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup())) {
      PutAwayPopups(driver);
      if (UIManagerLobby* again = UIManagerLobby::Find()) again->OnClickGameStart();
    }
  }
  if (!isBoardUp())
    Fail(fmt::format("--wins: level {} did not start; popup {} on top", PlayerDataManager::Level(),
                     static_cast<int>(PopupManager::Instance().GetCurrentPopupType())));
  driver.Wait(1);
  Pebblegrid::InGameManager::Instance().SetState(Pebblegrid::GameState::Success);
  driver.WaitUntil([&driver] { return driver.Find("ButtonRow/Continue") != nullptr; }, 60);
  driver.Tap("ButtonRow/Continue");
  driver.WaitUntil(IsInLobby, 60);
  driver.Wait(2);
}

/// Enters the running league season through its entry popup, as the league button's enter look does.
void EnterLeague(Driver& driver) {
  PutAwayPopups(driver);
  auto* door = PopupManager::Instance().Open<PopupLeagueEnter>(E_Popup::PopupLeagueEnter);
  if (!door) Fail("--league: no entry popup");
  driver.Wait(0.5f);
  door->OnEnter();
  for (int second = 0; second < 30 && !PlayerDataManager::IsLeagueEnter(); ++second) driver.Wait(1);
  if (!PlayerDataManager::IsLeagueEnter()) Fail("--league: the player did not enter the league");
  PutAwayPopups(driver);
}

}  // namespace

int main(int argc, char** argv) {
  std::string copyTo, server, clock, zone, level = "1", coins, stars, lives, passStep, albumPhotos, albumPieces,
                                           albumTickets;
  std::string pastStory, vip, allSeen, wins, league;
  Wanted wanted;
  CommandLine flags("ferrow-player-data",
                    "Leaves the data folder of a player far on, for ferrow-clocked to launch on. It prints the time "
                    "its clock was left at, as \"clock 2027-01-04T09:59:52Z\"; a launch with no --clock goes on "
                    "from there.");
  flags.Add("--data-dir", copyTo, "Where to leave the player's data folder");
  flags.Add("--server", server, "A running ferrow-backend to keep the player on; by default the folder's own");
  flags.Add("--clock", clock, "The UTC time at which the player is made; the machine's by default");
  flags.Add("--zone", zone, "The player's time zone, such as Asia/Tokyo or +09:00");
  flags.Add("--level", level, "The last level won; the first by default");
  flags.Add("--coins", coins, "The coins the player holds");
  flags.Add("--stars", stars, "The stars the player holds");
  flags.Add("--lives", lives, "The lives the player holds");
  flags.Add("--past-story", pastStory, "yes: every level and every episode done, and the league open");
  flags.Add("--pass-step", passStep, "The season pass's step this month, its rewards unclaimed");
  flags.Add("--vip", vip, "yes: the paid season pass is owned");
  flags.Add("--album-photos", albumPhotos, "How many photos of the first album are complete");
  flags.Add("--album-pieces", albumPieces, "How many pieces the next photo of the first album has");
  flags.Add("--album-tickets", albumTickets, "How many of the photo album's tickets the player holds");
  flags.Add("--team", wanted.teamToMake, "A team the player makes and leads, open to anyone");
  flags.Add("--join", wanted.teamToJoin, "A team the player joins, by its name");
  flags.Add("--name", wanted.name, "The player's nickname; Robin by default");
  flags.Add("--all-seen", allSeen, "yes: every feature's introduction and tutorial seen too");
  flags.Add("--wins", wins, "How many of the next levels the player then wins, as the weekly contests count them");
  flags.Add("--league", league, "yes: past the story, the player enters the running league season first");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;
  if (copyTo.empty()) Fail("--data-dir is needed");
  wanted.level = std::max(Number("--level", level).value_or(1), 1);
  wanted.coins = Number("--coins", coins);
  wanted.stars = Number("--stars", stars);
  wanted.lives = Number("--lives", lives);
  wanted.isPastStory = pastStory == "yes";
  wanted.passStep = Number("--pass-step", passStep);
  wanted.isVip = vip == "yes";
  wanted.albumPhotos = Number("--album-photos", albumPhotos).value_or(0);
  wanted.albumPieces = Number("--album-pieces", albumPieces).value_or(0);
  wanted.albumTickets = Number("--album-tickets", albumTickets);
  wanted.wins = Number("--wins", wins).value_or(0);
  wanted.isInLeague = league == "yes";
  if (wanted.isInLeague && !wanted.isPastStory) Fail("--league needs --past-story yes");

  ScriptClock::Kept start;
  try {
    start = ScriptClock::StartOf(copyTo, clock, zone, "");
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  Log::SetConsoleLevel(LogLevel::Error);
  DataFolder::UseTemporaryByDefault();
  ScriptClock::Apply(start);
  const bool isAllSeen = allSeen == "yes";
  Driver driver([server, isAllSeen] {
    for (const std::string_view seen : kSeenAtTheStart) Preferences::SetInt(seen, 1);
    if (isAllSeen)
      for (const std::string_view seen : kSeenLater) Preferences::SetInt(seen, 1);
    Backend::StartUnlessNamed(server);
    GameStart::Begin();
  });
  // A new player's first start goes into the first level; the lobby comes after the restart below.
  driver.WaitUntil(IsQuiet, 60);

  UserData& record = PlayerDataManager::LiveRecord();
  record.nickname = wanted.name;
  const SpecDataManager& spec = SpecDataManager::Instance();
  const int lastLevel = wanted.isPastStory ? spec.GetVersionSpec()->max_level : wanted.level;
  for (int won = 1; won <= lastLevel; ++won) PlayerDataManager::LevelClear(won);
  if (wanted.isPastStory) FinishTheStory();
  if (wanted.coins) PlayerDataManager::SetCoin(*wanted.coins);
  if (wanted.stars) PlayerDataManager::SetStar(*wanted.stars);
  if (wanted.albumTickets) PlayerDataManager::SetItemCount(ItemType::photo_album_ticket, *wanted.albumTickets);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  // The lobby starts this month's season.
  driver.WaitUntil(IsInLobby, 60);
  driver.Wait(1);
  // After the first level that a new player's first start opened has cost its life.
  if (wanted.lives) PlayerDataManager::SetLife(*wanted.lives);
  if (wanted.passStep || wanted.isVip) ReachPassStep(wanted.passStep.value_or(0), wanted.isVip);
  PlayerDataManager::UploadUserData();
  if (wanted.albumPhotos > 0 || wanted.albumPieces > 0) CollectAlbum(driver, wanted.albumPhotos, wanted.albumPieces);
  if (!wanted.teamToMake.empty()) MakeTeam(driver, wanted.teamToMake);
  if (!wanted.teamToJoin.empty()) JoinTeam(driver, wanted.teamToJoin);
  driver.Step(2);

  // The login at the next start brings back what the server keeps.
  driver.Restart();
  driver.WaitUntil(IsInLobby, 60);
  driver.Wait(2);
  if (PlayerDataManager::Level() < lastLevel + 1)
    Fail(fmt::format("the player came back at level {}", PlayerDataManager::Level()));
  if (wanted.isInLeague) EnterLeague(driver);
  for (int won = 0; won < wanted.wins; ++won) WinNextLevel(driver);
  if (wanted.wins > 0) {
    PutAwayPopups(driver);
    driver.Step(2);
  }

  std::filesystem::create_directories(copyTo);
  std::filesystem::copy(driver.Folder(), copyTo,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const ScriptClock::Kept left{Clock::UtcNow(), start.zone};
  ScriptClock::Write(copyTo, left);
  fmt::print("clock {}\n", ScriptClock::Iso(left.utc));
  fmt::print("level {}\n", PlayerDataManager::Level());
  fmt::print("guild {}\n", PlayerDataManager::state->guild_id);
  return 0;
}
