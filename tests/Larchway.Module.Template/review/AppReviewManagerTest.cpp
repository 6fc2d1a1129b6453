/*
 * Checks what a request for a review leads to: the platform's review sheet, the store's page, or
 * the sheet first and the page after it fails. The fixture replaces the store settings and the
 * browser, so that opened addresses and finished callbacks land in one list in the order they
 * happen. Comparing that whole list shows both where the player was sent and that the callback
 * came last, once.
 */
#include "Larchway.Module.Template/review/AppReviewManager.h"

#include <gmock/gmock.h>

#include "Larchway.Module.Template/review/Review_Amazon.h"
#include "Larchway.Module.Template/review/Review_IOS.h"
#include "Larchway.Module.Template/review/StorePage.h"
#include "Platform/core/Event.h"
#include "Platform/device/Browser.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Settings.h"
#include "Platform/ui/Image.h"
#include "support/platform/Driver.h"

namespace {

using testing::ElementsAre;

constexpr const char* kAndroidPage = "https://store.test/store/apps/details?id=com.example.game";

/// Notes the pages that are opened and the callbacks that are called, in one list.
struct AppReviewManagerTest : testing::Test {
  // The Android address has no slash at its end and the other two have one. The pages expected
  // below have a single slash after the host in both cases.
  AppReviewManagerTest() {
    Settings::Override("androidStoreUrl", "https://store.test");
    Settings::Override("amazonStoreUrl", "https://shop.test/");
    Settings::Override("appleStoreUrl", "https://apps.test/");
    Settings::Override("applicationId", "com.example.game");
    Settings::Override("appleStoreId", "123456789");
    Browser::SetStandIn([this](const std::string& address) {
      happened.push_back(address);
      return true;
    });
  }

  Action Callback() {
    return [this] { happened.push_back("callback"); };
  }

  std::vector<std::string> happened;
};

TEST_F(AppReviewManagerTest, BuildsEachStoresPageFromTheSettings) {
  EXPECT_EQ(StorePage::Address(Store::Android), kAndroidPage);
  EXPECT_EQ(StorePage::Address(Store::Amazon), "https://shop.test/gp/mas/dl/android?p=com.example.game");
  EXPECT_EQ(StorePage::Address(Store::Apple), "https://apps.test/app/id123456789");
  // An id cannot reach another part of the address.
  Settings::Override("applicationId", "a&b c");
  EXPECT_EQ(StorePage::Address(Store::Android), "https://store.test/store/apps/details?id=a%26b%20c");
}

TEST_F(AppReviewManagerTest, OpensTheStorePageInsteadWhenTheDeviceHasNoReviewService) {
  StoreReview::Simulate().hasService = false;
  AppReviewManager::GoToReview_API(Callback());
  EXPECT_THAT(happened, ElementsAre(kAndroidPage, "callback"));
}

TEST_F(AppReviewManagerTest, OffersTheSimulatedSheetAndFallsBackToThePageOnlyWhenItFails) {
  Driver driver([] {});
  // Cancelling counts as an answer, just as success does: the callback runs and no page opens. A
  // failure opens the page first and calls back afterwards.
  for (const auto& [button, expected] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"Succeed", {"callback"}}, {"Cancel", {"callback"}}, {"Fail", {kAndroidPage, "callback"}}}) {
    happened.clear();
    AppReviewManager::GoToReview_API(Callback());
    driver.Step();
    // The sheet is up but unanswered, so the callback must still be waiting.
    EXPECT_TRUE(happened.empty());
    EXPECT_EQ(driver.Find("Pictogram")->Get<Image>()->GetSprite().Id(), "ui/star") << "a rating sheet shows a star";
    driver.Tap(button);
    driver.Step();
    EXPECT_EQ(happened, expected) << button;
    EXPECT_FALSE(driver.Find("SimulatedDialog")) << button;
  }
}

TEST_F(AppReviewManagerTest, OpensOnlyThePageWithoutACallbackAndTheAndroidPageWithoutAStore) {
  AppReviewManager::GoToReview_URL();
  AppReviewManager::GoToTempReview(Callback());
  // With no store chosen, both calls fall back to the Android page. The six entries are one page
  // from the first call, a page and a callback from the second, the same pair from the third, and
  // a page from the last.
  AppReviewManager::Review() = nullptr;
  AppReviewManager::GoToReview_API(Callback());
  AppReviewManager::GoToReview_URL();
  EXPECT_THAT(happened, ElementsAre(kAndroidPage, kAndroidPage, "callback", kAndroidPage, "callback", kAndroidPage));
}

TEST_F(AppReviewManagerTest, OtherStoresOnlyOpenTheirPages) {
  SimulatedStoreReview& store = StoreReview::Simulate();
  Review_Amazon().GoToReview_API(Callback());
  // An empty callback is allowed, so this call adds an address and nothing after it.
  Review_IOS().GoToReview_API({});
  EXPECT_THAT(happened, ElementsAre("https://shop.test/gp/mas/dl/android?p=com.example.game", "callback",
                                    "https://apps.test/app/id123456789"));
  EXPECT_EQ(store.requestCount, 0);
}

}  // namespace
