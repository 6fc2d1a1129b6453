#include <gmock/gmock.h>

#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/LevelFixture.h"
#include "Pebblegrid_InGame/board/BoardManager.h"

namespace {

using LevelReportsTest = LevelFixture;

using testing::ElementsAre;
using testing::IsEmpty;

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

TEST_F(LevelReportsTest, AContinuedThenWonLevelSendsTwoEndsWithOneGameId) {
  const int gameId = Game().gameID;
  // What running out of moves reports before the continue offer opens.
  NetworkRequest::RequestGameEnd(Game(), Pebblegrid::BoardManager::Instance(), nullptr, nullptr, nullptr, false, false);
  driver.Step(2);
  EndLevel(Pebblegrid::GameState::Success);

  const auto ends = Ends();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(std::tuple(ends[0].gameId, ends[0].isClear), std::tuple(gameId, 0));
  EXPECT_EQ(std::tuple(ends[1].gameId, ends[1].isClear), std::tuple(gameId, 1));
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

}  // namespace
