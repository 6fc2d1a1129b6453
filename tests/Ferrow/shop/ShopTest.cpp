#include "Ferrow/shop/PopupShop.h"

#include <gmock/gmock.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/shop/BottomPack.h"
#include "Ferrow/shop/BundleInfoManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/ItemShopSlot.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Ferrow/shop/ShopScroll.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Node.h"
#include "Platform/services/InAppStore.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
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

/// A player past the lobby's first tutorial in a quiet lobby, with the store ready, at that level.
void ReachLobby(Driver& driver, int level = 4) {
  const auto quiet = [] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  };
  driver.WaitUntil(quiet);
  for (int cleared = 1; cleared < level; ++cleared) PlayerDataManager::LevelClear(cleared);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  driver.WaitUntil(quiet);
  driver.WaitUntil([] { return UIManagerLobby::Find() && Platform::EventSystem::IsEnabled(); }, 20);
  driver.WaitUntil([] { return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized; });
}

/// The popups open, bottom first, for a failure message.
std::string OpenNames() {
  std::string names;
  for (const auto& open : PopupManager::Instance().OpenedPopups())
    if (const Popup* popup = open.Get()) names += std::string(EnumName(popup->type)) + " ";
  return names;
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

/// The shop opened over the lobby with the welcome offer and the weekend's, which runs every day here, in its carousel;
/// null when the carousel holds anything else.
ShopScroll* CarouselOfTwo(Driver& driver) {
  BundleInfoManager::Instance().GetBundleInfo<WeekendBundleInfo>()->specPeriods = {
      {.id = 1, .shop_id = 18, .start_weekday = 1, .end_weekday = 7}};
  PopupShop& shop = *PopupShop::Open(0);
  driver.Wait(1);
  EXPECT_THAT(Banners(shop), ElementsAre(14, 18));
  return Banners(shop) == std::vector<int>{14, 18} ? shop.scroll.Get() : nullptr;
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
  // A Wednesday: the weekend offer runs from Friday to Sunday, and would stand beside the welcome offer.
  Platform::Clock::SetZone(Platform::TimeZone::Fixed({}));
  Platform::Clock::Set(DateTime(2027, 1, 6, 12, 0, 0));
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

// A pass sold while a season's end waits for its payout would be taken away again by that season's close.
TEST(Shop, TheVipPassIsOnSaleFromItsLevelButNotWhileASeasonsEndIsPending) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  PlayerDataManager::state->userData->gid = OptionDataManager::SeasonPassStartLevel() + 1;
  PopupShop& shop = *PopupShop::Open(0);
  driver.Wait(1);
  shop.Init(false, 0);
  EXPECT_THAT(ShownRows(shop), testing::Contains(12));
  const auto pass =
      std::ranges::find_if(shop.itemList, [](const Ref<ItemShopSlot>& slot) { return slot && slot->idx == 12; });
  ASSERT_NE(pass, shop.itemList.end());
  EXPECT_TRUE((*pass)->txtBundleName->GetNode().IsActiveInHierarchy()) << "the pass's own look shows its name";
  EXPECT_FALSE((*pass)->txtBundleName->Text().empty());
  PlayerDataManager::state->isResetSeasonPass = true;
  shop.Init(false, 0);
  EXPECT_THAT(ShownRows(shop), testing::Not(testing::Contains(12)));
  PlayerDataManager::state->isResetSeasonPass = false;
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

// In the lobby, coins bought for a pre-booster from its offer over the start popup, and a strip bought under the lives
// popup, bring the player back to the popup the purchase began in, which carries on from there.
// The start popup of a hard level shows the hard-level bundle, and its close reports that offer: the strip's product by
// its store key and the strip's picture.
TEST(Shop, TheLobbysStartPopupReportsTheOfferStripThatItShows) {
  Driver driver(StartWithBackend);
  ReachLobby(driver, 20);  // a hard level
  std::vector<std::pair<std::string, AppEventCustomParams>> sent;
  AppEventManager::OnReport().Subscribe(
      [&](const std::string& name, const AppEventCustomParams& params) { sent.emplace_back(name, params); });

  PopupManager& popups = PopupManager::Instance();
  // The entry chain of a player this far on opens the day's event first.
  for (int closes = 0; closes < 10 && popups.IsOpendedPopup(); ++closes) {
    popups.GetCurrentPopup()->OnPopupClose();
    driver.Wait(1);
  }
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
  UIManagerLobby::Find()->OnClickGameStart();  // as the play button does
  driver.WaitUntil([&] { return popups.GetCurrentPopupType() == E_Popup::PopupGameStart; }, 5);
  driver.Wait(0.5f);
  Popup& start = *popups.GetCurrentPopup();
  const BottomPack* strip = nullptr;
  for (BottomPack* pack : start.GetNode().GetAllInChildren<BottomPack>())
    if (pack->GetNode().IsActiveInHierarchy()) strip = pack;
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->InAppId, InAppID::HardLevelBundle);
  EXPECT_EQ(start.appEventPopupType, PopupTypeForIAPAppEvent::HasInAppPurchase);
  EXPECT_EQ(start.productId, "brace_yourself");
  EXPECT_EQ(start.imageNameHash, strip->imageNameHash);

  sent.clear();
  start.OnPopupClose();
  driver.Wait(0.5f);
  const auto closed = std::ranges::find_if(sent, [](const auto& event) { return event.first == "IAP_POPUP_OPEN"; });
  ASSERT_NE(closed, sent.end());
  const auto text = [&](const std::string& key) {
    const auto* value = closed->second.Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "<none>";
  };
  EXPECT_EQ(text("type"), "purchase_pop");
  EXPECT_EQ(text("id"), "popReady");
  EXPECT_EQ(text("image_name"), strip->imageNameHash);
}

TEST(Shop, APurchaseMadeOverTheLobbysStartOrLivesPopupLeavesThatPopupOpen) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  PopupManager& popups = PopupManager::Instance();
  Store().answer = Platform::ServiceOutcome::Succeeded;
  PlayerDataManager::SetCoin(0);
  driver.Tap("Play");
  driver.WaitUntil([&] { return popups.GetCurrentPopupType() == E_Popup::PopupGameStart; }, 5);
  driver.Wait(0.5f);
  Popup* start = popups.GetCurrentPopup();
  int boosters = 0;
  auto* offer = popups.Open<PopupIngamePurchaseBooster>(E_Popup::PopupIngamePurchaseBooster);
  ASSERT_NE(offer, nullptr);
  offer->InitPopup(ItemType::PreBoosterRainbow, 1, 50, [&] { ++boosters; });
  driver.Wait(0.5f);
  driver.Tap("Purchase");
  driver.WaitUntil([&] { return popups.GetCurrentPopupType() == E_Popup::PopupShop; }, 5);
  driver.Wait(1);
  driver.Tap("Buy6");
  driver.WaitUntil([&] { return popups.GetCurrentPopupType() == E_Popup::PopupShopPurchaseOK; }, 10);
  WaitForTheLoadingToGo(driver);
  driver.Tap("Ok");
  driver.Wait(1);
  ASSERT_EQ(popups.GetCurrentPopup(), offer) << OpenNames();
  ASSERT_EQ(popups.OpenedPopups().size(), 2u);
  EXPECT_EQ(popups.OpenedPopups().front().Get(), start);
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
  ASSERT_GE(PlayerDataManager::Coin(), 50);
  driver.Tap("Purchase");
  driver.Wait(0.5f);
  EXPECT_EQ(boosters, 1) << "the pre-booster is bought with the coins";
  EXPECT_EQ(popups.GetCurrentPopup(), start);
  start->OnPopupClose();
  driver.Wait(0.5f);

  SpecDataManager& spec = SpecDataManager::Instance();
  spec.cachedMoreLivesPopupCandidateBundleList = {};
  for (SpecShopPromotion& row : *spec.specData.shop_promotion)
    if (row.pu_tier == 0) row.morelives_candidate = row.shop_id == 7 ? 10 : 0;
  PopupMoreLives* lives = PopupMoreLives::Open();
  ASSERT_NE(lives, nullptr);
  driver.Wait(1);
  driver.Tap("StripBuy");
  driver.WaitUntil([&] { return popups.GetCurrentPopupType() == E_Popup::PopupShopPurchaseOK; }, 10);
  WaitForTheLoadingToGo(driver);
  driver.Tap("Ok");
  driver.Wait(1);
  EXPECT_EQ(popups.GetCurrentPopup(), lives) << OpenNames();
}

// Two offers on the banner: it turns by itself every five seconds unless a finger is down; a flick goes one banner on
// or back but never past an end; a slow drag settles on the banner nearest to where it stopped.
TEST(Shop, TheCarouselTurnsByItselfFollowsFlicksWithinItsEndsAndSettlesASlowDragOnTheNearest) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  ShopScroll* turning = CarouselOfTwo(driver);
  ASSERT_TRUE(turning);
  ShopScroll& carousel = *turning;
  EXPECT_EQ(carousel.targetIndex, 0);
  driver.Wait(3);
  EXPECT_EQ(carousel.targetIndex, 0);
  driver.WaitUntil([&] { return carousel.targetIndex == 1; }, 2);
  driver.Wait(1);
  EXPECT_NEAR(carousel.ScrollValue(), 1, 0.02f);

  const Vec2 centre = driver.PointOf("ShopScroll/Viewport");
  const float width = driver.Find("ShopScroll/Viewport")->Get<RectTransform>()->ScreenRect().width;
  struct Case {
    const char* gesture;
    float travel;  // of the finger, in banner widths; right is positive
    int frames;
    int target;
  };
  for (const Case& test :
       {Case{"flick back from the last", 0.3f, 8, 0}, Case{"flick back from the first", 0.3f, 8, 0},
        Case{"flick on from the first", -0.3f, 8, 1}, Case{"flick on from the last", -0.3f, 8, 1},
        Case{"slow drag a little way", 0.3f, 40, 1}, Case{"slow drag most of the way", 0.7f, 40, 0}}) {
    driver.Drag(centre, centre + Vec2(test.travel * width, 0), test.frames);
    EXPECT_GT(carousel.autoScrollTimer, carousel.autoScrollDuration - 0.5f) << "a drag restarts the wait";
    driver.Wait(1);
    EXPECT_EQ(carousel.targetIndex, test.target) << test.gesture;
    EXPECT_NEAR(carousel.ScrollValue(), static_cast<float>(test.target), 0.02f) << test.gesture;
  }
}

// A design row that sets no time between turns would spin the banners every frame.
TEST(Shop, ACarouselPeriodOfNothingTurnsAtTheUsualPeriod) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  SpecDataManager::Find()->dictOption["ShopAutoScrollDuration"].option_value = SpecText("0");
  ShopScroll* turning = CarouselOfTwo(driver);
  ASSERT_TRUE(turning);
  ShopScroll& carousel = *turning;
  EXPECT_FLOAT_EQ(carousel.autoScrollDuration, 5);
  driver.Wait(3);
  EXPECT_EQ(carousel.targetIndex, 0);
  driver.WaitUntil([&] { return carousel.targetIndex == 1; }, 2);
}

// The store answers in a later frame, by which time the slot that sold the bundle may be gone.
TEST(Shop, ABundleWhoseSlotWentBeforeTheStoreAnsweredIsGrantedAllTheSame) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  PopupShop& shop = *PopupShop::Open(0);
  driver.Wait(1);
  Ref<ItemShopSlot> slot;
  for (const Ref<ItemShopSlot>& each : shop.itemList)
    if (each && each->idx == 13) slot = each;
  ASSERT_TRUE(slot);
  const std::vector<SpecReward> rewards =
      SpecDataManager::Instance().GetRewardDataList(SpecDataManager::Instance().GetShopData(13)->reward_group_id);
  ASSERT_EQ(rewards.size(), 3u);
  const auto held = [](const SpecReward& reward) {
    const auto type = static_cast<ItemType>(reward.item_id);
    return type == ItemType::Coin ? PlayerDataManager::Coin() : PlayerDataManager::GetItemCount(type);
  };
  std::vector<std::int64_t> before;
  for (const SpecReward& reward : rewards) before.push_back(held(reward));

  bool booked = false;
  IAPManager::OnPurchaseSuccess().Subscribe([&](InAppID, IAPManager::Pairs) { booked = true; });
  Store().answer = Platform::ServiceOutcome::Succeeded;
  slot->OnClickItem();
  slot->GetNode().Destroy();
  driver.WaitUntil([&] { return booked; }, 10);
  EXPECT_FALSE(slot);
  for (std::size_t i = 0; i < rewards.size(); ++i)
    EXPECT_EQ(held(rewards[i]), before[i] + rewards[i].reward_count) << rewards[i].item_id;
}

// A row whose product the store does not know shows its list price and fails to buy; a bundle with more rewards than
// its slot and its popup have lines grants every one; a promoted row without a slot is passed over.
TEST(Shop, RowsThatTheScreensCannotShowWholeNeitherCrashNorShortThePlayer) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  SpecDataManager& spec = SpecDataManager::Instance();
  for (SpecShop& row : *spec.specData.shop)
    if (row.id == 6) row.item_bundle = "retired_coin_pack";
  constexpr ItemType kSurplus[] = {ItemType::BoosterHBomb,         ItemType::BoosterVBomb,
                                   ItemType::BoosterShuffle,       ItemType::PreBoosterHBomb,
                                   ItemType::PreBoosterSimpleBomb, ItemType::PreBoosterRainbow};
  for (const int shopId : {13, 14})
    for (const ItemType item : kSurplus)
      spec.specData.reward->push_back({.group_id = spec.GetShopData(shopId)->reward_group_id,
                                       .item_id = static_cast<int>(item),
                                       .reward_count = 1});
  // The don't-give-up bundle has no slot in the shop.
  spec.specData.shop_promotion->push_back({.pu_tier = 0, .shop_id = 15, .priority = 1, .fold_priority = 11});

  PopupShop& shop = *PopupShop::Open(0);
  driver.Wait(1);
  EXPECT_THAT(ShownRows(shop), ElementsAre(6, 7, 13));
  for (const Ref<ItemShopSlot>& slot : shop.itemList)
    if (slot && slot->idx == 6) EXPECT_EQ(slot->txtPrice->Text(), "US$ 0.99");
  const int coins = PlayerDataManager::Coin();
  Store().answer = Platform::ServiceOutcome::Succeeded;
  driver.Tap("Buy6");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseFail; }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  WaitForTheLoadingToGo(driver);
  driver.Tap("Ok");
  driver.Wait(0.5f);

  const auto counts = [&] {
    std::vector<std::int64_t> held;
    for (const ItemType item : kSurplus) held.push_back(PlayerDataManager::GetItemCount(item));
    return held;
  };
  // What the whole reward group of a row adds to those items.
  const auto plusGroup = [&](std::vector<std::int64_t> held, int shopId) {
    for (const SpecReward& reward : spec.GetRewardDataList(spec.GetShopData(shopId)->reward_group_id))
      for (std::size_t i = 0; i < std::size(kSurplus); ++i)
        if (reward.item_id == static_cast<int>(kSurplus[i])) held[i] += reward.reward_count;
    return held;
  };
  std::vector<std::int64_t> before = counts();
  driver.Tap("Buy13");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseOK; }, 10);
  EXPECT_EQ(counts(), plusGroup(before, 13)) << "the slot";
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 1000);
  WaitForTheLoadingToGo(driver);
  PopupManager::Instance().DeleteAllPopup();
  driver.Wait(0.5f);

  before = counts();
  BundleInfoManager::Instance().GetBundleInfo<WelcomeBundleInfo>()->ShowPopup({});
  driver.Wait(1);
  driver.Tap("Buy");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseOK; }, 10);
  EXPECT_EQ(counts(), plusGroup(before, 14)) << "the offer popup";
}

// No shipped slot sells reward boxes; one that did draws them before the payment and grants exactly what it drew.
TEST(Shop, ARewardBoxSlotDrawsItsBoxesBeforeThePaymentAndGrantsWhatItDrew) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  for (SpecShop& row : *SpecDataManager::Instance().specData.shop)
    if (row.id == 13) row.gatcha_group_id_list = "1,2";
  PopupShop& shop = *PopupShop::Open(0);
  driver.Wait(1);
  ItemShopSlot* boxes = nullptr;
  for (const Ref<ItemShopSlot>& slot : shop.itemList)
    if (slot && slot->idx == 13) boxes = slot.Get();
  ASSERT_NE(boxes, nullptr);
  boxes->isGacha = true;
  const int coins = PlayerDataManager::Coin();
  const std::int64_t hammers = PlayerDataManager::GetItemCount(ItemType::BoosterHammer);
  Store().answer = Platform::ServiceOutcome::Succeeded;
  driver.Tap("Buy13");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseOK; }, 10);
  auto& thanks = dynamic_cast<PopupShopPurchaseOK&>(*PopupManager::Instance().GetCurrentPopup());
  EXPECT_TRUE(thanks.isGacha);
  ASSERT_EQ(thanks.pinataData.size(), 2u) << "one box for each group";
  ASSERT_FALSE(thanks.boxData.empty());
  int drawnCoins = 0;
  std::int64_t drawnHammers = 0;
  for (const SpecReward& reward : thanks.boxData) {
    EXPECT_NE(reward.item_id, static_cast<int>(ItemType::None));
    if (reward.item_id == static_cast<int>(ItemType::Coin)) drawnCoins += reward.reward_count;
    if (reward.item_id == static_cast<int>(ItemType::BoosterHammer)) drawnHammers += reward.reward_count;
  }
  EXPECT_EQ(PlayerDataManager::Coin(), coins + drawnCoins);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), hammers + drawnHammers);
}

}  // namespace
