#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/CollectingEventButtons.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/shop/BundleInfoManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/scene/Node.h"
#include "Platform/services/InAppStore.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "support/platform/Driver.h"

namespace {

using Platform::DateTime;

void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

Platform::SimulatedInAppStore& Store() {
  return static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service());
}

bool Showing(E_Popup kind) { return PopupManager::Instance().GetCurrentPopupType() == kind; }

std::string OnTop() { return std::string(EnumName(PopupManager::Instance().GetCurrentPopupType())); }

/// A player who has cleared every level below `level`, back in the lobby after a restart with the store ready. The
/// lobby's entry chain has started; whatever it opens is still open.
void EnterLobbyAt(Driver& driver, int level) {
  const auto quiet = [] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  };
  driver.WaitUntil(quiet);
  for (int cleared = 1; cleared < level; ++cleared) PlayerDataManager::LevelClear(cleared);
  // The team page's tutorial from level 21 would cover the home page.
  Platform::Preferences::SetInt("InitGuildDialog", 1);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  driver.WaitUntil(quiet);
  driver.WaitUntil([] { return UIManagerLobby::Find() && Platform::EventSystem::IsEnabled(); }, 20);
  driver.WaitUntil([] { return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized; });
  // A new day's calendars come first and the store's rating prompt may follow them: each is answered, and the chain
  // goes on.
  for (int second = 0; second < 6; ++second) {
    driver.Wait(1);
    if (driver.Find("SimulatedDialog/Dialog/Panel/Content/Row/Cancel")) {
      driver.Tap("SimulatedDialog/Dialog/Panel/Content/Row/Cancel");
      second = 0;
    } else if (Showing(E_Popup::PopupDailyEvent) || Showing(E_Popup::PopupDailyEvent_2023Spring)) {
      driver.Tap("Dialog/Panel/Content/Receive");
      driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
      second = 0;
    }
  }
}

/// Buys the offer popup on top through the simulated sheet and waits for the thanks.
void BuyTheOfferOnTop(Driver& driver) {
  Store().answer = Platform::ServiceOutcome::Succeeded;
  driver.Wait(1);
  driver.Tap("Buy");
  driver.WaitUntil([] { return Showing(E_Popup::PopupShopPurchaseOK); }, 10);
  driver.WaitUntil([] { return !Loading::Find() || !Loading::Find()->IsLoading(); }, 5);
}

std::string BannerTimer(const Driver& driver, std::string_view banner) {
  Node* shown = driver.Find(banner);
  const Node* timer = shown ? shown->FindDescendant("Timer") : nullptr;
  const Label* text = timer ? timer->GetInChildren<Label>() : nullptr;
  return text ? std::string(text->Text()) : "";
}

// The entry chain waits on the welcome offer it opened. Bought, the offer closes and the thanks opens; the chain goes
// on only once the thanks has closed and its rewards have landed, so the win streak's introduction that follows is
// seen, not opened under the thanks and cleared away with it.
TEST(LobbyOffers, BuyingTheWelcomeOfferOfTheEntryChainLetsTheChainGoOnAfterTheThanks) {
  Driver driver(StartWithBackend);
  EnterLobbyAt(driver, 16);
  for (int second = 0; second < 10 && !Showing(E_Popup::IAP_WarmWelcomeBundle); ++second) driver.Wait(1);
  ASSERT_TRUE(Showing(E_Popup::IAP_WarmWelcomeBundle)) << OnTop();
  int chainEnds = 0;
  UIManagerLobby::Find()->onEntryChainEnd.Subscribe([&chainEnds] { ++chainEnds; });
  // The win streak is open to this player, so its introduction is the chain's next popup after the offer.
  PlayerDataManager::state->IsOpenWinning = true;
  SpecDataManager::Instance().dictOption["WINSTREAK_START_LEVEL"].option_value = "16";

  BuyTheOfferOnTop(driver);
  EXPECT_EQ(chainEnds, 0) << "the chain waits for the thanks";
  driver.Tap("Ok");
  driver.WaitUntil([] { return Showing(E_Popup::PopupWinningStart); }, 10);
  EXPECT_EQ(chainEnds, 1);
}

// One banner slot on the home page: the first due offer of welcome, weekend, episode clear and Easter shows, with its
// countdown; a purchase that ends an offer moves the slot on at once, and with nothing due the slot goes.
TEST(LobbyOffers, TheBannerSlotShowsTheFirstDueOfferAndMovesOnWhenAPurchaseEndsIt) {
  // A Saturday inside the Easter week of 2027, so the weekend and Easter offers both run.
  Platform::Clock::SetZone(Platform::TimeZone::Fixed({}));
  Platform::Clock::Set(DateTime(2027, 3, 27, 12, 0, 0));
  Driver driver(StartWithBackend);
  EnterLobbyAt(driver, 23);
  ASSERT_FALSE(PopupManager::Instance().IsOpendedPopup()) << OnTop();
  EXPECT_TRUE(driver.Find("BundleBanners/WelcomeBanner"));
  EXPECT_FALSE(driver.Find("BundleBanners/WeekendBanner")) << "one banner at a time";
  EXPECT_FALSE(driver.Find("BundleBanners/EasterBanner"));

  driver.Tap("WelcomeBanner/Button");
  driver.WaitUntil([] { return Showing(E_Popup::IAP_WarmWelcomeBundle); }, 5);
  BuyTheOfferOnTop(driver);
  EXPECT_FALSE(driver.Find("BundleBanners/WelcomeBanner"));
  ASSERT_TRUE(driver.Find("BundleBanners/WeekendBanner")) << "the weekend offer takes the slot at once";
  driver.Tap("Ok");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled(); }, 10);
  const std::string weekendLeft = BannerTimer(driver, "WeekendBanner");
  EXPECT_FALSE(weekendLeft.empty());
  EXPECT_NE(weekendLeft, "00:00:00");

  // Outside the weekend, after four Easter purchases on this device: the Easter banner, until the fifth.
  BundleInfoManager::Instance().GetBundleInfo<WeekendBundleInfo>()->specPeriods.clear();
  LocalUserDataManager::UpdateShopPurchaseData(22, 4);
  UIManagerLobby::Find()->InitBundleBanner();
  driver.Step();
  ASSERT_TRUE(driver.Find("BundleBanners/EasterBanner"));
  EXPECT_FALSE(BannerTimer(driver, "EasterBanner").empty());
  {
    // With its countdown the banner stays clear of the button under the slot down the right edge.
    const Rect banner = driver.Find("EasterBanner/Button")->Get<RectTransform>()->ScreenRect();
    const Rect cookie = UIManagerLobby::Find()->iconPumblesCookieButton->GetNode().Get<RectTransform>()->ScreenRect();
    const bool overlap = banner.x < cookie.x + cookie.width && cookie.x < banner.x + banner.width &&
                         banner.y < cookie.y + cookie.height && cookie.y < banner.y + banner.height;
    EXPECT_FALSE(overlap) << "banner " << banner.y << "+" << banner.height << ", button " << cookie.y << "+"
                          << cookie.height;
  }
  EXPECT_NE(BannerTimer(driver, "EasterBanner"), "00:00:00");
  driver.Tap("EasterBanner/Button");
  driver.WaitUntil([] { return Showing(E_Popup::IAP_EasterEggBundle); }, 5);
  BuyTheOfferOnTop(driver);
  EXPECT_FALSE(driver.Find("BundleBanners/EasterBanner"));
  EXPECT_FALSE(driver.Find("BundleBanners")) << "nothing is due: the slot itself goes";
}

}  // namespace
