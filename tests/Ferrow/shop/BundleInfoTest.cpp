/*
 * Tests when the timed bundle offers open and close. Each test starts the game with a backend,
 * brings the player to a level, sets the clock, and then asks a bundle's info object whether its
 * popup, banner or shop entry is due. Purchase counts and timers live in the local user data, so
 * offers react to changes made there without being rebuilt. The checks sit close to the limits,
 * such as one second inside a window or one minute either side of a day.
 */
#include "Ferrow/shop/BundleInfoManager.h"

#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/MNTimer.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "support/platform/Driver.h"

namespace {

using Platform::DateTime;

void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

void Started(Driver& driver) {
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  });
}

/// Sets the wall clock to a local time in UTC's zone.
void SetNow(DateTime local) {
  // The zone is set first so that the time given next is read in it, which makes local time and
  // UTC the same.
  Platform::Clock::SetZone(Platform::TimeZone::Fixed({}));
  Platform::Clock::Set(local);
}

TEST(BundleOffers, EasterRunsFromTheSaturdayBeforeToTheEndOfTheSaturdayAfter) {
  EXPECT_EQ(EasterBundleInfo::CalculateEaster(2024), DateTime(2024, 3, 31));
  EXPECT_EQ(EasterBundleInfo::CalculateEaster(2025), DateTime(2025, 4, 20));
  Driver driver(StartWithBackend);
  Started(driver);
  const EasterBundleInfo& easter = *BundleInfoManager::Instance().GetBundleInfo<EasterBundleInfo>();
  struct Case {
    DateTime now;
    bool running;
  };
  // Both ends lie outside the window: midnight at the start of 19 April is still too early and one
  // second later is in, while midnight of 27 April is already too late.
  for (const Case& c : {Case{DateTime(2025, 4, 19), false}, Case{DateTime(2025, 4, 19, 0, 0, 1), true},
                        Case{DateTime(2025, 4, 26, 23, 59, 59), true}, Case{DateTime(2025, 4, 27), false}}) {
    SetNow(c.now);
    EXPECT_EQ(easter.IsEventRunning(), c.running) << c.now.ToString();
  }
  // The fifth purchase on this device ends the offer everywhere.
  SetNow(DateTime(2025, 4, 21, 12, 0, 0));
  for (int i = 1; i < 22; ++i) PlayerDataManager::LevelClear(i);
  // The first argument is the shop id and the second the purchase count. Four purchases leave the
  // offer open and the fifth closes it.
  LocalUserDataManager::UpdateShopPurchaseData(22, 4);
  EXPECT_TRUE(easter.NeedToShowBanner());
  EXPECT_TRUE(easter.NeedToShowShop());
  LocalUserDataManager::UpdateShopPurchaseData(22, 5);
  EXPECT_FALSE(easter.NeedToShowBanner());
  EXPECT_FALSE(easter.NeedToShowShop());
}

TEST(BundleOffers, TheWelcomeOfferOpensOnlyAtItsLevelAndTheWeekendOnlyInItsWindowCutAtMidnight) {
  Driver driver(StartWithBackend);
  Started(driver);
  BundleInfoManager& bundles = BundleInfoManager::Instance();
  const WelcomeBundleInfo& welcome = *bundles.GetBundleInfo<WelcomeBundleInfo>();
  for (int i = 1; i < 16; ++i) PlayerDataManager::LevelClear(i);
  // Clearing levels 1 to 15 puts the player on 16, where the popup is due. One more clear ends
  // that but leaves the banner.
  EXPECT_TRUE(welcome.NeedToShowBundlePopup());
  PlayerDataManager::LevelClear(16);
  EXPECT_FALSE(welcome.NeedToShowBundlePopup()) << "only at the level itself";
  EXPECT_TRUE(welcome.NeedToShowBanner());

  WeekendBundleInfo& weekend = *bundles.GetBundleInfo<WeekendBundleInfo>();
  PlayerDataManager::state->lobbyEnterCount = 2;
  SetNow(DateTime(2026, 12, 24, 22, 0, 0));  // a Thursday
  EXPECT_FALSE(weekend.IsInPeriod());
  SetNow(DateTime(2026, 12, 27, 22, 0, 0));  // a Sunday, weekday 7
  EXPECT_TRUE(weekend.IsInPeriod());
  EXPECT_TRUE(weekend.NeedToShowBundlePopup());
  weekend.ShowPopup({});
  // A timer runs from the second after it was set.
  driver.Wait(1.1f);
  // The popup stays away because showing it set a timer, although the weekend window is still
  // open.
  EXPECT_FALSE(weekend.NeedToShowBundlePopup());
  // Shown at 22:00, the day's popup may come again from midnight on, not 24 hours later.
  EXPECT_NEAR(LocalUserDataManager::GetRemainTimer(WeekendBundleInfo::kPopupTimer), 2 * 3600 - 1, 5);
}

TEST(BundleOffers, ASecondEpisodeClearDoesNotLengthenItsOffer) {
  Driver driver(StartWithBackend);
  Started(driver);
  EpisodeClearBundleInfo& offer = *BundleInfoManager::Instance().GetBundleInfo<EpisodeClearBundleInfo>();
  EXPECT_FALSE(offer.NeedToShowBanner());
  // A timer that was never started reads -1.
  EXPECT_EQ(offer.GetTimer(), -1);
  offer.ShowPopup({});
  driver.Wait(60);
  offer.ShowPopup({});
  driver.Wait(1.1f);
  EXPECT_TRUE(offer.NeedToShowBanner());
  // The offer lasts 180 minutes and the first minute is used up. Had the second call restarted it,
  // about 10800 s would remain instead of 10740, well outside the tolerance of 5.
  EXPECT_NEAR(offer.GetTimer(), 179 * 60, 5);
}

// A purchase of either hard-level bundle keeps both off the strip for a day of Pacific time.
TEST(BundleOffers, AHardLevelPurchaseBlocksBothHardLevelOffersForADay) {
  Driver driver(StartWithBackend);
  Started(driver);
  const HardLevelBundleInfo& hard = *BundleInfoManager::Instance().GetBundleInfo<HardLevelBundleInfo>();
  const SpecDataManager& spec = SpecDataManager::Instance();
  int day = 10;
  for (const InAppID bought : {InAppID::HardLevelBundle, InAppID::HardLevelBundle_VIP}) {
    SetNow(DateTime(2026, 6, day, 12, 0, 0));
    EXPECT_TRUE(hard.CheckPurchaseTime()) << EnumName(bought);
    LocalUserDataManager::IncreaseShopPurchaseCount(spec.GetShopData(bought)->id);
    SetNow(DateTime(2026, 6, day + 1, 11, 59, 0));
    EXPECT_FALSE(hard.CheckPurchaseTime()) << EnumName(bought);
    SetNow(DateTime(2026, 6, day + 1, 12, 1, 0));
    EXPECT_TRUE(hard.CheckPurchaseTime()) << EnumName(bought);
    // Three days on, the block from the first bundle has run out, so the second round starts with
    // the offer free again.
    day += 3;
  }
}

// Design data without the weekend's period rows: the offer is never due and its countdown reads as over.
TEST(BundleOffers, WithoutItsPeriodRowsTheWeekendOfferNeverShows) {
  Driver driver(StartWithBackend);
  Started(driver);
  SpecDataManager::Instance().specData.shop_period->clear();
  // A separate object is built after the rows are gone, so it cannot hold period data read
  // earlier.
  const WeekendBundleInfo weekend;
  PlayerDataManager::state->lobbyEnterCount = 2;
  for (int i = 1; i < 20; ++i) PlayerDataManager::LevelClear(i);
  // The level and the Saturday would otherwise suit the offer, which leaves the missing rows as
  // the reason for each refusal.
  SetNow(DateTime(2026, 12, 26, 12, 0, 0));  // a Saturday
  EXPECT_FALSE(weekend.NeedToShowBundlePopup());
  EXPECT_FALSE(weekend.NeedToShowBanner());
  EXPECT_FALSE(weekend.NeedToShowShop());
  // A negative countdown means the offer is over, so a missing period must not read as zero or as
  // time left.
  EXPECT_LT(MNTimer::ShopTimer(SpecDataManager::Instance().GetShopData(InAppID::WeekendBundle)->id), 0);
}

}  // namespace
