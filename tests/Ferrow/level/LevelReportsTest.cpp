#include <gmock/gmock.h>

#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/level/LevelEnds.h"
#include "Ferrow/level/LevelFixture.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"

namespace {

using LevelReportsTest = LevelFixture;

using testing::ElementsAre;
using testing::IsEmpty;

const Pebblegrid::BoardManager& Board() { return Pebblegrid::BoardManager::Instance(); }

/// The backend keeps one end of a play per result and continue count, so each further end of the same play that a
/// test sends is told apart by one more continue.
void CountAContinue(FerrowIngameManager& game) { game.eventVarAssistant->UpdateEventVarWithAdder("continueCount", 1); }

/// Gives the level the id of a new play, as a start of the level would, since the server keeps one end a play.
void StartAnotherPlay(Driver& driver, FerrowIngameManager& game) {
  const int before = game.gameID;
  RequestPacket_GameStart packet = game.cashedGameStartPacket;
  NetworkRequest::RequestGameStart(
      game, packet, [&game](ResponsePacket_GameStart reply) { game.OnGameStartPacket(reply); }, false);
  driver.WaitUntil([&] { return game.gameID != before; });
}

TEST_F(LevelReportsTest, TheStartGetsAGameIdAndTheClearCarriesIt) {
  const int gameId = Game().gameID;
  EXPECT_GT(gameId, 0);
  EXPECT_THAT(PlayIds(), ElementsAre(gameId));
  EXPECT_EQ(Game().cashedGameStartPacket.gid, 1);
  EXPECT_EQ(Game().cashedGameStartPacket.move_count, Game().init_move);

  EndLevel(Pebblegrid::GameState::Success);
  const auto ends = Ends();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(std::tuple(ends[0].path, ends[0].gameId, ends[0].isClear), std::tuple("game/gameEnd", gameId, 1));
  EXPECT_EQ(PlayerDataManager::Level(), 2);
  EXPECT_EQ(PlayerDataManager::Star(), 1);
  EXPECT_EQ(PlayerDataManager::LevelSuccessCount(), 1);
  // The clear's points are written in the order the sequence reaches them, which is the order the lobby hands on.
  std::vector<GameEndInfo::EventType> kinds;
  for (const auto& [kind, points] : FerrowIngameManager::gameEndInfo->eventCoinCount) kinds.push_back(kind);
  using Kind = GameEndInfo::EventType;
  EXPECT_THAT(kinds, ElementsAre(Kind::BlockCollect, Kind::PumblesCookie, Kind::BalloonCollect, Kind::SeasonPass));
}

TEST_F(LevelReportsTest, AContinuedThenWonLevelSendsTwoEndsWithOneGameIdAndTheServerKeepsTheFirst) {
  const int gameId = Game().gameID;
  // What running out of moves reports before the continue offer opens.
  NetworkRequest::RequestGameEnd(Game(), Pebblegrid::BoardManager::Instance(), nullptr, nullptr, nullptr, false, false);
  driver.Step(2);
  EndLevel(Pebblegrid::GameState::Success);

  const auto ends = Ends();
  ASSERT_EQ(ends.size(), 1u) << "one play has one result";
  EXPECT_EQ(std::tuple(ends[0].gameId, ends[0].isClear), std::tuple(gameId, 0));
  EXPECT_EQ(Backend::Database(driver.Folder() / "backend.db")
                .Run("SELECT end_count FROM game_plays WHERE game_id = ?", {std::int64_t{gameId}})
                .at(0)
                .at(0),
            "2")
      << "both ends arrived";
}

TEST_F(LevelReportsTest, AGiveUpCostsALifeAndLeavesTheLobbyNothingToGrant) {
  const int lives = PlayerDataManager::Life();
  EndLevel(Pebblegrid::GameState::Fail);
  EXPECT_EQ(PlayerDataManager::Life(), lives - 1);
  EXPECT_EQ(PlayerDataManager::Level(), 1);
  EXPECT_EQ(PlayerDataManager::LevelSuccessCount(), 0);
  EXPECT_TRUE(FerrowIngameManager::gameEndInfo->eventCoinCount.empty());
  const auto ends = Ends();
  ASSERT_EQ(ends.size(), 1u) << "the server keeps one end of a play per result";
  EXPECT_EQ(ends[0].isClear, 0);
}

TEST_F(LevelReportsTest, AnEndSentBeforeTheStartIsAnsweredWaitsForItsIdAndKeepsWhatItSaw) {
  FerrowIngameManager& game = Game();
  // As if the start report were still on its way: the end must wait for its id.
  NetworkRequest::doingRequestGameStart() = true;
  const int gameId = std::exchange(*game.gameIdCell, 0);
  game.gameID = 0;
  const int movesAtEnd = game.move.Count();
  NetworkRequest::RequestGameEnd(game, Pebblegrid::BoardManager::Instance(), nullptr, nullptr, nullptr, false, false);
  // The level goes on meanwhile; the report was taken when it was asked for.
  game.move.SetCount(movesAtEnd - 1);
  driver.Step(30);
  EXPECT_THAT(Ends(), IsEmpty());

  *game.gameIdCell = gameId;
  NetworkRequest::doingRequestGameStart() = false;
  driver.WaitUntil([&] { return !Ends().empty(); });
  const auto ends = Ends();
  EXPECT_EQ(ends[0].gameId, gameId);
  EXPECT_EQ(ends[0].report["left_move_count"], movesAtEnd);
}

TEST_F(LevelReportsTest, AnEndWithNoStartReplySendsNothingAfterTenSeconds) {
  NetworkRequest::doingRequestGameStart() = true;
  *Game().gameIdCell = 0;
  bool isFailed = false;
  NetworkRequest::RequestGameEnd(
      Game(), Pebblegrid::BoardManager::Instance(), nullptr, [&] { isFailed = true; }, nullptr, false, false);
  driver.Wait(9.5f);
  EXPECT_FALSE(isFailed);
  driver.Wait(1);
  EXPECT_TRUE(isFailed);
  NetworkRequest::doingRequestGameStart() = false;
  EXPECT_THAT(Ends(), IsEmpty());
}

TEST_F(LevelReportsTest, AnEndOfflineWaitsInTheQueueAndIsReplayedOnceAfterTheNextLogin) {
  const int gameId = Game().gameID;
  driver.SetOnline(false);
  driver.WaitUntil([] { return !NetworkRequest::IsNetVerified(); });
  EndLevel(Pebblegrid::GameState::Fail);
  driver.WaitUntil([] { return !PacketContainer::data().arr.empty(); });
  EXPECT_THAT(Ends(), IsEmpty());

  driver.SetOnline(true);
  driver.Restart();
  driver.WaitUntil([] { return PacketContainer::data().arr.empty() && CurrentScene() == E_SCENE::Game; });
  driver.Step(10);
  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Game; });
  driver.Step(10);

  const auto ends = Ends();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].path, "game/offlineGameEnd");
  EXPECT_EQ(ends[0].gameId, gameId);
  EXPECT_EQ(ends[0].report["is_offline"], 2);
  EXPECT_EQ(ends[0].report["gid"], 1);
}

TEST_F(LevelReportsTest, ALeagueStartGoesOutWithTheLeagueLevelWhichTheKeptReportTakesToo) {
  auto league = std::make_shared<PlayerEvent::LeagueEventData>();
  league->league_id = 4;
  PlayerDataManager::rankedEvents->leagueEventData = league;
  FerrowIngameManager& game = Game();
  game.outGameLevel = 230;
  RequestPacket_GameStart packet = NetworkRequest::GetGameStartPacket(game, true);
  int gameId = 0;
  NetworkRequest::RequestGameStart(game, packet, [&](ResponsePacket_GameStart reply) { gameId = reply.game_id; }, true);
  // A later offline end of this play reads the kept report, so it must carry the league level as sent.
  EXPECT_EQ(packet.gid, 230);
  driver.WaitUntil([&] { return gameId != 0; });

  const auto plays = Backend::Database(driver.Folder() / "backend.db")
                         .Run("SELECT path, gid, report FROM game_plays WHERE game_id = ?", {gameId});
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(std::tuple(plays[0][0], plays[0][1]), std::tuple("league/gameStart", "230"));
  const Json sent = Json::parse(plays[0][2]);
  EXPECT_EQ(std::tuple(sent["league_id"], sent["original_gid"]), std::tuple(4, 1));
}

TEST_F(LevelReportsTest, ALeagueEndCarriesThePointsOfAWinAndTheLeagueRecordHoldsThemBeforeTheAnswer) {
  auto league = std::make_shared<PlayerEvent::LeagueEventData>();
  league->league_id = 4;
  league->tiara = 10;
  PlayerDataManager::rankedEvents->leagueEventData = league;
  FerrowIngameManager& game = Game();
  game.outGameLevel = 230;
  FerrowIngameManager::gameEndInfo->eventCoinCount[GameEndInfo::EventType::League] = 3;

  struct Case {
    bool isWon;
    int current, result;
  };
  // A loss after the win adds nothing, even with the win's points still in the result record.
  const Case cases[]{{true, 3, 13}, {false, 0, 13}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    game.isSuccess = c.isWon;
    CountAContinue(game);
    if (i > 0) StartAnotherPlay(driver, game);
    NetworkRequest::RequestGameEnd(game, Board(), nullptr, nullptr, nullptr, true, false);
    EXPECT_EQ(std::tuple(league->tiara, league->level), std::tuple(c.result, PlayerDataManager::LeagueLevel()))
        << "before the answer, " << c.isWon;
    driver.WaitUntil([&] { return Ends().size() == i + 1; });
    const End end = Ends()[i];
    EXPECT_EQ(end.path, "league/gameEnd");
    EXPECT_EQ(std::tuple(end.report["gid"], end.report["original_gid"], end.report["league_id"]),
              std::tuple(230, 1, 4));
    EXPECT_EQ(std::tuple(end.report["current_tiara"], end.report["result_tiara"]), std::tuple(c.current, c.result))
        << c.isWon;
  }
}

TEST_F(LevelReportsTest, TheTalentShowsCupsGoOnlyFromItsStartLevelAndOnlyAWinAddsAny) {
  auto show = std::make_shared<PlayerEvent::TalentShowEventData>();
  show->goods = 20;
  PlayerDataManager::rankedEvents->talentEventData = show;
  FerrowIngameManager::gameEndInfo->eventCoinCount[GameEndInfo::EventType::TalentShow] = 3;
  FerrowIngameManager& game = Game();

  struct Case {
    int level;
    bool isWon, isTalent;
    int current, result;
  };
  const Case cases[]{
      {35, true, true, 0, 0},    // below the talent show's start level
      {36, true, true, 3, 23},   // a win adds its cups to those held
      {36, false, true, 0, 20},  // a loss only tells what is held
      {40, true, false, 0, 0},   // an end that is not the clear's
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    PlayerDataManager::SetLevel(c.level);
    game.isSuccess = c.isWon;
    CountAContinue(game);
    if (i > 0) StartAnotherPlay(driver, game);
    NetworkRequest::RequestGameEnd(game, Board(), nullptr, nullptr, nullptr, false, c.isTalent);
    driver.WaitUntil([&] { return Ends().size() == i + 1; });
    const Json report = Ends()[i].report;
    EXPECT_EQ(std::tuple(report["current_cup"], report["result_cup"]), std::tuple(c.current, c.result))
        << c.level << " " << c.isWon << " " << c.isTalent;
  }
}

TEST_F(LevelReportsTest, AnOfflineEndCarriesTheStartReportAndThePlaysTimesWithoutLeagueFields) {
  FerrowIngameManager& game = Game();
  RequestPacket_GameStart start = game.cashedGameStartPacket;
  // As a league start would have left it: the league level in place of the record's id.
  start.gid = 230;
  start.move_count = 17;
  const DateTime began(2024, 3, 1, 9, 15, 0);
  NetworkRequest::RequestOfflineGameEnd(game, Board(), start, began, began.AddMilliseconds(90'900));
  driver.WaitUntil([&] { return !Ends().empty(); });

  const End end = Ends()[0];
  EXPECT_EQ(end.path, "game/offlineGameEnd");
  const Json& report = end.report;
  EXPECT_EQ(std::tuple(report["start_datetime"], report["end_datetime"], report["playtime"]),
            std::tuple("2024-03-01T09:15:00", "2024-03-01T09:16:30", 90));
  EXPECT_EQ(std::tuple(report["is_offline"], report["gid"], report["move_count"], report["game_id"]),
            std::tuple(2, 230, 17, game.gameID));
  EXPECT_EQ(std::tuple(report["current_cup"], report["result_cup"]), std::tuple(0, 0));
  EXPECT_FALSE(report.contains("league_id"));
  EXPECT_FALSE(report.contains("current_tiara"));
}

}  // namespace
