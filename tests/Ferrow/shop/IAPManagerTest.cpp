#include "Ferrow/shop/IAPManager.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "Backend/InProcess.h"
#include "Ferrow/data/net/AccountPackets.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/UserData.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/shop/OfferPurchase.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Json.h"
#include "Platform/services/InAppStore.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/PreferenceStore.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Driver.h"

namespace {

using Platform::StorePurchase;
using Platform::StorePurchaseFailure;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// Seconds of the game's clock to wait for the server: its answers take real time, which a busy machine stretches
/// well past the game's frames.
constexpr float kServerAnswer = 600;

void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

IAPManager& ReadyStore(Driver& driver) {
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized && PlayerDataManager::state->isLoginSuccess &&
           scenes && !scenes->IsSwitching();
  });
  return *IAPManager::Find();
}

Platform::SimulatedInAppStore& Store() {
  return static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service());
}

/// What the save on the disk holds, as the next start reads it.
int StoredCoins() {
  const std::string saved = Platform::Preferences::GetString("UserData");
  return UserData::FromJson(saved).coin;
}

TEST(Store, APurchaseIsGrantedSavedConfirmedAndReportedAndTheServerRaisesTheTier) {
  Driver driver(StartWithBackend);
  IAPManager& iap = ReadyStore(driver);
  // The store's prices outlast it, for a start without the store.
  EXPECT_EQ(iap.GetSavedPrice(InAppID::Coin_3), "4.99 USD");
  EXPECT_EQ(iap.GetProductPrice(InAppID::Coin_3), "$4.99");

  Store().answer = Platform::ServiceOutcome::Succeeded;
  const int coins = PlayerDataManager::Coin();
  std::vector<IAPManager::Pairs> raised;
  IAPManager::OnPurchaseSuccess().Subscribe([&](InAppID id, IAPManager::Pairs pairs) {
    if (id == InAppID::Coin_3) raised.push_back(std::move(pairs));
  });
  int successes = 0;
  ASSERT_TRUE(iap.BuyProduct(
      InAppID::Coin_3, 4.99f, {{"at", "test"}},
      [&](const StorePurchase&) {
        ++successes;
        PlayerDataManager::GetSaveItem(ItemType::Coin, 3000, EarnedBy::PurchaseByPackage, "PurchaseByPackage",
                                       "PurchaseByPackage");
      },
      [](StorePurchaseFailure reason) { ADD_FAILURE() << "failed: " << EnumName(reason); }));
  driver.WaitUntil([] { return PlayerDataManager::state->user_pu_tier == 2; }, kServerAnswer);

  EXPECT_EQ(successes, 1);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 3000);
  EXPECT_EQ(StoredCoins(), coins + 3000);
  EXPECT_THAT(Platform::SimulatedInAppStore::PendingPurchases(), IsEmpty()) << "confirmed once kept";
  const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(InAppID::Coin_3);
  ASSERT_TRUE(row);
  EXPECT_EQ(LocalUserDataManager::GetShopPurchaseData(row->id)->purchaseCount, 1);
  EXPECT_EQ(LocalUserDataManager::GetLastPurchaseShopId(), row->id);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_THAT(raised[0], ElementsAre(Pair("at", "test"), Pair("route", testing::_)));
}

/// What a start after a kill at this moment would read: the records on the disk, not those in memory.
struct OnDisk {
  OnDisk() {
    Platform::PreferenceStore::Values values =
        Platform::PreferenceStore(Platform::DataFolder::File("preferences.db")).Load();
    const auto text = [&](std::string_view key) {
      const auto found = values.find(key);
      const std::string* value = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
      return value ? *value : std::string();
    };
    if (const std::string saved = text("UserData"); !saved.empty()) save = UserData::FromJson(saved);
    if (const std::string kept = text(LocalUserDataManager::kPreferenceKey); !kept.empty())
      device = LocalUserData::FromJson(kept);
    granted = text(IAPManager::kGrantedKey);
  }
  std::int64_t Items(ItemType type) const {
    for (const auto& row : save.user_item_list)
      if (row->item_id == static_cast<int>(type)) return row->item_value;
    return 0;
  }
  int Purchases(int shopId) const {
    for (const LocalPurchaseData& row : device.localPurchaseList)
      if (row.shopId == shopId) return row.purchaseCount;
    return 0;
  }
  UserData save;
  LocalUserData device;
  std::string granted;
};

// A kill during the grant keeps nothing of the purchase, which the store then delivers again; once the booking is
// done, the coins, the boosters, the device's count and the mark of the grant are all on the disk.
TEST(Store, APurchaseReachesTheDiskWholeOrNotAtAll) {
  Driver driver(StartWithBackend);
  IAPManager& iap = ReadyStore(driver);
  Store().answer = Platform::ServiceOutcome::Succeeded;
  const int shopId = SpecDataManager::Instance().GetShopData(InAppID::Coin_3)->id;
  const OnDisk before;
  const int coins = PlayerDataManager::Coin();
  const std::int64_t boosters = PlayerDataManager::GetItemCount(ItemType::BoosterHBomb);
  const std::optional<LocalPurchaseData> bought = LocalUserDataManager::GetShopPurchaseData(shopId);
  const int purchases = bought ? bought->purchaseCount : 0;
  std::optional<OnDisk> midway;
  std::string transaction;
  ASSERT_TRUE(iap.BuyProduct(
      InAppID::Coin_3, 4.99f, {{"at", "test"}},
      [&](const StorePurchase& purchase) {
        transaction = purchase.transactionId;
        PlayerDataManager::GetSaveItem(ItemType::Coin, 3000, EarnedBy::PurchaseByPackage, "PurchaseByPackage",
                                       "PurchaseByPackage");
        PlayerDataManager::GetSaveItem(ItemType::BoosterHBomb, 2, EarnedBy::PurchaseByPackage, "PurchaseByPackage",
                                       "PurchaseByPackage");
        midway.emplace();
      },
      [](StorePurchaseFailure reason) { ADD_FAILURE() << "failed: " << EnumName(reason); }));
  // The booking ends in the frame of the grant.
  driver.WaitUntil([&] { return !transaction.empty(); });
  EXPECT_THAT(Platform::SimulatedInAppStore::PendingPurchases(), IsEmpty());
  ASSERT_TRUE(midway);
  EXPECT_EQ(midway->save.coin, before.save.coin);
  EXPECT_EQ(midway->Items(ItemType::BoosterHBomb), before.Items(ItemType::BoosterHBomb));
  EXPECT_EQ(midway->Purchases(shopId), before.Purchases(shopId));
  EXPECT_EQ(midway->granted.find(transaction), std::string::npos);

  const OnDisk after;
  EXPECT_EQ(after.save.coin, coins + 3000);
  EXPECT_EQ(after.Items(ItemType::BoosterHBomb), boosters + 2);
  EXPECT_EQ(after.Purchases(shopId), purchases + 1);
  EXPECT_NE(after.granted.find(transaction), std::string::npos);
}

TEST(Store, AFailedCancelledOrUnreachablePurchaseCallsOnlyItsFailure) {
  Driver driver(StartWithBackend);
  IAPManager& iap = ReadyStore(driver);
  const int coins = PlayerDataManager::Coin();
  int raised = 0;
  IAPManager::OnPurchaseSuccess().Subscribe([&](InAppID, IAPManager::Pairs) { ++raised; });

  struct Case {
    Platform::ServiceOutcome sheet;
    StorePurchaseFailure reason;
  };
  for (const Case& test : {Case{Platform::ServiceOutcome::Cancelled, StorePurchaseFailure::UserCancelled},
                           Case{Platform::ServiceOutcome::Failed, StorePurchaseFailure::PaymentDeclined}}) {
    Store().answer = test.sheet;
    std::optional<StorePurchaseFailure> failure;
    ASSERT_TRUE(iap.BuyProduct(
        InAppID::Coin_1, 0.99f, {}, [](const StorePurchase&) { ADD_FAILURE() << "granted"; },
        [&](StorePurchaseFailure reason) { failure = reason; }));
    driver.WaitUntil([&] { return failure.has_value(); }, 5);
    EXPECT_EQ(*failure, test.reason) << EnumName(test.sheet);
  }

  // A store that could not be reached refuses at once; the shop connects again.
  Store().failInit = Platform::StoreInitFailure::PurchasingUnavailable;
  iap.Initialize();
  driver.WaitUntil([&] { return iap.IsStoreInitFailed; }, 5);
  std::optional<StorePurchaseFailure> failure;
  EXPECT_FALSE(
      iap.BuyProduct(InAppID::Coin_1, 0.99f, {}, nullptr, [&](StorePurchaseFailure reason) { failure = reason; }));
  EXPECT_EQ(failure, StorePurchaseFailure::PurchasingUnavailable);
  EXPECT_EQ(iap.GetProductPrice(InAppID::Coin_1), "");
  EXPECT_EQ(iap.GetSavedPrice(InAppID::Coin_1), "0.99 USD");

  driver.Step(10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(LocalUserDataManager::GetLastPurchaseShopId(), 0);
}

TEST(Store, APurchaseThatTheProgramDiedInIsGrantedExactlyOnceAtTheNextStart) {
  Driver driver(StartWithBackend);
  ReadyStore(driver);
  const int coins = PlayerDataManager::Coin();
  // Paid in the store, and the program killed before the game heard of it.
  const StorePurchase paid{.productId = "big_coin_pack",
                           .transactionId = "SIM.killed",
                           .paymentId = 424242,
                           .account = std::to_string(PlayerDataManager::UserID())};
  StorePurchase signedPaid = paid;
  signedPaid.receipt =
      Platform::SimulatedInAppStore::SignReceipt(paid, Platform::Settings::GetString("storeReceiptKey"));
  Platform::SimulatedInAppStore::RecordPaid(signedPaid);

  driver.Restart();
  ReadyStore(driver);
  driver.WaitUntil([] { return Platform::SimulatedInAppStore::PendingPurchases().empty(); }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 3000) << "the pack's own reward";
  EXPECT_EQ(StoredCoins(), coins + 3000);
  driver.WaitUntil([] { return PlayerDataManager::state->user_pu_tier == 2; }, kServerAnswer);

  // Granted and kept, but killed before the store was told: delivered again, and only confirmed.
  Platform::SimulatedInAppStore::RecordPaid(signedPaid);
  driver.Restart();
  ReadyStore(driver);
  driver.WaitUntil([] { return Platform::SimulatedInAppStore::PendingPurchases().empty(); }, 10);
  driver.Step(10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 3000);

  driver.Restart();
  ReadyStore(driver);
  driver.Step(30);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 3000);
}

// A pass paid for and delivered only at the next start brings what the pass's own purchase brings: the pass and up to
// eight lives, not the hour of unlimited lives of a bundle.
TEST(Store, AVipPassDeliveredAfterARestartGrantsThePassAndItsLivesOnly) {
  Driver driver(StartWithBackend);
  ReadyStore(driver);
  ASSERT_FALSE(PlayerDataManager::IsSeasonPass());
  PlayerDataManager::SetLife(1);
  PlayerDataManager::SaveUserData(true);
  StorePurchase paid{.productId = "vip_pass",
                     .transactionId = "SIM.pass",
                     .paymentId = 434343,
                     .account = std::to_string(PlayerDataManager::UserID())};
  paid.receipt = Platform::SimulatedInAppStore::SignReceipt(paid, Platform::Settings::GetString("storeReceiptKey"));
  Platform::SimulatedInAppStore::RecordPaid(paid);

  driver.Restart();
  ReadyStore(driver);
  driver.WaitUntil([] { return Platform::SimulatedInAppStore::PendingPurchases().empty(); }, 10);
  EXPECT_TRUE(PlayerDataManager::IsSeasonPass());
  EXPECT_EQ(PlayerDataManager::Life(), std::min(1 + 8, PlayerDataManager::SeasonPassMoreLife()));
  EXPECT_EQ(PlayerDataManager::RemainUnlimitedLifeSecond(), 0);
  EXPECT_TRUE(UserData::FromJson(Platform::Preferences::GetString("UserData")).is_season_pass) << "kept on the disk";
}

/// A purchase of `product` that the store took and signed, as it keeps one for the next start.
StorePurchase Paid(std::string product, std::string transaction, std::int64_t paymentId) {
  StorePurchase paid{.productId = std::move(product),
                     .transactionId = std::move(transaction),
                     .paymentId = paymentId,
                     .account = std::to_string(PlayerDataManager::UserID())};
  paid.receipt = Platform::SimulatedInAppStore::SignReceipt(paid, Platform::Settings::GetString("storeReceiptKey"));
  return paid;
}

// The lives popup's strip sells a pack with 1,800 s of unlimited lives; paid for and killed before the grant, the
// next start grants the pack and the lives, and only once.
TEST(Store, AStripPurchaseDeliveredAfterARestartBringsTheStripsExtraLives) {
  Driver driver(StartWithBackend);
  ReadyStore(driver);
  const int coins = PlayerDataManager::Coin();
  const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(InAppID::Coin_3);
  ASSERT_TRUE(row);
  OfferPurchase::BuyRewardGroup(InAppID::Coin_3, *row, {{"at", "PopupMoreLives"}},
                                OfferPurchase::ExtraRewards{{ItemType::LifeUnlimitedSec, 1800}}, nullptr);
  // The sheet is up; the store takes the money and the program dies before it hears back.
  Platform::SimulatedInAppStore::RecordPaid(Paid("big_coin_pack", "SIM.strip", 454545));

  driver.Restart();
  ReadyStore(driver);
  driver.WaitUntil([] { return Platform::SimulatedInAppStore::PendingPurchases().empty(); }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 3000);
  EXPECT_GT(PlayerDataManager::RemainUnlimitedLifeSecond(), 1700);
  EXPECT_FALSE(Platform::Preferences::HasKey(IAPManager::kOpenPurchaseKey)) << "used once";

  // The same pack restored later without a buyer brings its own rewards only.
  Platform::SimulatedInAppStore::RecordPaid(Paid("big_coin_pack", "SIM.plain", 464646));
  driver.Restart();
  ReadyStore(driver);
  driver.WaitUntil([] { return Platform::SimulatedInAppStore::PendingPurchases().empty(); }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 6000);
}

// The server's answer to a purchase report can be lost with the network or with the program after the store was told;
// the report waits on the disk and goes at the next start, and once answered it is not sent again.
TEST(Store, APurchaseReportThatNeverReachedTheServerIsSentAtTheNextStart) {
  Driver driver(StartWithBackend);
  IAPManager& iap = ReadyStore(driver);
  Store().answer = Platform::ServiceOutcome::Succeeded;
  bool granted = false;
  ASSERT_TRUE(iap.BuyProduct(
      InAppID::Coin_3, 4.99f, {{"at", "test"}},
      [&](const StorePurchase&) {
        granted = true;
        driver.SetOnline(false);
      },
      [](StorePurchaseFailure reason) { ADD_FAILURE() << "failed: " << EnumName(reason); }));
  driver.WaitUntil([&] { return granted && Platform::SimulatedInAppStore::PendingPurchases().empty(); });
  EXPECT_TRUE(Platform::Preferences::HasKey(IAPManager::kUnreportedKey));
  EXPECT_EQ(PlayerDataManager::state->user_pu_tier, 0);

  driver.SetOnline(true);
  driver.Restart();
  ReadyStore(driver);
  // Only the server's answer takes a report off the disk.
  driver.WaitUntil([] { return !Platform::Preferences::HasKey(IAPManager::kUnreportedKey); }, kServerAnswer);
  // And the server kept the payment: the next login's tier counts it.
  driver.Restart();
  ReadyStore(driver);
  EXPECT_EQ(PlayerDataManager::state->user_pu_tier, 2);
}

// A kept report that the server reads and refuses (here a receipt made for another account, as after an account
// switch) is dropped once refused; the one it accepts is dropped once answered; neither goes again at the next start.
TEST(Store, AReportThatTheServerRefusesForGoodIsDroppedAndNotSentAgain) {
  Driver driver(StartWithBackend);
  ReadyStore(driver);
  const std::string key = Platform::Settings::GetString("storeReceiptKey");
  const auto report = [&key](int paymentId, std::int64_t account) {
    const StorePurchase paid{.productId = "big_coin_pack",
                             .transactionId = "SIM." + std::to_string(paymentId),
                             .paymentId = paymentId,
                             .account = std::to_string(account)};
    return Platform::Json{
        {"payment_id", paymentId}, {"position", 0}, {"receipt", Platform::SimulatedInAppStore::SignReceipt(paid, key)}};
  };
  const std::int64_t player = PlayerDataManager::UserID();
  Platform::Preferences::SetString(IAPManager::kUnreportedKey,
                                   Platform::Json::array({report(11, player + 1000), report(12, player)}).dump());
  Platform::Preferences::Flush();

  driver.Restart();
  ReadyStore(driver);
  driver.WaitUntil([] { return PlayerDataManager::state->user_pu_tier == 2; }, kServerAnswer);
  driver.WaitUntil([] { return !Platform::Preferences::HasKey(IAPManager::kUnreportedKey); }, 10);
}

// One purchase at a time: a second one started while the first is open fails at once, and the first buyer still
// gets its own answer.
TEST(Store, APurchaseStartedWhileAnotherIsOpenFailsAndLeavesTheOpenOneItsBuyer) {
  Driver driver(StartWithBackend);
  IAPManager& iap = ReadyStore(driver);
  Store().answer = Platform::ServiceOutcome::Succeeded;
  int firstGranted = 0;
  std::optional<StorePurchaseFailure> secondFailed;
  ASSERT_TRUE(iap.BuyProduct(
      InAppID::Coin_3, 4.99f, {{"at", "first"}}, [&](const StorePurchase&) { ++firstGranted; },
      [](StorePurchaseFailure reason) { ADD_FAILURE() << "failed: " << EnumName(reason); }));
  EXPECT_FALSE(iap.BuyProduct(
      InAppID::Coin_1, 0.99f, {{"at", "second"}}, [](const StorePurchase&) { ADD_FAILURE() << "granted"; },
      [&](StorePurchaseFailure reason) { secondFailed = reason; }));
  EXPECT_EQ(secondFailed, StorePurchaseFailure::ExistingPurchasePending);
  driver.WaitUntil([&] { return firstGranted == 1 && Platform::SimulatedInAppStore::PendingPurchases().empty(); }, 10);
  EXPECT_EQ(Store().purchaseCount, 1) << "no second sheet";
}

// While a purchase is open, the store's late answers for other products never reach its buyer, the buyer's own answer
// reaches it once, and a second success of the product after it is granted as a restored purchase; each booking is
// reported under the store's transaction, and a failed purchase as a failed receipt.
TEST(Store, EachStoreAnswerReachesOnlyTheBuyerOfItsProductOnceAndIsReported) {
  Driver driver(StartWithBackend);
  IAPManager& iap = ReadyStore(driver);
  std::vector<std::pair<std::string, AppEventCustomParams>> events;
  AppEventManager::OnReport().Subscribe(
      [&](const std::string& name, const AppEventCustomParams& params) { events.emplace_back(name, params); });
  const auto text = [](const AppEventCustomParams& params, const std::string& key) {
    const auto* found = params.Find(key);
    return found && std::holds_alternative<std::string>(*found) ? std::get<std::string>(*found) : "<none>";
  };
  const auto named = [&](std::string_view name) {
    std::vector<AppEventCustomParams> found;
    for (const auto& [sent, params] : events)
      if (sent == name) found.push_back(params);
    return found;
  };
  Platform::InAppStoreService& service = Platform::InAppStore::Service();
  const int coins = PlayerDataManager::Coin();
  int successes = 0;
  int failures = 0;
  std::string transaction;
  Store().answer = Platform::ServiceOutcome::Succeeded;
  ASSERT_TRUE(iap.BuyProduct(
      InAppID::Coin_3, 4.99f, {{"at", "test"}},
      [&](const StorePurchase& purchase) {
        ++successes;
        transaction = purchase.transactionId;
        PlayerDataManager::GetSaveItem(ItemType::Coin, 3000, EarnedBy::PurchaseByPackage, "PurchaseByPackage",
                                       "PurchaseByPackage");
      },
      [&](StorePurchaseFailure) { ++failures; }));
  // Late answers of an earlier sheet for another product, before the store answers this one.
  service.onPurchaseFailed.Raise("tiny_coin_pack", StorePurchaseFailure::UserCancelled);
  service.onPurchaseProcessed.Raise(Paid("tiny_coin_pack", "SIM.late", 474747));
  EXPECT_EQ(std::pair(successes, failures), std::pair(0, 0)) << "not this buyer's product";
  EXPECT_THAT(named("PAY_RECEIPT"), IsEmpty());
  driver.WaitUntil([&] { return successes == 1; });
  const int tinyPack = 500;
  EXPECT_EQ(PlayerDataManager::Coin(), coins + tinyPack + 3000) << "the late pack granted from its row";

  // The slot is empty now: a second success or a failure of the product never runs the buyer again.
  service.onPurchaseProcessed.Raise(Paid("big_coin_pack", "SIM.again", 484848));
  service.onPurchaseFailed.Raise("big_coin_pack", StorePurchaseFailure::PaymentDeclined);
  driver.Step(5);
  EXPECT_EQ(std::pair(successes, failures), std::pair(1, 0));
  EXPECT_EQ(PlayerDataManager::Coin(), coins + tinyPack + 6000);

  const std::vector<AppEventCustomParams> bought = named("IN_APP_PURCHASE");
  ASSERT_EQ(bought.size(), 3u);
  EXPECT_EQ(text(bought[0], "order_id"), "SIM.late");
  EXPECT_EQ(text(bought[0], "at"), "restore");
  EXPECT_EQ(text(bought[1], "order_id"), transaction);
  EXPECT_EQ(text(bought[1], "at"), "test");
  EXPECT_EQ(text(bought[1], "price"), "4.99");
  EXPECT_EQ(text(bought[1], "product_id"), "big_coin_pack");
  EXPECT_EQ(named("STATE_INFO").size(), 3u) << "after every booking";
  bool grantUnderTheOrder = false;
  for (const auto& [name, params] : events)
    grantUnderTheOrder |= name != "IN_APP_PURCHASE" && text(params, "order_id") == transaction;
  EXPECT_TRUE(grantUnderTheOrder) << "the coins' own event carries the store's transaction";

  Store().answer = Platform::ServiceOutcome::Cancelled;
  ASSERT_TRUE(
      iap.BuyProduct(InAppID::Coin_1, 0.99f, {{"at", "test"}}, nullptr, [&](StorePurchaseFailure) { ++failures; }));
  driver.WaitUntil([&] { return failures == 1; });
  const std::vector<AppEventCustomParams> refused = named("PAY_RECEIPT");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(text(refused[0], "product_id"), "tiny_coin_pack");
  EXPECT_EQ(text(refused[0], "type"), "UserCancelled");
}

TEST(Store, ThePayerTierThatThePurchaseReportBringsBackStaysWithinTheKnownTiers) {
  const std::pair<int, int> cases[] = {{2, 2}, {5, 5}, {6, 5}, {-3, 0}};
  for (const auto& [sent, kept] : cases) {
    IAPManager::TakeAfterPurchaseReply(ReqAfterPurchase{.user_pu_tier = sent});
    EXPECT_EQ(PlayerDataManager::state->user_pu_tier, kept) << sent;
  }
}

TEST(Store, PricesReadInTheCurrencyOfTheStoresCountry) {
  struct Case {
    const char* country;
    const char* tiny;
    const char* deluxe;
    const char* saved;
  };
  for (const Case& test : {Case{"US", "$0.99", "$49.99", "0.99 USD"}, Case{"DE", "0,99 €", "49,99 €", "0.99 EUR"},
                           Case{"KR", "₩1,200", "₩65,000", "1200 KRW"}, Case{"JP", "¥160", "¥7,800", "160 JPY"}}) {
    Platform::Settings::Override("storeCountry", test.country);
    Driver driver(StartWithBackend);
    IAPManager& iap = ReadyStore(driver);
    EXPECT_EQ(iap.GetProductPrice(InAppID::Coin_1), test.tiny) << test.country;
    EXPECT_EQ(iap.GetProductPrice(InAppID::Coin_6), test.deluxe) << test.country;
    EXPECT_EQ(iap.GetSavedPrice(InAppID::Coin_1), test.saved) << test.country;
  }
}

TEST(Store, PriceTextsAndTheCatalogue) {
  const Platform::StoreProduct euros{.localizedPrice = 4.99, .localizedPriceString = "4.99", .isoCurrencyCode = "EUR"};
  const Platform::StoreProduct won{.localizedPrice = 6500, .localizedPriceString = "₩6,500", .isoCurrencyCode = "KRW"};
  EXPECT_EQ(IAPManager::GetOrgPriceByDiscount(&euros, 50), "€ 9.99");
  EXPECT_EQ(IAPManager::GetOrgPriceByDiscount(&won, 50), "₩ 13,000");
  EXPECT_EQ(IAPManager::GetOrgPriceByDiscount(&won, 100), "") << "no price before a sale of everything";
  EXPECT_EQ(IAPManager::GetOrgPriceByDiscount(nullptr, 10), "");
  EXPECT_EQ(IAPManager::GetCurrencySymbol("XYZ"), "XYZ");
  EXPECT_EQ(IAPManager::GetPrettyLocalizedPriceString("$4.99"), "$ 4.99");
  EXPECT_EQ(IAPManager::GetPrettyLocalizedPriceString("4,99 €"), "4,99 €");

  EXPECT_EQ(IAPManager::inAppProducts().size(), 22u);
  EXPECT_EQ(IAPManager::inAppProducts().begin()->first, InAppID::CoinPackage0);
  const IAPProduct& welcome = *IAPManager::FindProduct(InAppID::WarmWelcomeBundle);
  EXPECT_EQ(welcome.marketAppleProductKey, "ap_warm_welcome_bundle");
  EXPECT_EQ(welcome.marketProductKey(), "warm_welcome_bundle");
  EXPECT_EQ(IAPManager::FindByServerKey("vip_pass"), InAppID::VIPPass);
}

}  // namespace
