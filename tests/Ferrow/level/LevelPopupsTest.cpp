/*
 * Tests the popups over a running level, above all who holds the board's input lock. The pause
 * takes the lock when it opens and gives it back after its hide has played, unless something else
 * held the board or still works on it. From the pause the tests go on to the quit and its cost,
 * the shop and the no-moves banner. Many waits poll until the popup is gone, because closing takes
 * time and the lock changes only afterwards. The last test needs no level: it feeds loss replies
 * to a stub server and looks at what is sent.
 */
#include <gmock/gmock.h>

#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/LevelEnds.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupGameNoMove.h"
#include "Ferrow/level/PopupGameQuit.h"
#include "Ferrow/level/PopupIngamePause.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/PopupShop.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/specials/Activates.h"
#include "Platform/net/Http.h"
#include "Platform/services/InAppStore.h"
#include "support/platform/Frames.h"

namespace {

using Pebblegrid::GameState;

/// Nothing lines up, so the board is still until the player moves.
const Pebblegrid::TestLevel kStillLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10", .moves = 5};

E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }
bool BoardLocked() { return Pebblegrid::BoardManager::Instance().isInputLock; }

class LevelPopups : public LevelFixture {
protected:
  void SetUp() override {
    LevelFixture::SetUp();
    PlayLevel(kStillLevel);
    // The lock tests need to start from a free board, or they could not tell the pause's hold from
    // the opening's.
    driver.WaitUntil([] { return !BoardLocked(); });
  }

  // Opens the pause through the manager, without the Back press or the options button, and lets
  // half a second pass so that its buttons can be tapped.
  PopupIngamePause& Pause() {
    auto* pause = PopupManager::Instance().Open<PopupIngamePause>(E_Popup::PopupIngamePause);
    driver.Wait(0.5f);
    return *pause;
  }
};

TEST_F(LevelPopups, OnePressOfBackOpensThePauseAndTheNextResumes) {
  driver.PressBack();
  driver.Wait(1);
  EXPECT_EQ(TopPopup(), E_Popup::PopupIngamePause) << "the press that opened it must not close it too";
  EXPECT_TRUE(BoardLocked());
  driver.PressBack();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  EXPECT_FALSE(BoardLocked());
}

TEST_F(LevelPopups, ResumingGivesBackOnlyALockThePauseTookItself) {
  // Something that already held the board when the pause opened (the gift landing, a lost level) keeps holding it.
  for (const bool heldBefore : {false, true}) {
    // Set before the pause opens, which is when it can tell an earlier hold from its own: false
    // must come back as false, and true as true.
    Pebblegrid::BoardManager::Instance().isInputLock = heldBefore;
    Pause();
    EXPECT_TRUE(BoardLocked());
    driver.Tap("Resume");
    EXPECT_EQ(TopPopup(), E_Popup::PopupIngamePause) << "the board stays held until the hide has played";
    EXPECT_TRUE(BoardLocked());
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
    EXPECT_EQ(BoardLocked(), heldBefore) << heldBefore;
  }
}

TEST_F(LevelPopups, WhatStartedOnTheBoardBehindThePauseKeepsItHeldAfterTheResumeUntilItEnds) {
  Pause();
  // As the streak gift does once its delay is up: it takes the board, already held by the pause, and lands pieces.
  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  // Started under the pause, so the lock it needs is already taken and the resume must not free
  // the board beneath it.
  board.CreateActivate(board.firstSlot->index, Pebblegrid::Activates::Special_5x1);
  driver.Tap("Resume");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  // Guards the next check: had the activate already ended, a held board would prove nothing about
  // it.
  ASSERT_FALSE(board.workingActivates.empty());
  EXPECT_TRUE(BoardLocked());
  driver.WaitUntil([&] { return board.workingActivates.empty(); }, 10);
  // One frame more, since the board is given back on a frame after the list has emptied.
  driver.Step();
  EXPECT_FALSE(BoardLocked());
}

TEST_F(LevelPopups, APauseOpenedAgainBeforeTheBoardIsGivenBackHoldsItAndGivesItBackOnItsResume) {
  Pause();
  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  board.CreateActivate(board.firstSlot->index, Pebblegrid::Activates::Special_5x1);
  driver.Tap("Resume");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  ASSERT_TRUE(BoardLocked());
  // The first pause has gone but its lock is still waiting for the activate. When that ends, the
  // release due from the first pause must not undo the hold of the second.
  Pause();
  driver.WaitUntil([&] { return board.workingActivates.empty(); }, 10);
  driver.Step(2);
  EXPECT_TRUE(BoardLocked()) << "the second pause is still up";
  driver.Tap("Resume");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  driver.Step(2);
  EXPECT_FALSE(BoardLocked());
}

TEST_F(LevelPopups, ALockLetGoOfUnderThePauseIsHeldByThePauseAndGivenBackOnResume) {
  Pebblegrid::BoardManager::Instance().isInputLock = true;
  Pause();
  // Plays the part of an earlier holder that lets go while the pause is up. The pause must take
  // the lock up again within two frames, and because nobody else wants it any more, the resume
  // frees the board.
  Pebblegrid::BoardManager::Instance().isInputLock = false;
  driver.Step(2);
  EXPECT_TRUE(BoardLocked());
  driver.PressBack();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  EXPECT_FALSE(BoardLocked());
}

TEST_F(LevelPopups, OneBackPressWhileThePauseClosesIsIgnored) {
  Pause();
  driver.PressBack();
  driver.Step(2);
  // Two frames after the first press the pause is still closing. Taken as a new press, this one
  // could open the pause again, which the five frames after the close would show.
  driver.PressBack();
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  driver.Step(5);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  EXPECT_FALSE(BoardLocked());
}

TEST_F(LevelPopups, BackingOutOfTheQuitResumesTheLevelAtOnce) {
  const int lives = PlayerDataManager::Life();
  // Puts something at stake before the quit opens, so that it picks the text and the row for the
  // gift.
  FerrowIngameManager::gameEndInfo->lastPumbleGiftStep = 2;
  Pause();
  driver.Tap("QuitLevel");
  driver.Wait(0.5f);
  ASSERT_EQ(TopPopup(), E_Popup::PopupIngameQuit);
  const auto* quit = dynamic_cast<PopupGameQuit*>(PopupManager::Instance().GetCurrentPopup());
  EXPECT_EQ(quit->localization->Term(), "Popup_Continue_Desc_3") << "the gift's step is at stake";
  EXPECT_TRUE(driver.Find("GiftStep"));
  EXPECT_FALSE(driver.Find("CollectPieces"));
  driver.Tap("Stay");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  EXPECT_FALSE(BoardLocked());
  EXPECT_EQ(PlayerDataManager::Life(), lives);
  // Staying reports no end to the backend, just as it costs no life.
  EXPECT_TRUE(Ends().empty());
}

TEST_F(LevelPopups, GivingUpCostsALifeEndsThePlayAndOffersARetryWhoseCloseLeavesForTheLobby) {
  const int lives = PlayerDataManager::Life();
  // Starts above zero so that the reset by the loss can be seen.
  PlayerDataManager::state->winningStreakValue = 3;
  Pause();
  driver.Tap("QuitLevel");
  driver.Wait(0.5f);
  driver.Tap("GiveUp");
  DeclineRetry();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby; }, 10);
  EXPECT_EQ(PlayerDataManager::Life(), lives - 1);
  EXPECT_EQ(PlayerDataManager::state->winningStreakValue, 0);
  // The lobby can show before the end has been stored, so the row is waited for and not read at
  // once.
  driver.WaitUntil([&] { return !Ends().empty(); });
  EXPECT_EQ(Ends()[0].isClear, 0);
}

TEST_F(LevelPopups, AQuickSecondTapOnGiveUpSpendsNoSecondLife) {
  const int lives = PlayerDataManager::Life();
  Pause();
  driver.Tap("QuitLevel");
  driver.Wait(0.5f);
  // Looked up once, before the first tap, so that the second lands on the same spot whatever the
  // closing popup does to its button.
  const Vec2 giveUp = driver.PointOf("GiveUp");
  driver.TapAt(giveUp);
  // The popup is still on screen while it closes.
  driver.TapAt(giveUp);
  driver.Wait(2);
  EXPECT_EQ(PlayerDataManager::Life(), lives - 1);
}

TEST_F(LevelPopups, AWonOrStoppedLevelClosesThePauseAndTheQuitAndOffersNoQuit) {
  for (const GameState end : {GameState::Success, GameState::Stop}) {
    Pause();
    driver.Tap("QuitLevel");
    driver.Wait(0.5f);
    // With the quit on top of the pause, both must close by themselves, without a tap.
    Game().state = end;
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);

    // Play is put back so that a new pause can stay open; the level then ends under it.
    Game().state = GameState::Play;
    PopupIngamePause& pause = Pause();
    Game().state = end;
    // Called directly, to ask for the quit in the moment before the pause notices the end. The
    // pause must stay on top with no quit over it.
    pause.OnClickQuit();
    EXPECT_EQ(TopPopup(), E_Popup::PopupIngamePause) << EnumName(end);
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
    Game().state = GameState::Play;
  }
}

TEST_F(LevelPopups, TheCoinCounterOpensTheShopOverTheLevelWhoseBuyLeavesThePlayWhereItWas) {
  // Not once the level has ended, when a tap skips the bonus show.
  for (const GameState end : {GameState::Success, GameState::Stop}) {
    Game().state = end;
    driver.Tap("CoinPanel");
    driver.Wait(0.5f);
    EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup()) << EnumName(end);
  }
  Game().state = GameState::Play;

  const int coins = PlayerDataManager::Coin();
  // Taken before the shop opens, to show that a purchase adds coins but neither spends a move nor
  // changes the state.
  const int moves = Game().move.Count();
  driver.Tap("CoinPanel");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupShop; }, 5);
  const auto& shop = dynamic_cast<PopupShop&>(*PopupManager::Instance().GetCurrentPopup());
  EXPECT_TRUE(shop.IsFolded());
  EXPECT_EQ(shop.needCoinCount, 0);

  // The simulated store is told to let the purchase succeed, so the buy below runs through to its
  // confirmation.
  static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service()).answer =
      Platform::ServiceOutcome::Succeeded;
  // The manager may not exist yet, so it is looked for on each try before its flag is read.
  driver.WaitUntil([] { return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized; }, 10);
  driver.Wait(1);
  driver.Tap("Buy7");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupShopPurchaseOK; }, 10);
  driver.WaitUntil([] { return !Loading::Find()->IsLoading(); }, 5);
  driver.Tap("Ok");
  // Both conditions are needed, since the board can stay locked for a while after the last popup
  // has gone.
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup() && !BoardLocked(); }, 5);
  EXPECT_GT(PlayerDataManager::Coin(), coins);
  EXPECT_EQ(Game().state, GameState::Play);
  EXPECT_EQ(Game().move.Count(), moves);
}

TEST_F(LevelPopups, TheNoMovesBannerHoldsASecondAndClosesHalfASecondLater) {
  auto* banner = PopupManager::Instance().Open<PopupGameNoMove>(E_Popup::PopupIngameNoMove);
  ASSERT_TRUE(banner);
  // The waits add up: at 0.9 s the banner holds, at 1.1 s it is closing, at 1.45 s it still shows
  // and at 1.55 s it is gone. A close started over at 1.1 s would last until about 1.6 s and fail
  // the last check.
  driver.Wait(0.9f);
  EXPECT_FALSE(banner->isClosing);
  driver.Wait(0.2f);
  EXPECT_TRUE(banner->isClosing);
  banner->OnPopupClose();  // a second request does not start the close over
  driver.Wait(0.35f);
  EXPECT_EQ(TopPopup(), E_Popup::PopupIngameNoMove);
  driver.Wait(0.1f);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
}

TEST_F(LevelPopups, TheNoMovesBannerSpeaksOfANearMissOnlyWhenThePlayerNearlyMadeIt) {
  // The smaller the share of the goal left, the nearer the miss: 0.2 still gets the plain text,
  // 0.45 the halfway one, and 18 of 22, about 0.82, the far one.
  const std::pair<float, std::string_view> cases[] = {{0.1f, "Ingame_NoMoves_Desc"},
                                                      {0.2f, "Ingame_NoMoves_Desc"},
                                                      {0.45f, "Ingame_NoMoves_Desc_Halfway"},
                                                      {18.f / 22, "Ingame_NoMoves_Desc_Far"}};
  for (const auto& [shareLeft, term] : cases) EXPECT_EQ(PopupGameNoMove::DescriptionFor(shareLeft), term) << shareLeft;

  // Not one of the ten reds has been collected.
  auto* banner = PopupManager::Instance().Open<PopupGameNoMove>(E_Popup::PopupIngameNoMove);
  ASSERT_TRUE(banner && banner->textDesc);
  EXPECT_EQ(banner->textDesc->Term(), "Ingame_NoMoves_Desc_Far");
}

TEST(QuitWarning, ListsWhatGivingUpLoses) {
  struct Case {
    bool unlimited, stakes;
    std::string description;
    bool heart, heartMini, lifeLost, showsStakes;
  };
  // The four combinations of the two inputs. Stakes choose the text Desc_3 either way; without
  // them the large heart shows and the unlimited flag picks between Desc_1 and Desc_4. The small
  // heart needs stakes and a life to lose, and the last column is off only when unlimited meets no
  // stakes.
  const Case cases[]{
      {false, true, "Popup_Continue_Desc_3", false, true, true, true},
      {false, false, "Popup_Continue_Desc_1", true, false, true, true},
      {true, true, "Popup_Continue_Desc_3", false, false, false, true},
      {true, false, "Popup_Continue_Desc_4", true, false, false, false},
  };
  for (const Case& c : cases) {
    const PopupGameQuit::Warning w = PopupGameQuit::WarningFor(c.unlimited, c.stakes);
    // The five results are compared as one tuple, and the two inputs printed on failure name the
    // row.
    EXPECT_EQ(std::tuple(w.description, w.showsHeart, w.showsHeartMini, w.showsLifeLost, w.showsStakes),
              std::tuple(c.description, c.heart, c.heartMini, c.lifeLost, c.showsStakes))
        << c.unlimited << c.stakes;
  }
}

}  // namespace

namespace {

std::vector<std::string> Paths(const GameServerStub& server) {
  std::vector<std::string> paths;
  for (const auto& heard : server.heard()) paths.push_back(heard.path);
  return paths;
}

TEST(LossReply, TellsTheWinStreakOfALossOnlyFromItsStartLevelOn) {
  IRVManager::Instance();
  NetworkManager::SetNetworkInfo("token", "guest");
  // No fixture has logged a player in here, so the user data that the loop writes to must be made
  // first.
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  ResponsePacket_GameEnd reply;
  reply.guild_id = 12;

  struct Case {
    bool isOpen;
    int level;
    bool tells;
  };
  // Two conditions must both hold: level 45 is one too low even when the event is open, and level
  // 60 does not help while it is closed. Level 46 is the first that tells.
  for (const Case& c : {Case{true, 45, false}, Case{false, 60, false}, Case{true, 46, true}}) {
    // A new stub for each case, so that what it heard starts empty.
    GameServerStub server(GameServerStub::Enciphered(R"({"my_group_ranking":0})"));
    PlayerDataManager::state->IsOpenWinning = c.isOpen;
    PlayerDataManager::state->userData->gid = c.level;
    FerrowIngameManager::OnLossReply(reply);
    // Several rounds, because a request or its answer may be handled on a later frame. The silent
    // cases need them too, or an empty list could just mean that it was read too early.
    for (int i = 0; i < 10; ++i) {
      Http::WaitUntilIdle();
      StepFrames();
    }
    // The guild from the reply is stored in all three cases, whether or not the streak is told.
    EXPECT_EQ(PlayerDataManager::state->guild_id, 12);
    if (!c.tells) {
      EXPECT_TRUE(server.heard().empty()) << c.level;
      continue;
    }
    // An assert, because the next line reads the first request and needs it to exist.
    ASSERT_EQ(Paths(server), std::vector<std::string>{"competition/winStreakResult"});
    const nlohmann::json sent = nlohmann::json::parse(server.heard()[0].json);
    // The default of -1 keeps a missing field from passing for the expected 0.
    EXPECT_EQ(std::tuple(sent.value("gid", -1), sent.value("is_clear", -1), sent.value("is_win_streak", -1)),
              std::tuple(46, 0, 0))
        << sent.dump();
  }
}

}  // namespace
