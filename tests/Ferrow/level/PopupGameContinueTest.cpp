/*
 * Drives a level until it runs out of moves and checks what the continue offer gives, charges and
 * blocks for each way of paying. The fixture starts a still board. Lose() empties its moves, fails
 * it and returns the offer that comes up, which a test then taps or calls directly. Results are
 * read from the level, the player record and the popup stack, so a test has to wait for a popup to
 * open or close before it looks. Most tests save continue data first, because without it the offer
 * is the free continue. Two tests at the end of the first namespace need no level.
 */
#include "Ferrow/level/PopupGameContinue.h"

#include <gmock/gmock.h>

#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Ferrow/level/LevelEnds.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/services/ads/AdNetworkManager.h"
#include "Ferrow/shop/BottomPack.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/PopupShop.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Time.h"
#include "Platform/services/AdMediation.h"
#include "Platform/services/InAppStore.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "Platform/ui/Label.h"

namespace {

using Pebblegrid::GameState;

/// Nothing lines up, so the board is still until the player moves.
const Pebblegrid::TestLevel kStillLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10", .moves = 5};

// Captures nothing, so the wait predicates can call it again on each check while popups open and
// close.
E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }

// Puts each test on a five-move level with input already unlocked. Since nothing on that board
// moves by itself, a change in the move count comes from the test or from a continue.
class ContinueOffer : public LevelFixture {
protected:
  void SetUp() override {
    LevelFixture::SetUp();
    PlayLevel(kStillLevel);
    // The board holds its input lock for a while after the level starts, and a loss forced during
    // that time would not begin from a settled board.
    driver.WaitUntil([] { return !Pebblegrid::BoardManager::Instance().isInputLock; });
  }

  /// Runs the level out of moves and waits for the offer, past the no-moves banner.
  PopupGameContinue& Lose() {
    // The moves go to zero before the state changes, so the level fails with none left and the
    // later counts are exactly what a continue gave: 0 + 5 = 5, or 0 + 3 = 3 for an ad.
    Game().move.SetCount(0);
    Game().SetState(GameState::Fail);
    driver.WaitUntil([] { return TopPopup() == E_Popup::PopupIngameContinue; }, 10);
    // The popup is current before it has finished appearing; the half second lets it settle so
    // that a following tap reaches its buttons.
    driver.Wait(0.5f);
    // The wait above has settled the type, which the cast relies on. The reference is good for
    // this offer alone: after a continue closes it, call Lose() again for the next one.
    return *dynamic_cast<PopupGameContinue*>(PopupManager::Instance().GetCurrentPopup());
  }

  // Takes the same node names as driver.Tap, so a test can check for a button by the name it would
  // tap.
  bool Shows(std::string_view name) const { return driver.Find(name) != nullptr; }
  // Counts continues however they were paid for: it reaches 1 after the free one and 4 after four
  // coin ones. Game().continueCnt differs in that it stays at 0 for free, ad and store continues.
  int Counter() const { return Game().eventVarAssistant->GetEventVar("continueCount"); }

  // Replaces the whole option row, or adds it if the key is new. The key goes into both the map
  // and the row so that the two agree.
  static void SetOption(const std::string& key, std::string value) {
    SpecDataManager::Find()->dictOption[key] = {.option_id = key, .option_value = SpecText(std::move(value))};
  }
};

// No continue data is saved here, which is what makes the first offer free. The free continue must
// leave the price rows alone: it gives row 0's five moves, yet continueCnt stays at 0, so the next
// offer asks 900 from that same row.
TEST_F(ContinueOffer, TheFreeContinueGivesTheFirstRowsMovesAndLeavesThePricesWhereTheyWere) {
  const int coins = PlayerDataManager::Coin();
  PopupGameContinue& offer = Lose();
  EXPECT_EQ(offer.txtCoin->GetNode().Get<Label>()->Text(), "FREE");
  EXPECT_FALSE(Shows("ContinueByAd")) << "nothing else is offered beside a free continue";
  driver.Tap("Continue");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  EXPECT_EQ(Game().state, GameState::Play);
  EXPECT_EQ(Game().move.Count(), 5);
  // The cast is unchecked and holds because this level is limited by moves, so its mode panel is
  // the move counter.
  auto& moves = static_cast<IngameMoveCountPanel&>(*Game().modePanel);
  // Read right after the popup closes, while the label is still climbing towards 5; the model
  // already holds the final count.
  EXPECT_LT(std::stoi(moves.tmpText->Text()), 5) << "the moves count up";
  driver.Wait(1.1f);
  EXPECT_EQ(moves.tmpText->Text(), "5");
  EXPECT_EQ(Game().continue_move_cnt, 5);
  EXPECT_EQ(Game().continueCnt, 0);
  EXPECT_EQ(Counter(), 1);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  EXPECT_EQ(PlayerDataManager::GetContinueData(), 1);
  // The ad block belongs to coin payments, so a free continue must not start its timer, and the ad
  // button is there on the next offer.
  EXPECT_FALSE(LocalUserDataManager::IsTimerRunning(PopupGameContinue::CONTINUE_REWARD_AD_BLOCK_TIMER));

  // The first paid continue still asks row 0's price.
  PopupGameContinue& again = Lose();
  EXPECT_TRUE(again.coinPrice->IsActiveSelf());
  EXPECT_EQ(again.textCoinPrice->Text(), "900");
  EXPECT_TRUE(Shows("ContinueByAd"));
}

TEST_F(ContinueOffer, PaidContinuesChargeEachRowInTurnStayOnTheLastAndBlockTheAdContinue) {
  PlayerDataManager::SaveContinueData();
  // Enough for all four rounds: 900 + 1500 + 2500 + 2500 = 7400.
  PlayerDataManager::GainCoin(10000, EarnedBy::Test, "Test", "Test");
  const int coins = PlayerDataManager::Coin();
  int spent = 0;
  // The dearer rows also put their pre-boosters on the board: a rocket, then a rocket and a bomb.
  const auto specials = [] {
    // Cells without a piece in the block layer are skipped by the null test, and each match adds
    // one to the count.
    int count = 0;
    for (const Pebblegrid::SlotObject* cell : Pebblegrid::BoardManager::Instance().slotList)
      if (const Pebblegrid::BlockObject* piece = cell->Blocks[Pebblegrid::Layer::Block])
        count += piece->info->BlockID() == "S1" || piece->info->BlockID() == "S3";
    return count;
  };
  // The fourth round repeats 2500 because the price stays on the last row once the rows run out.
  for (const int price : {900, 1500, 2500, 2500}) {
    PopupGameContinue& offer = Lose();
    EXPECT_EQ(offer.textCoinPrice->Text(), std::to_string(price));
    // Pieces from earlier rounds may still lie on the board, so each round is judged by the
    // difference and not by the total.
    const int specialsBefore = specials();
    driver.Tap("Continue");
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
    // The boosters arrive after the popup has closed, so they need time to land before they are
    // counted.
    driver.Wait(2);
    spent += price;
    EXPECT_EQ(PlayerDataManager::Coin(), coins - spent) << price;
    EXPECT_EQ(Game().state, GameState::Play);
    EXPECT_EQ(specials() - specialsBefore, price == 900 ? 0 : price == 1500 ? 1 : 2) << price;
  }
  // The block starts at the payment, so it runs from the next second on.
  driver.Wait(1.1f);
  EXPECT_TRUE(LocalUserDataManager::IsTimerRunning(PopupGameContinue::CONTINUE_REWARD_AD_BLOCK_TIMER));
  // Four coin continues of five moves each: both counters read 4, and the moves given add up to
  // 20.
  EXPECT_EQ(Game().continueCnt, 4);
  EXPECT_EQ(Game().continue_move_cnt, 20);
  EXPECT_EQ(Counter(), 4);
  EXPECT_FALSE(Lose().btnRewardAdContinue->GetNode().IsActiveSelf()) << "blocked after paying";
}

TEST_F(ContinueOffer, TooFewCoinsOpenTheShopAndTheContinueGoesOnWithTheCoinsBoughtThere) {
  PlayerDataManager::SaveContinueData();
  // With the balance at exactly zero the shop is asked for the whole price, 900 - 0 = 900.
  PlayerDataManager::ConsumeCoin(PlayerDataManager::Coin(), ConsumeBy::Test, "Test", "Test");
  Lose();
  driver.Tap("Continue");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupShop; }, 5);
  EXPECT_EQ(dynamic_cast<PopupShop&>(*PopupManager::Instance().GetCurrentPopup()).needCoinCount, 900);
  // A press that could not be paid must leave no trace: neither the next price row nor the ad
  // block may move before coins are really spent.
  EXPECT_EQ(Game().continueCnt, 0);
  EXPECT_FALSE(LocalUserDataManager::IsTimerRunning(PopupGameContinue::CONTINUE_REWARD_AD_BLOCK_TIMER));

  // The simulated store answers a purchase with whatever is set here, so this has to come before
  // the buy button is tapped.
  static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service()).answer =
      Platform::ServiceOutcome::Succeeded;
  driver.WaitUntil([] { return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized; }, 10);
  driver.Wait(1);
  driver.Tap("Buy7");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupShopPurchaseOK; }, 10);
  // The thanks popup can be up while the loading cover still is, so the tap on its button waits
  // for the cover to go.
  driver.WaitUntil([] { return !Loading::Find()->IsLoading(); }, 5);
  driver.Tap("Ok");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupIngameContinue; }, 5);
  EXPECT_NE(Game().state, GameState::Play) << "the coins wait for the player's press";
  driver.Wait(1);
  driver.Tap("Continue");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 5);
  EXPECT_EQ(Game().state, GameState::Play);
  // The pack brings 1100 coins to an empty balance and the continue takes 900, which leaves 200.
  // Charging twice or not at all would show here.
  EXPECT_EQ(PlayerDataManager::Coin(), 1100 - 900);
}

TEST_F(ContinueOffer, AWatchedAdContinuesOnceASkippedOrFailedOneGivesNothingAndOfflineShowsTheToast) {
  PlayerDataManager::SaveContinueData();
  const int coins = PlayerDataManager::Coin();
  Lose();
  // Kept for its watchSeconds, so the wait for a full viewing follows the simulation's own length.
  const auto& ads = static_cast<const SimulatedAdMediation&>(AdMediation::Service());

  // Skipping and failing must end alike: the offer stays, the moves stay at 0, and the button can
  // be tapped again in the next round.
  for (const char* answer : {"Skip", "Fail"}) {
    driver.Tap("ContinueByAd");
    driver.WaitUntil([this] { return Shows("SimulatedAd"); }, 2);
    driver.Tap(answer);
    driver.WaitUntil([this] { return !Shows("SimulatedAd"); }, 2);
    // Gives a continue granted late, after the ad has closed, time to show up before the checks.
    driver.Wait(0.5f);
    EXPECT_EQ(TopPopup(), E_Popup::PopupIngameContinue) << answer;
    EXPECT_EQ(Game().move.Count(), 0) << answer;
    EXPECT_NE(Game().state, GameState::Play) << answer;
  }

  driver.SetOnline(false);
  driver.Tap("ContinueByAd");
  driver.Step(3);
  EXPECT_FALSE(Shows("SimulatedAd"));
  // The toast is looked for beneath the current popup, and the size check guards the index that
  // follows.
  const auto toasts = PopupManager::Instance().GetCurrentPopup()->GetNode().GetAllInChildren<UIAlert>();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->txtDesc->Text(), "No internet connection. Please try again!");
  driver.SetOnline(true);
  // Being online again is not enough by itself; the tap has to wait until a rewarded ad can be
  // viewed.
  driver.WaitUntil([] { return AdNetworkManager::Instance().CanViewRewardedAd(true); }, 5);

  driver.Tap("ContinueByAd");
  driver.WaitUntil([this] { return Shows("SimulatedAd"); }, 2);
  driver.Wait(ads.watchSeconds + 0.5f);
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 2);
  EXPECT_EQ(Game().state, GameState::Play);
  // An ad gives three moves where the first price row gives five, and it leaves both the coins and
  // the paid count alone.
  EXPECT_EQ(Game().move.Count(), 3);
  EXPECT_EQ(Game().continue_move_cnt, 3);
  EXPECT_EQ(Game().continueCnt, 0);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  // This stored mark is what the next offer of the same level is expected to respect by hiding its
  // ad button.
  EXPECT_EQ(Preferences::GetInt(PopupGameContinue::USE_REWARD_CONTINUE_THIS_LEVEL), 1);
  EXPECT_FALSE(LocalUserDataManager::IsTimerRunning(PopupGameContinue::CONTINUE_REWARD_AD_BLOCK_TIMER));

  // One ad continue a level; the next start offers it again.
  EXPECT_FALSE(Lose().btnRewardAdContinue->GetNode().IsActiveSelf());
  // The losing offer is still open, so it is cleared before the level starts afresh.
  PopupManager::Instance().DeleteAllPopup();
  PlayLevel(kStillLevel);
  EXPECT_TRUE(Lose().btnRewardAdContinue->GetNode().IsActiveSelf());
}

TEST_F(ContinueOffer, TheAdContinueFollowsItsSwitchAndThePayerTier) {
  PlayerDataManager::SaveContinueData();
  // One offer serves all the cases: the options are read again on each call, so changing them
  // changes the answer without reopening the popup.
  PopupGameContinue& offer = Lose();
  struct Case {
    const char* activate;
    const char* tierMask;
    bool offered;
  };
  // A new player is in tier 0, which mask bit 1 enables.
  for (const Case& c : {Case{"1", "1", true}, Case{"0", "1", false}, Case{"2", "1", false}, Case{"x", "1", true},
                        Case{"1", "2", false}}) {
    SetOption("SO_REWARD_AD_CONTINUE_ACTIVATE", c.activate);
    SetOption("CONTINUE_AD_WATCHABLE_PU_TIER", c.tierMask);
    EXPECT_EQ(offer.IsRewardAdContinueAllowed(), c.offered) << c.activate << " " << c.tierMask;
  }
}

TEST_F(ContinueOffer, AStorePurchaseMadeHereContinuesForFreeAndClosesWithItsConfirmation) {
  PlayerDataManager::SaveContinueData();
  const int coins = PlayerDataManager::Coin();
  PopupGameContinue& offer = Lose();
  // Coins bought in the shop wait for the player to press continue again; the season pass goes its own way.
  offer.OnPurchaseSuccess(InAppID::CoinPackage1, {{"at", "PopupShop"}});
  // Neither this purchase nor the one before may resume play, even though the offer hears of both.
  // The "at" value tells it where a coin purchase was made.
  offer.OnPurchaseSuccess(InAppID::VIPPass, {});
  EXPECT_NE(Game().state, GameState::Play);

  // Here "at" names this popup, so the purchase itself pays for the continue: five moves and no
  // coins.
  offer.OnPurchaseSuccess(InAppID::DontGiveUpBundle1, {{"at", "PopupGameContinue"}});
  EXPECT_EQ(Game().state, GameState::Play);
  EXPECT_EQ(Game().move.Count(), 5);
  EXPECT_EQ(TopPopup(), E_Popup::PopupIngameContinue) << "it stays until the confirmation closes";
  // Raised by hand to stand for the confirmation popup leaving, since none was opened here. The
  // offer listens for it and closes itself.
  PopupManager::OnPopupTransitionEvent().Raise(PopupTransitionEvent::PreExit, E_Popup::PopupShopPurchaseOK);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());

  // The season pass bought here pays for the next continue once its confirmation has closed over the offer.
  driver.Wait(0.5f);
  PopupGameContinue& again = Lose();
  // The flag marks the pass as bought from this offer. The call after it plays the part of the
  // closing confirmation and grants the continue.
  again.isSeapassBuy = true;
  again.SetBuySeasonPass();
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  EXPECT_EQ(Game().move.Count(), 5);
  // Two continues of five moves make 10 and bring the event counter to 2, while the coins and the
  // paid count stay as they were.
  EXPECT_EQ(Game().continue_move_cnt, 10);
  EXPECT_EQ(std::tuple(PlayerDataManager::Coin(), Game().continueCnt, Counter()), std::tuple(coins, 0, 2));
}

// The shop's retry of the store, opened over this offer, may bring an unconfirmed purchase of an earlier run.
TEST_F(ContinueOffer, AnOldPurchaseTheStoreDeliversAgainIsGrantedButPaysForNoContinue) {
  PlayerDataManager::SaveContinueData();
  const int coins = PlayerDataManager::Coin();
  Lose();
  // The purchase carries the current player's id as its account, so it is delivered as this
  // player's own.
  const Platform::StorePurchase paid{.productId = "big_coin_pack",
                                     .transactionId = "SIM.earlier",
                                     .paymentId = 515151,
                                     .account = std::to_string(PlayerDataManager::UserID())};
  // The receipt is signed over the purchase without one, so the signature goes into a copy and the
  // signed data stays as it was.
  Platform::StorePurchase signedPaid = paid;
  signedPaid.receipt =
      Platform::SimulatedInAppStore::SignReceipt(paid, Platform::Settings::GetString("storeReceiptKey"));
  Platform::SimulatedInAppStore::RecordPaid(signedPaid);
  // Starting the store again, with the purchase already recorded as paid, is what makes it
  // deliver. The pending list empties once the purchase has been dealt with.
  IAPManager::Instance().Initialize();
  driver.WaitUntil([] { return Platform::SimulatedInAppStore::PendingPurchases().empty(); }, 10);
  driver.Wait(0.5f);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 3000) << "the pack's own reward";
  EXPECT_NE(Game().state, GameState::Play);
  EXPECT_EQ(Game().move.Count(), 0);
  EXPECT_EQ(TopPopup(), E_Popup::PopupIngameContinue);
}

TEST_F(ContinueOffer, TheFirstCloseWarnsAndTheSecondGivesUpForALifeAndASecondEnd) {
  const int lives = PlayerDataManager::Life();
  // Set before the loss so that the player has a gift step at stake; the warning then uses
  // description 3, where a player with nothing at stake would get description 1.
  FerrowIngameManager::gameEndInfo->lastPumbleGiftStep = 2;
  PopupGameContinue& offer = Lose();
  driver.Tap("Close");
  driver.Wait(0.5f);
  EXPECT_EQ(TopPopup(), E_Popup::PopupIngameContinue);
  // The first close only moves the offer on to its warning step; the life is still there at this
  // point.
  EXPECT_EQ(offer.step, 1);
  EXPECT_EQ(offer.localization->Term(), "Popup_Continue_Desc_3");
  EXPECT_TRUE(Shows("GiftStep"));
  EXPECT_TRUE(Shows("Heart"));
  EXPECT_FALSE(Shows("Rewards"));
  EXPECT_EQ(PlayerDataManager::Life(), lives);

  // The back key counts as a close like the button, so this is the second one and gives the level
  // up.
  driver.PressBack();
  // The give-up offers a retry; declining it leaves for the lobby.
  DeclineRetry();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby; }, 10);
  EXPECT_EQ(PlayerDataManager::Life(), lives - 1);
  // The report of the end may arrive after the lobby does, so it is awaited before the first entry
  // is read.
  driver.WaitUntil([&] { return !Ends().empty(); });
  EXPECT_EQ(Ends()[0].isClear, 0);
}

// Goes through all four combinations. With limited lives the heart is shown as lost either way,
// and stakes only change the text. With unlimited lives no life is lost: stakes hide the heart,
// and without them it is shown unbroken under description 2.
TEST(ContinueWarning, ListsWhatGivingUpLoses) {
  struct Case {
    bool unlimited, stakes;
    std::string description;
    bool heart, lifeLost, showsStakes;
  };
  const Case cases[]{
      {false, true, "Popup_Continue_Desc_3", true, true, true},
      {false, false, "Popup_Continue_Desc_1", true, true, true},
      {true, true, "Popup_Continue_Desc_3", false, false, true},
      {true, false, "Popup_Continue_Desc_2", true, false, false},
  };
  for (const Case& c : cases) {
    const PopupGameContinue::Warning w = PopupGameContinue::WarningFor(c.unlimited, c.stakes);
    // Comparing tuples checks the four fields at once, and the inputs printed on failure name the
    // row.
    EXPECT_EQ(std::tuple(w.description, w.showsHeart, w.showsLifeLost, w.showsStakes),
              std::tuple(c.description, c.heart, c.lifeLost, c.showsStakes))
        << c.unlimited << c.stakes;
  }
}

// The end is the earlier of now plus the minutes and the coming midnight. From 22:00, 1440 minutes
// would reach 22:00 tomorrow, so the block is cut to 00:00; from 9:00, 60 minutes end at 10:00
// untouched. 23:00 plus 60 lands exactly on midnight, and the other rows cross a month and a year.
TEST(ContinueAdBlock, EndsAfterItsMinutesButNeverPastTheNextLocalMidnight) {
  struct Case {
    DateTime now;
    int minutes;
    DateTime end;
  };
  for (const Case& c :
       {Case{{2026, 3, 10, 22, 0}, 1440, {2026, 3, 11}}, Case{{2026, 1, 31, 23, 30}, 1440, {2026, 2, 1}},
        Case{{2026, 12, 31, 23, 59}, 1440, {2027, 1, 1}}, Case{{2026, 3, 10, 9, 0}, 60, {2026, 3, 10, 10, 0}},
        Case{{2026, 3, 10, 23, 0}, 60, {2026, 3, 11}}})
    EXPECT_EQ(PopupGameContinue::BlockEnd(c.now, c.minutes), c.end) << c.now.ToString();
}

}  // namespace

namespace {

// The strip under the offer: with no purchase history, the tier's special bundle (the breakthrough bundle for a new
// player). Bought on the strip, it grants the bundle and the level goes on once the thanks close.
// The popup's purchase analytics name the strip's product by its store key, and tell a strip that sells at once from
// one that opens its offer's popup.
TEST_F(ContinueOffer, TheOfferStripsProductAndKindGoToThePopupsPurchaseAnalytics) {
  struct Case {
    int shopId;
    PopupTypeForIAPAppEvent type;
    const char* product;
  };
  for (int level = 1; level < 16; ++level) PlayerDataManager::LevelClear(level);  // the welcome offer's level
  for (const Case& expected : {Case{6, PopupTypeForIAPAppEvent::HasInAppPurchase, "tiny_coin_pack"},
                               Case{14, PopupTypeForIAPAppEvent::HasMoveStore, "warm_welcome_bundle"}}) {
    SpecDataManager& spec = SpecDataManager::Instance();
    // Emptied before the rows change, so candidates chosen for an earlier case cannot answer for
    // this one.
    spec.cachedContinuePopupCandidateBundleList = {};
    // Leaves one candidate in the player's tier 0: the expected shop id gets 10 and its neighbours
    // get 0. Rows of other tiers keep their values.
    for (SpecShopPromotion& row : *spec.specData.shop_promotion)
      if (row.pu_tier == 0) row.continue_candidate = row.shop_id == expected.shopId ? 10 : 0;
    auto& history = LocalUserDataManager::localUserData->purchaseHistory.slots;
    // The history is wiped first, so the two entries written next, both the expected product, are
    // all the strip has to go by.
    history.fill(0);
    history[0] = history[1] = expected.shopId;

    PlayerDataManager::SaveContinueData();
    PopupGameContinue& offer = Lose();
    // Returns the pack on show, or null when there is none, which has to be ruled out before its
    // fields are read.
    const BottomPack* strip = offer.bottomPackContainer->UpdateBottomPacks(false);
    ASSERT_NE(strip, nullptr) << expected.shopId;
    EXPECT_EQ(offer.appEventPopupType, expected.type) << expected.shopId;
    EXPECT_EQ(offer.productId, expected.product);
    EXPECT_EQ(offer.imageNameHash, strip->imageNameHash);
    EXPECT_FALSE(offer.imageNameHash.empty());
    // The opening time is taken from the real clock and not from the driven one, hence the two
    // seconds of tolerance.
    EXPECT_NEAR(offer.openTime, Platform::Time::RealNow(), 2);
    PopupManager::Instance().DeleteAllPopup();
    PlayLevel(kStillLevel);
  }
}

TEST_F(ContinueOffer, TheOfferStripSellsTheSpecialBundleAndAPurchaseOnItResumesThePlay) {
  PlayerDataManager::SaveContinueData();
  PopupGameContinue& offer = Lose();
  // The purchase history is left as the fixture has it, unlike in the test above, so the strip
  // falls back to the bundle meant for the player's tier.
  const BottomPack* strip = offer.bottomPackContainer->UpdateBottomPacks(false);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->InAppId, InAppID::CoinPackage0);
  EXPECT_TRUE(strip->IsImmediatelyPurchase);
  EXPECT_TRUE(strip->additionalMoveNode->IsActiveSelf()) << "the continue popup gives moves with a purchase";

  static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service()).answer =
      Platform::ServiceOutcome::Succeeded;
  driver.WaitUntil([] { return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized; }, 10);
  // Taken before the tap, so the 1000 coins checked below are the bundle's own; the continue that
  // comes with it costs none of them.
  const int coins = PlayerDataManager::Coin();
  driver.Wait(1);
  driver.Tap("StripBuy");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupShopPurchaseOK; }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 1000);
  // Play has already resumed beneath the thanks popup; closing that popup must then take the offer
  // away with it.
  EXPECT_EQ(Game().state, GameState::Play);
  driver.WaitUntil([] { return !Loading::Find()->IsLoading(); }, 5);
  driver.Tap("Ok");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 5);
  EXPECT_EQ(Game().state, GameState::Play);
}

}  // namespace
