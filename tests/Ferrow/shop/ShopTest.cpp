#include "Ferrow/shop/PopupShop.h"

#include <gmock/gmock.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/ItemShopSlot.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Ferrow/shop/ShopScroll.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"
#include "Platform/services/InAppStore.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "support/platform/Driver.h"

namespace {

using testing::ElementsAre;

void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

Platform::SimulatedInAppStore& Store() {
  return static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service());
}

/// A player past the lobby's first tutorial in a quiet lobby, with the store ready.
void ReachLobby(Driver& driver) {
  const auto quiet = [] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  };
  driver.WaitUntil(quiet);
  for (const int level : {1, 2, 3}) PlayerDataManager::LevelClear(level);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  driver.WaitUntil(quiet);
  driver.WaitUntil([] { return UIManagerLobby::Find() && Platform::EventSystem::IsEnabled(); }, 20);
  driver.WaitUntil([] { return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized; });
}

/// The shop rows whose slots show, in the order they stand.
std::vector<int> ShownRows(const PopupShop& shop) {
  std::vector<int> rows;
  for (const Ref<ItemShopSlot>& slot : shop.itemList)
    if (slot && slot->GetNode().IsActiveSelf()) rows.push_back(slot->idx);
  return rows;
}

std::vector<int> Banners(const PopupShop& shop) {
  std::vector<int> rows;
  if (!shop.scroll || !shop.scroll->GetNode().IsActiveSelf()) return rows;
  for (const Ref<Node>& panel : shop.scroll->panelList)
    if (panel) rows.push_back(panel->Get<ItemShopSlot>()->idx);
  return rows;
}

void WaitForTheLoadingToGo(Driver& driver) {
  driver.WaitUntil([] { return !Loading::Find() || !Loading::Find()->IsLoading(); }, 5);
}

bool ToastShows(const Driver& driver, std::string_view term) {
  const Node* toast = driver.Find("UISimpleAlert");
  const Label* text = toast ? toast->GetInChildren<Label>() : nullptr;
  return text && text->Text() == Localization::Get(term);
}

// The shipped promotion table of a new player (tier 0): the folded view has the welcome offer as its one banner, the
// two smallest coin packs and the breakthrough bundle; the full view lists every row that may be sold now, the timed
// offers only while they run.
TEST(Shop, TheFoldedAndTheFullViewFollowThePromotionOrderAndTheOfferRules) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  PopupShop& shop = *PopupShop::Open(0);
  driver.Wait(1);
  EXPECT_THAT(Banners(shop), ElementsAre(14));
  EXPECT_THAT(ShownRows(shop), ElementsAre(6, 7, 13));
  EXPECT_TRUE(shop.IsFolded());

  driver.Tap("More");
  driver.Wait(1);
  EXPECT_FALSE(shop.IsFolded());
  EXPECT_THAT(Banners(shop), ElementsAre());
  EXPECT_THAT(ShownRows(shop), ElementsAre(14, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));

  // Sold out on this device: the welcome offer leaves both views and its banner, whose bundle place goes to a slot.
  LocalUserDataManager::UpdateShopPurchaseData(14, 1);
  shop.Init(true, 0);
  EXPECT_THAT(Banners(shop), ElementsAre());
  EXPECT_THAT(ShownRows(shop), ElementsAre(6, 7, 13, 1));
  shop.Init(false, 0);
  EXPECT_THAT(ShownRows(shop), ElementsAre(13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));

  // Group A of a running shop test: one coin pack, and never the breakthrough bundle.
  ABTest::SetData("SHOP_TEST", "a");
  SpecDataManager::Instance().dictOption["ABTEST_ON"].option_value = "1";
  shop.Init(true, 0);
  EXPECT_THAT(ShownRows(shop), ElementsAre(6, 1, 2));
}

// On the lobby's page: the sheet, the thanks, the coins flying home; a cancel says it failed; offline says so at once.
TEST(Shop, APackBoughtOnTheLobbyPageIsGrantedAndACancelOrNoNetworkGrantsNothing) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  driver.Tap("TabShop");
  driver.Wait(1.5f);
  const int coins = PlayerDataManager::Coin();
  std::vector<IAPManager::Pairs> bought;
  IAPManager::OnPurchaseSuccess().Subscribe([&](InAppID, IAPManager::Pairs pairs) { bought.push_back(pairs); });

  Store().answer = Platform::ServiceOutcome::Succeeded;
  driver.Tap("Buy14");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseOK; }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 2500);
  EXPECT_GT(PlayerDataManager::RemainUnlimitedLifeSecond(), 3500) << "with the bundle's hour of unlimited lives";
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_THAT(bought[0], testing::Contains(std::pair<std::string, std::string>("at", "lobby_shop")));
  EXPECT_THAT(bought[0], testing::Contains(std::pair<std::string, std::string>("more_offer", "1")));
  WaitForTheLoadingToGo(driver);
  driver.Tap("Ok");
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled() && !PopupManager::Instance().IsOpendedPopup(); }, 10);
  EXPECT_EQ(UIManagerLobby::Find()->mnScroll->CurrentTabIndex(), ScrollManager::kHomeTab);

  driver.Tap("TabShop");
  driver.Wait(1.5f);
  Store().answer = Platform::ServiceOutcome::Cancelled;
  EXPECT_FALSE(driver.Find("Buy14")) << "sold out";
  driver.Tap("Buy13");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseFail; }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 2500);
  WaitForTheLoadingToGo(driver);
  WaitForTheLoadingToGo(driver);
  driver.Tap("Ok");
  driver.Wait(0.5f);

  driver.SetOnline(false);
  driver.Wait(1);
  driver.Tap("Buy13");
  driver.WaitUntil([&] { return ToastShows(driver, "Message_NoInternet_Default"); }, 5);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  EXPECT_EQ(bought.size(), 1u);
}

}  // namespace
