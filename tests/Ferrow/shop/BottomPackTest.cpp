/*
 * Tests which offer strip appears under the continue, start and lives popups, and what buying or
 * tapping it does. The tests run the started game through a driver with a backend, then edit the
 * promotion rows and the purchase history so that the expected strip follows from a few numbers. A
 * container is given an ordered list of checks, and UpdateBottomPacks() returns the strip of the
 * first one that finds an offer, or null. Since the spec data caches its candidate lists, a test
 * that changes rows also empties the matching cache before strips are chosen.
 */
#include "Ferrow/shop/BottomPack.h"

#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Node.h"
#include "Platform/services/InAppStore.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"

namespace {

using Strips = BottomPackContainer;

// The backend is started first so that it is there when the game begins. Each test hands this
// function to its driver.
void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

void Started(Driver& driver) {
  // The manager is looked up again on each poll because it may not exist yet. Waiting for the
  // switch to end as well keeps tests from building strips while scenes are changing.
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  });
}

/// Gives the continue popup of a new player (tier 0) only these candidates: (shop id, value).
void ContinueCandidates(std::initializer_list<std::pair<int, int>> candidates) {
  SpecDataManager& spec = SpecDataManager::Instance();
  // Emptied so that the next check works from the rows changed below and not from a list made for
  // an earlier case.
  spec.cachedContinuePopupCandidateBundleList = {};
  for (SpecShopPromotion& row : *spec.specData.shop_promotion) {
    if (row.pu_tier != 0) continue;
    // Every row of the tier is reset first, so candidates of an earlier case do not linger. A shop
    // id without a row in tier 0 has no effect.
    row.continue_candidate = 0;
    for (const auto& [shopId, value] : candidates)
      if (row.shop_id == shopId) row.continue_candidate = value;
  }
}

/// The device's last purchases, newest first.
void History(std::initializer_list<int> newestFirst) {
  // Zero marks an unused slot. The copy does not check its bounds, so a history must not be longer
  // than the slots.
  auto& slots = LocalUserDataManager::localUserData->purchaseHistory.slots;
  slots.fill(0);
  std::ranges::copy(newestFirst, slots.begin());
}

// The shop id must have a row, because the result is dereferenced without a check.
InAppID ProductOf(int shopId) { return SpecDataManager::Instance().GetShopData(shopId)->InAppID(); }

Strips& MakeStrips() {
  // Each call makes a new copy on its own canvas, and the scene node owns the container that is
  // returned by reference.
  Node& node = Kit::TemplateOf<Strips>("OfferStrip").Instantiate(&Kit::MakeCanvas("StripCanvas"));
  node.SetActive(true);
  return *node.Get<Strips>();
}

// The purchase history brings up only the rows that the tier offers under the popup; then the special bundles, lowest
// value first, and a value under 10 never offers a row by itself.
TEST(OfferStrips, TheHistoryChecksPickACandidateOfThePopupAndTheSpecialCheckComesLast) {
  Driver driver(StartWithBackend);
  Started(driver);
  Strips& strips = MakeStrips();
  // The order of the checks is their rank: a product bought twice, then the last purchase, then
  // the special bundles.
  strips.Initialize("PopupGameContinue", true,
                    {&Strips::CheckPurchaseUserDuplicatedHistory_ContinuePopup,
                     &Strips::CheckPurchaseUserLastHistory_ContinuePopup, &Strips::CheckSpecialBundle_ContinuePopup});
  struct Case {
    const char* what;
    std::initializer_list<std::pair<int, int>> candidates;
    std::initializer_list<int> history;
    int shown;  // shop id, 0 for no strip
  };
  // In the first case 5 appears twice among the last three purchases, so it wins although its
  // value is 2 and 9 has 12. In the third neither 7 nor 3 is a candidate, so the special check
  // decides: 2 is under ten and 9 is shown. With values 10, 15 and 12 the lowest wins, which is
  // shop id 4.
  for (const Case& test : {
           Case{"bought twice of the last three", {{5, 2}, {9, 12}}, {5, 7, 5}, 5},
           Case{"the last purchase", {{5, 2}, {9, 12}}, {5, 7, 9}, 5},
           Case{"a history of rows that are no candidates", {{5, 2}, {9, 12}}, {7, 3}, 9},
           Case{"bought twice but no candidate", {{9, 12}}, {5, 5}, 9},
           Case{"specials by their value", {{4, 10}, {6, 15}, {8, 12}}, {}, 4},
           Case{"a value under ten needs a history", {{9, 9}}, {}, 0},
           Case{"a product without a strip is passed over", {{15, 10}, {9, 11}}, {}, 9},
       }) {
    ContinueCandidates(test.candidates);
    History(test.history);
    // The same container serves all the cases, so each call also has to replace or hide what the
    // case before it showed.
    const BottomPack* strip = strips.UpdateBottomPacks(false);
    if (!test.shown) {
      EXPECT_EQ(strip, nullptr) << test.what;
      continue;
    }
    ASSERT_NE(strip, nullptr) << test.what;
    EXPECT_EQ(strip->InAppId, ProductOf(test.shown)) << test.what;
    EXPECT_TRUE(strip->GetNode().IsActiveSelf()) << test.what;
    EXPECT_TRUE(strip->additionalMoveNode->IsActiveSelf()) << test.what;
  }
}

// A bundle sold on the strip shows every reward that it sells: the coins on their own line, one line for each other.
TEST(OfferStrips, ABundleStripShowsEveryRewardOfItsRow) {
  Driver driver(StartWithBackend);
  Started(driver);
  Strips& strips = MakeStrips();
  // No checks are given, since this test fetches one strip by its type and fills it itself.
  strips.Initialize("PopupGameContinue", false, {});
  CommonBundleBottomPack* strip = strips.GetBottomPack<CommonBundleBottomPack>();
  ASSERT_NE(strip, nullptr);
  for (const InAppID product :
       {InAppID::CoinPackage0, InAppID::CoinPackage1, InAppID::CoinPackage2, InAppID::CoinPackage3,
        InAppID::CoinPackage4, InAppID::CoinPackage5, InAppID::CoinPackage6}) {
    // One strip is reused for all the packages, so a line left on from a larger one would make the
    // count below too high.
    strip->SetInAppId(product);
    ASSERT_EQ(strip->Refresh("PopupGameContinue", false), strip) << EnumName(product);
    const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(product);
    ASSERT_TRUE(row);
    const auto sold = std::ranges::count_if(SpecDataManager::Instance().GetRewardDataList(row->reward_group_id),
                                            [](const SpecReward& reward) { return reward.Item() != ItemType::Coin; });
    // A slot may be empty or lack its node, and both count as not shown.
    const auto shown = std::ranges::count_if(strip->rewardItems, [](const Ref<ShopRewardItem>& line) {
      return line && line->mainNode && line->mainNode->IsActiveSelf();
    });
    EXPECT_EQ(shown, sold) << EnumName(product);
  }
}

// The start popup offers the VIP pass on its own strip once the lobby has introduced the season pass and until the
// pass is held; its tap opens the pass's popup over the start popup.
TEST(OfferStrips, TheVipPassStripComesUnderTheStartPopupBetweenTheSeasonsIntroductionAndThePass) {
  Driver driver(StartWithBackend);
  Started(driver);
  LoadPopupCatalogue();
  // Clearing every level below the start level places the player exactly on it.
  for (int level = 1; level < OptionDataManager::SeasonPassStartLevel(); ++level) PlayerDataManager::LevelClear(level);
  // With no purchases, neither of the two history checks can supply a strip.
  History({});
  // The timed offers, which come first when they run, are out of the way.
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.cachedReadyPopupCandidateBundleList = {};
  for (SpecShopPromotion& row : *spec.specData.shop_promotion)
    if (row.pu_tier == 0 && row.shop_id != 12) row.ready_candidate = 0;
  Strips& strips = MakeStrips();
  strips.Initialize("PopupGameStart", false,
                    {&Strips::CheckPurchaseUserDuplicatedHistory_ReadyPopup,
                     &Strips::CheckPurchaseUserLastHistory_ReadyPopup, &Strips::CheckSpecialBundle_ReadyPopup});

  // The preference stands for the lobby's introduction, so switching it from 0 to 1 shows that it
  // alone holds the strip back here.
  Platform::Preferences::SetInt("InitFirstSeason", 0);
  EXPECT_EQ(strips.UpdateBottomPacks(false), nullptr) << "before the season pass was introduced";

  Platform::Preferences::SetInt("InitFirstSeason", 1);
  BottomPack* strip = strips.UpdateBottomPacks(false);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->InAppId, InAppID::VIPPass);
  // The spring event swaps the title, the artwork and the popup. Asking for its state lets the
  // same test hold whether or not the event is running.
  const bool spring = PlayerDataManager::CheckEvent(1);
  EXPECT_EQ(strip->txtName->Text(),
            Localization::Get(spring ? "Popup_SpringPass_Title" : "Popup_VIPPass_Ttle_Activate"));
  // A text that came back as its own key would satisfy the comparison above, so this makes sure
  // that a real translation was found.
  EXPECT_NE(strip->txtName->Text(), spring ? "Popup_SpringPass_Title" : "Popup_VIPPass_Ttle_Activate");
  ASSERT_EQ(strip->objEventUI.size(), 2u);
  EXPECT_EQ(strip->objEventUI[0]->IsActiveSelf(), !spring);
  EXPECT_EQ(strip->objEventUI[1]->IsActiveSelf(), spring);
  strip->OnClickBuyItem();
  driver.Wait(0.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(),
            spring ? E_Popup::PopupVIPPassActivate_Event : E_Popup::PopupVIPPassActivate);
  // The popup is removed so that the last check looks at the strips alone.
  PopupManager::Instance().DeleteAllPopup();

  PlayerDataManager::SetSeasonPass(true);
  EXPECT_EQ(strips.UpdateBottomPacks(false), nullptr) << "the pass is held";
}

// On the start popup of a hard level the hard-level bundle wins over every other strip; a tap opens its popup, and
// after a purchase the strip keeps away for a day.
TEST(OfferStrips, AHardLevelShowsTheHardLevelBundleOnTheStartPopup) {
  Driver driver(StartWithBackend);
  Started(driver);
  LoadPopupCatalogue();
  for (int level = 1; level < 20; ++level) PlayerDataManager::LevelClear(level);  // level 20 is hard
  // Product 5 bought twice would favour the duplicate check, which makes this a test of rank and
  // not just of presence.
  History({5, 5});
  Strips& strips = MakeStrips();
  // The hard-level check stands first in the list, and that position is what lets it win over the
  // others.
  const std::vector<Strips::Check> start = {
      &Strips::CheckHardLevelBundle, &Strips::CheckPurchaseUserDuplicatedHistory_ReadyPopup,
      &Strips::CheckPurchaseUserLastHistory_ReadyPopup, &Strips::CheckSpecialBundle_ReadyPopup};
  strips.Initialize("PopupGameStart", false, start);
  BottomPack* strip = strips.UpdateBottomPacks(false);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->InAppId, InAppID::HardLevelBundle);
  // The tap must open the bundle's popup and not start a purchase directly.
  EXPECT_FALSE(strip->IsImmediatelyPurchase);
  strip->OnClickBuyItem();
  driver.Wait(0.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::IAP_BraceYourself);
  PopupManager::Instance().DeleteAllPopup();

  // This records a purchase on the device without going through the store.
  LocalUserDataManager::IncreaseShopPurchaseCount(
      SpecDataManager::Instance().GetShopData(InAppID::HardLevelBundle)->id);
  strip = strips.UpdateBottomPacks(false);
  // Another check may still supply a strip, so both null and a different product are accepted.
  EXPECT_TRUE(!strip || strip->InAppId != InAppID::HardLevelBundle) << "not again within a day of the purchase";

  PlayerDataManager::LevelClear(20);  // level 21 is not hard
  // Forgetting the purchase lifts the one-day block, so the level is the one thing left that can
  // keep the bundle away.
  LocalUserDataManager::localUserData->localPurchaseList.clear();
  strip = strips.UpdateBottomPacks(false);
  EXPECT_TRUE(!strip || strip->InAppId != InAppID::HardLevelBundle);
}

// Under the lives popup every strip also gives half an hour of unlimited lives: its marker shows, a pack bought there
// grants both, the thanks list both, and the lives popup stays.
TEST(OfferStrips, APackBoughtUnderTheLivesPopupAlsoGivesHalfAnHourOfUnlimitedLives) {
  Driver driver(StartWithBackend);
  Started(driver);
  driver.WaitUntil([] { return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized; }, 10);
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.cachedMoreLivesPopupCandidateBundleList = {};
  // Shop id 7 is left as the sole candidate of the tier, with 10, the lowest value that is offered
  // without a history. This is done before the popup opens, because it picks its strip then.
  for (SpecShopPromotion& row : *spec.specData.shop_promotion)
    if (row.pu_tier == 0) row.morelives_candidate = row.shop_id == 7 ? 10 : 0;
  PopupMoreLives* lives = PopupMoreLives::Open();
  ASSERT_NE(lives, nullptr);
  driver.Wait(1);
  const BottomPack* strip = lives->bottomPackContainer->GetBottomPack<CoinBottomPack>();
  ASSERT_TRUE(strip && strip->GetNode().IsActiveSelf());
  EXPECT_TRUE(strip->infiniteLifeNode->IsActiveSelf());
  EXPECT_EQ(strip->txtInfiniteLife->Text(), "+30m") << "the marker says how long the extra lives last";

  // The cast relies on the simulated store being the one in use. With the answer set in advance,
  // the purchase succeeds without a prompt.
  static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service()).answer =
      Platform::ServiceOutcome::Succeeded;
  const int coins = PlayerDataManager::Coin();
  const std::int64_t unlimited = PlayerDataManager::RemainUnlimitedLifeSecond();
  driver.Tap("StripBuy");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseOK; }, 10);
  // The pack's coins are expected as the first entry of its reward group.
  const int packCoins = spec.GetRewardDataList(spec.GetShopData(7)->reward_group_id).front().reward_count;
  EXPECT_EQ(PlayerDataManager::Coin(), coins + packCoins);
  // Half an hour is 1800 s, and the tolerance of 2 s covers the time that passes during the
  // purchase.
  EXPECT_NEAR(PlayerDataManager::RemainUnlimitedLifeSecond(), unlimited + 1800, 2);
  const auto& thanks = dynamic_cast<PopupShopPurchaseOK&>(*PopupManager::Instance().GetCurrentPopup());
  // The first entry belongs to the pack itself and the second to the extra lives, given in
  // seconds.
  ASSERT_EQ(thanks.boxData.size(), 2u);
  EXPECT_EQ(thanks.boxData[1].item_id, static_cast<int>(ItemType::LifeUnlimitedSec));
  EXPECT_EQ(thanks.boxData[1].reward_count, 1800);
  // The tap waits until no loading is in progress, whether the loading object is gone or just
  // idle.
  driver.WaitUntil([] { return !Loading::Find() || !Loading::Find()->IsLoading(); }, 5);
  driver.Tap("Ok");
  driver.Wait(0.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), lives) << "the lives popup stays";
}

}  // namespace
