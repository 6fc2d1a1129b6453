/*
 * Takes pictures of the talent show and the win streak: their lobby buttons, the strip under the
 * level start, the start popups and the group rankings. Each page fixes the clock and the server
 * time at kNow, gives the player a record, writes contest data into PlayerDataManager's static
 * state, and then opens or initialises the view that reads it. Streak and Group build that data,
 * and Reset clears it between the contests and at the end, so that one contest does not show in
 * the pictures of the other.
 */
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Ferrow/events/PopupTalentShowStart.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/events/PopupWinningStart.h"
#include "Ferrow/events/TalentShowButton.h"
#include "Ferrow/events/WinningButton.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Kit;

namespace {

// Unix seconds. Ends of contests are written as offsets from this moment, so the countdowns come
// out the same on every run.
constexpr std::int64_t kNow = 1715767200;
constexpr int kPlayerUid = 7;

// Replaces the whole user record. Its uid is the one that Group gives to the player's row, which
// is how the two belong together.
void PlayerAt(int level) {
  UserData record;
  record.gid = level;
  record.uid = kPlayerUid;
  record.nickname = "Robin";
  PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
}

/// A group of eight with the player in `place`, each a little behind the one above.
std::vector<RankInfo> Group(int place, int top) {
  const char* names[] = {"AmberFinch", "CocoaWren",   "MapleOtter", "JollyLark",
                         "HoneyVole",  "PepperRobin", "KiwiPlum",   "SunnyHeron"};
  std::vector<RankInfo> rows;
  for (int i = 0; i < 8; ++i) {
    RankInfo row;
    row.rank = i + 1;
    // Places count from 1, so a place of 0 matches no row and gives a group without the player.
    // The player's row is marked by its uid alone and keeps the name from the table.
    row.uid = i + 1 == place ? kPlayerUid : 100 + i;
    row.nickname = names[i];
    // Scores fall by 2 a row: a top of 14 runs down to 0, and sixth place has 4.
    row.score = top - i * 2;
    // Rows 0, 3 and 6 belong to guilds, with logos 1, 4 and 2 and ids 10, 13 and 16. The others
    // get 0 for both, so the pictures show rows with and without a guild.
    row.guild_logo = i % 3 == 0 ? 1 + i % 5 : 0;
    row.guild_id = row.guild_logo != 0 ? 10 + i : 0;
    rows.push_back(row);
  }
  return rows;
}

// A negative `endsIn` gives a contest that is already over: -60 ended a minute before kNow. The
// ranking is stored as given, so the caller keeps it in step with the place passed to Group.
std::shared_ptr<ResponsePacket_Login::WinningState> Streak(int ranking, std::int64_t endsIn) {
  auto state = std::make_shared<ResponsePacket_Login::WinningState>();
  state->user_win_streak =
      UserWinStreak{.uid = kPlayerUid, .year = 2024, .week_number = 20, .best_win_streak = 4, .curr_win_streak = 4};
  // The field is an int, and the sums used here fit in 32 bits: kNow plus three days is
  // 1716026400, below 2147483647.
  state->expire_timestamp = static_cast<int>(kNow + endsIn);
  state->my_group_ranking = ranking;
  return state;
}

// Clears the contest data but leaves the user record, the clock and the server time, which each
// page sets for itself at its start.
void Reset() {
  auto& player = *PlayerDataManager::state;
  player.winningEventData.reset();
  player.winRankingList.clear();
  player.talentRankingList.clear();
  player.IsOpenWinning = false;
  player.IsOpenTalentShow = false;
  auto& events = *PlayerDataManager::rankedEvents;
  events.talentEventData.reset();
  events.RewardAbleTalentEventData.reset();
  PlayerDataManager::SetOpenedRankingEvents(false, false);
}

}  // namespace

/// The two weekly contests' lobby buttons in each of their states.
GALLERY_PAGE(WeeklyContestButtons) {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  ServerTime::SetServerTime(static_cast<int>(kNow), "UTC");
  SpecDataManager::Instance().onCompleteLoadSpecData();
  PlayerAt(50);
  Node& canvas = MakeCanvas("Canvas");
  // The unary plus turns the lambda into a plain function pointer, which works because it captures
  // nothing.
  TemplateOf("Lobby", +[] { return Overlay(Backdrop("title/backdrop")); }).Instantiate(&canvas);
  auto& events = *PlayerDataManager::rankedEvents;
  auto& player = *PlayerDataManager::state;
  // Init runs again before each shot, so the same button takes up the state written just before
  // the call. The parameter is generic because the two buttons are of different classes.
  const auto shoot = [&](auto& button, const std::string& name) {
    button.Init();
    StepSeconds(0.3f);
    gallery.Shoot(name);
  };

  Node& talentNode = TemplateOf<TalentShowButton>("TalentShowButton").Instantiate(&canvas);
  RectTransform::Of(talentNode).SetAnchoredPosition({0, 200});
  auto& talent = *talentNode.Get<TalentShowButton>();
  PlayerDataManager::SetOpenedRankingEvents(true, false);
  shoot(talent, "talent_button_start");
  // The last two arguments lie two days and an hour after kNow and one hour before it, so the
  // present falls between them.
  events.talentEventData = std::make_shared<PlayerEvent::TalentShowEventData>(2024, 20, 2810, 1, 14, 3,
                                                                              kNow + 2 * 86400 + 3600, kNow - 3600);
  shoot(talent, "talent_button_running");
  // The running event stays set beside the reward data, so the claim picture is taken with both
  // present.
  events.RewardAbleTalentEventData = std::make_shared<PlayerEvent::TalentRewardAbleData>();
  events.RewardAbleTalentEventData->rankList = Group(2, 40);
  shoot(talent, "talent_button_claim");
  // Both buttons use the same anchored position, so the first is destroyed and the frames stepped
  // before the second is built.
  talentNode.Destroy();
  Reset();
  StepFrames();

  Node& streakNode = TemplateOf<WinningButton>("WinningButton").Instantiate(&canvas);
  RectTransform::Of(streakNode).SetAnchoredPosition({0, 200});
  auto& streak = *streakNode.Get<WinningButton>();
  player.IsOpenWinning = true;
  shoot(streak, "streak_button_start");
  player.winningEventData = Streak(2, 3 * 86400);
  shoot(streak, "streak_button_running");
  player.winningEventData = Streak(2, -60);
  // An empty emplace makes the optional hold an empty list, which is not the same as holding none.
  // The contest is over but its ranking has no rows yet; the next shot fills them in.
  player.winningEventData->not_reward_ranking_list.emplace();
  shoot(streak, "streak_button_counting");
  player.winningEventData->not_reward_ranking_list = Group(2, 9);
  shoot(streak, "streak_button_claim");
  streakNode.Destroy();
  Reset();
}

/// The level start in the lobby while the player is ranked: the group's strip in place of the offers, scrolled to
/// the player's row.
GALLERY_PAGE(WeeklyContestStrip) {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  ServerTime::SetServerTime(static_cast<int>(kNow), "UTC");
  LoadPopupCatalogue();
  SpecDataManager::Instance().onCompleteLoadSpecData();
  // No lobby scene is opened here. The current scene type is simply declared to be the lobby, and
  // the end of the page sets it to FirstLoadScene.
  SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
  PopupManager& popups = PopupManager::Instance();
  auto& player = *PlayerDataManager::state;

  PlayerAt(50);
  player.IsOpenWinning = true;
  player.winningEventData = Streak(6, 2 * 86400 + 5400);
  // The place matches the ranking given to Streak, and the sixth row's score, 14 - 5 * 2 = 4,
  // equals the current streak there.
  player.winRankingList = Group(6, 14);
  popups.Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(50);
  StepSeconds(0.6f);
  gallery.Shoot("level_start_streak_strip");
  popups.DeleteAllPopup();
  Reset();
  StepFrames();

  PlayerAt(40);
  PlayerDataManager::SetOpenedRankingEvents(true, false);
  // The sixth argument, 2, agrees with the player's place in the group below; change them
  // together.
  PlayerDataManager::rankedEvents->talentEventData =
      std::make_shared<PlayerEvent::TalentShowEventData>(2024, 20, 2810, 1, 13, 2, kNow + 86400, kNow - 3600);
  player.talentRankingList = Group(2, 21);
  popups.Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(40);
  StepSeconds(0.6f);
  gallery.Shoot("level_start_talent_strip");
  popups.DeleteAllPopup();
  Reset();
  StepFrames();

  for (E_Popup kind : {E_Popup::PopupTalentShowStart, E_Popup::PopupWinningStart}) {
    // The streak is set for both popups, with ranking 0 because the player has no place yet.
    player.winningEventData = Streak(0, 86400 + 600);
    popups.Open(kind);
    StepSeconds(0.6f);
    gallery.Shoot(kind == E_Popup::PopupTalentShowStart ? "popup_talent_show_start" : "popup_win_streak_start");
    popups.DeleteAllPopup();
    StepFrames();
  }
  Reset();
  SceneControlManager::Instance().currentSceneType = E_SCENE::FirstLoadScene;
}

/// Both contests' group rankings, running and ended, with the player well down the list so that the pinned row shows.
GALLERY_PAGE(WeeklyContestRankings) {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  ServerTime::SetServerTime(static_cast<int>(kNow), "UTC");
  LoadPopupCatalogue();
  // The reward rows come from the shipped tables, so the page shows them also when it is drawn alone.
  SpecDataManager::Instance().LoadLocalSpecData();
  PopupManager& popups = PopupManager::Instance();
  auto& player = *PlayerDataManager::state;
  auto& events = *PlayerDataManager::rankedEvents;
  PlayerAt(50);
  // Stretches Group to 20 rows. The nickname, guild logo and guild id are taken from row i % 8, so
  // names repeat after eight rows, while rank, uid and score are written anew for the longer list.
  const auto group = [](int place, int top) {
    std::vector<RankInfo> rows;
    for (int i = 0; i < 20; ++i) {
      std::vector<RankInfo> eight = Group(place - i >= 1 && place - i <= 8 ? place - i : 0, top - i * 2);
      RankInfo row = eight[static_cast<std::size_t>(i % 8)];
      row.rank = i + 1;
      row.uid = i + 1 == place ? kPlayerUid : 100 + i;
      // Long lists can run below zero, so scores stop there: with a top of 17, the ninth row has 1
      // and the tenth, which would have -1, gets 0.
      row.score = std::max(0, top - i * 2);
      rows.push_back(row);
    }
    return rows;
  };

  events.talentEventData =
      std::make_shared<PlayerEvent::TalentShowEventData>(2024, 20, 2810, 1, 14, 12, kNow + 86400 + 5400, kNow - 3600);
  popups.Open<PopupTalentShowRank>(E_Popup::PopupTalentShowRank)->Init(group(12, 44), false);
  StepSeconds(0.8f);
  gallery.Shoot("talent_show_rank_running");
  popups.DeleteAllPopup();
  StepFrames();
  // The running event is dropped first, so the ended ranking is drawn from the reward data alone.
  events.talentEventData.reset();
  events.RewardAbleTalentEventData = std::make_shared<PlayerEvent::TalentRewardAbleData>();
  events.RewardAbleTalentEventData->year = 2024;
  events.RewardAbleTalentEventData->week_number = 20;
  events.RewardAbleTalentEventData->rankList = group(2, 51);
  // The list passed to Init lives inside the event data, so Reset comes after the popup is
  // deleted.
  popups.Open<PopupTalentShowRank>(E_Popup::PopupTalentShowRank)
      ->Init(*events.RewardAbleTalentEventData->rankList, true);
  StepSeconds(0.8f);
  gallery.Shoot("talent_show_rank_ended");
  popups.DeleteAllPopup();
  StepFrames();
  Reset();

  player.winningEventData = Streak(9, 2 * 86400);
  popups.Open<PopupWinningRank>(E_Popup::PopupWinningRank)->Init(group(9, 17), false);
  StepSeconds(0.8f);
  gallery.Shoot("win_streak_rank_running");
  popups.DeleteAllPopup();
  StepFrames();
  // Ended ten minutes before kNow, with the final list stored in the state and handed to the popup
  // from there.
  player.winningEventData = Streak(14, -600);
  player.winningEventData->not_reward_ranking_list = group(14, 21);
  popups.Open<PopupWinningRank>(E_Popup::PopupWinningRank)
      ->Init(*player.winningEventData->not_reward_ranking_list, true);
  StepSeconds(0.8f);
  gallery.Shoot("win_streak_rank_ended");
  popups.DeleteAllPopup();
  StepFrames();
  Reset();
}
