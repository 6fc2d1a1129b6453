#include "Ferrow/shop/IAPManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/ServerPaths.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/PurchaseUserTier.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Json.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/core/Text.h"
#include "Platform/core/Wait.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/PreferencesHold.h"

namespace {

using Platform::StorePurchase;
using Platform::StorePurchaseFailure;

ProcessState<Event<IAPManager::StoreState>> storeStateChanged;
ProcessState<Event<InAppID, IAPManager::Pairs>> purchaseSucceeded;

/// How many granted transactions are remembered; a store redelivers only the few that it was never told about.
constexpr size_t kGrantedKept = 64;
constexpr std::string_view kSavedPricePrefix = "SavedStorePrice_";
constexpr std::string_view kApplePrefix = "ap_";
/// How many purchase reports wait at most for the server; the oldest goes first.
constexpr size_t kUnreportedKept = 64;

/// The currency signs that price labels use.
constexpr std::pair<std::string_view, std::string_view> kCurrencySymbols[] = {
    {"USD", "$"},  {"EUR", "€"},  {"GBP", "£"},  {"HKD", "HK$"}, {"JPY", "¥"},  {"MOP", "$"},  {"KRW", "₩"},
    {"AUD", "A$"}, {"CAD", "C$"}, {"CNY", "元"}, {"NZD", "NZ$"}, {"SGD", "S$"}, {"INR", "₹"},  {"BRL", "R$"},
    {"THB", "฿"},  {"IDR", "Rp"}, {"PHP", "₱"},  {"SAR", "﷼"},   {"MYR", "RM"}, {"SEK", "kr"}, {"NOK", "kr"},
    {"MXN", "$"},  {"RUB", "₽"},  {"ZAR", "R"},  {"TRY", "₺"}};

OrderedMap<InAppID, IAPProduct> MakeCatalogue() {
  static constexpr std::pair<InAppID, std::string_view> kKeys[] = {
      {InAppID::CoinPackage0, "breakthrough_bundle"},
      {InAppID::CoinPackage1, "small_delights"},
      {InAppID::CoinPackage2, "box_of_treats"},
      {InAppID::CoinPackage3, "little_luxuries"},
      {InAppID::CoinPackage4, "self_care_set"},
      {InAppID::CoinPackage5, "pamper_package"},
      {InAppID::Coin_1, "tiny_coin_pack"},
      {InAppID::Coin_2, "basic_coin_pack"},
      {InAppID::Coin_3, "big_coin_pack"},
      {InAppID::Coin_4, "large_coin_pack"},
      {InAppID::Coin_5, "grand_coin_pack"},
      {InAppID::Coin_6, "deluxe_coin_pack"},
      {InAppID::VIPPass, "vip_pass"},
      {InAppID::WarmWelcomeBundle, "warm_welcome_bundle"},
      {InAppID::DontGiveUpBundle1, "dont_giveup_now1"},
      {InAppID::DontGiveUpBundle2, "dont_giveup_now2"},
      {InAppID::HardLevelBundle, "brace_yourself"},
      {InAppID::WeekendBundle, "wonderful_weekend_bundle"},
      {InAppID::CoinPackage6, "small_support_bundle"},
      {InAppID::HardLevelBundle_VIP, "brace_yourself2"},
      {InAppID::EpisodeClearBundle, "episode_success_bundle"},
      {InAppID::HoppyEasterBundle, "hoppy_easter_bundle"},
  };
  OrderedMap<InAppID, IAPProduct> catalogue;
  for (const auto& [id, key] : kKeys)
    catalogue.TryAdd(id, IAPProduct{.id = id,
                                    .serverProductKey = std::string(key),
                                    .marketAndroidProductKey = std::string(key),
                                    .marketAppleProductKey = std::string(kApplePrefix) + std::string(key),
                                    .marketAmazonProductKey = std::string(key)});
  return catalogue;
}

std::vector<std::string> GrantedTransactions() {
  std::vector<std::string> granted;
  for (std::string& id :
       Text::Split(Platform::Preferences::GetString(IAPManager::kGrantedKey), ',', Text::Empties::Skip))
    granted.push_back(std::move(id));
  return granted;
}

/// Kept with the next flush, which is the save of the grant itself.
void RememberGranted(const std::string& transactionId) {
  std::vector<std::string> granted = GrantedTransactions();
  granted.push_back(transactionId);
  if (granted.size() > kGrantedKept) granted.erase(granted.begin(), granted.end() - kGrantedKept);
  std::string text;
  for (const std::string& id : granted) text += (text.empty() ? "" : ",") + id;
  Platform::Preferences::SetString(IAPManager::kGrantedKey, std::move(text));
}

/// A purchase that the server has not accepted yet: sent at every start and with every later purchase until it has.
struct UnreportedPurchase {
  int payment_id = 0;
  int position = 0;
  std::string receipt;
  DESCRIBE(UnreportedPurchase, payment_id, position, receipt)
};

std::vector<UnreportedPurchase> Unreported() {
  const std::string text = Platform::Preferences::GetString(IAPManager::kUnreportedKey);
  if (text.empty()) return {};
  try {
    return Platform::FromJson<std::vector<UnreportedPurchase>>(text, std::string(IAPManager::kUnreportedKey));
  } catch (const std::exception& error) {
    Log::Warning("the purchase reports kept for the server do not read, so they are dropped: {}", error.what());
    return {};
  }
}

void KeepUnreported(std::vector<UnreportedPurchase> reports) {
  if (reports.size() > kUnreportedKept) reports.erase(reports.begin(), reports.end() - kUnreportedKept);
  if (reports.empty())
    Platform::Preferences::DeleteKey(IAPManager::kUnreportedKey);
  else
    Platform::Preferences::SetString(IAPManager::kUnreportedKey, Platform::ToJson(reports));
}

/// Keeps the report of a payment for the server, once however often it is asked.
void KeepReport(int paymentId, bool purchasedInGame, std::string receipt) {
  std::vector<UnreportedPurchase> reports = Unreported();
  if (std::ranges::any_of(reports, [&](const UnreportedPurchase& kept) { return kept.payment_id == paymentId; }))
    return;
  reports.push_back({.payment_id = paymentId, .position = purchasedInGame ? 1 : 0, .receipt = std::move(receipt)});
  KeepUnreported(std::move(reports));
}

void ForgetReport(int paymentId) {
  std::vector<UnreportedPurchase> reports = Unreported();
  std::erase_if(reports, [&](const UnreportedPurchase& kept) { return kept.payment_id == paymentId; });
  KeepUnreported(std::move(reports));
  Platform::Preferences::Flush();
}

/// A refusal that sending again cannot change: the server read the report and said no. A lapsed token (401), a
/// server in trouble (5xx) and a request that never had an answer may all pass later.
bool IsRefusedForGood(std::optional<int> code) {
  constexpr int kUnauthorized = 401;
  constexpr int kRequestTimeout = 408;
  constexpr int kTooManyRequests = 429;
  return code && *code >= 400 && *code < 500 && *code != kUnauthorized && *code != kRequestTimeout &&
         *code != kTooManyRequests;
}

/// What an open purchase brings, kept from its buy button so that a purchase delivered after a restart, when no
/// buyer waits for it, brings the same.
struct KeptReward {
  int item_id = 0;
  int reward_count = 0;
  DESCRIBE(KeptReward, item_id, reward_count)
};

struct OpenPurchase {
  std::string product;
  std::vector<KeptReward> rewards;
  DESCRIBE(OpenPurchase, product, rewards)
};

std::optional<OpenPurchase> KeptOpenPurchase() {
  const std::string text = Platform::Preferences::GetString(IAPManager::kOpenPurchaseKey);
  if (text.empty()) return std::nullopt;
  try {
    return Platform::FromJson<OpenPurchase>(text, std::string(IAPManager::kOpenPurchaseKey));
  } catch (const std::exception& error) {
    Log::Warning("the open purchase kept does not read: {}", error.what());
    return std::nullopt;
  }
}

/// Forgets what the open purchase of `product` brings, once it is granted or has failed.
void ForgetOpenPurchase(std::string_view product) {
  if (const std::optional<OpenPurchase> open = KeptOpenPurchase(); !open || open->product == product)
    Platform::Preferences::DeleteKey(IAPManager::kOpenPurchaseKey);
}

/// The product that a store id names in this build, `None` for one that the catalogue does not hold.
InAppID FromMarketKey(std::string_view marketKey) {
  for (const auto& [id, product] : IAPManager::inAppProducts())
    if (product.marketProductKey() == marketKey) return id;
  return InAppID::None;
}

std::string InvariantNumber(double value) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << value;
  return text.str();
}

}  // namespace

const std::string& IAPProduct::marketProductKey() const {
  switch (GameConfig::storeMarket) {
    case GameConfig::StoreMarket::AmazonStore: return marketAmazonProductKey;
    case GameConfig::StoreMarket::AppStore: return marketAppleProductKey;
    default: return marketAndroidProductKey;
  }
}

const OrderedMap<InAppID, IAPProduct>& IAPManager::inAppProducts() {
  static const OrderedMap<InAppID, IAPProduct> catalogue = MakeCatalogue();
  return catalogue;
}

const IAPProduct* IAPManager::FindProduct(InAppID id) { return inAppProducts().Find(id); }

InAppID IAPManager::FindByServerKey(std::string_view serverProductKey) {
  for (const auto& [id, product] : inAppProducts())
    if (product.serverProductKey == serverProductKey) return id;
  return InAppID::None;
}

Event<IAPManager::StoreState>& IAPManager::OnStoreStateChanged() { return *storeStateChanged; }
Event<InAppID, IAPManager::Pairs>& IAPManager::OnPurchaseSuccess() { return *purchaseSucceeded; }

std::string IAPManager::SavedPriceKey(InAppID id) {
  const IAPProduct* product = FindProduct(id);
  return product ? std::string(kSavedPricePrefix) + product->marketProductKey() : std::string();
}

void IAPManager::Awake() {
  MonoSingleton::Awake();
  if (Find() != this) return;
  Platform::InAppStoreService& store = Platform::InAppStore::Service();
  store.onInitialized.Subscribe(this, &IAPManager::OnInitialized);
  store.onInitializeFailed.Subscribe(this, &IAPManager::OnInitializeFailed);
  store.onPurchaseProcessed.Subscribe(this, &IAPManager::OnPurchaseProcessed);
  store.onPurchaseFailed.Subscribe(this, &IAPManager::OnPurchaseFailed);
  Initialize();
  [[maybe_unused]] const Task<> reported = ReportKeptPurchases();
}

void IAPManager::OnDestroy() {
  Platform::InAppStoreService& store = Platform::InAppStore::Service();
  store.onInitialized.Unsubscribe(Lifetime(this));
  store.onInitializeFailed.Unsubscribe(Lifetime(this));
  store.onPurchaseProcessed.Unsubscribe(Lifetime(this));
  store.onPurchaseFailed.Unsubscribe(Lifetime(this));
  MonoSingleton::OnDestroy();
}

void IAPManager::Initialize() {
  Initializing = true;
  IsStoreInitialized = false;
  IsStoreInitFailed = false;
  std::vector<std::string> ids;
  for (const auto& [id, product] : inAppProducts()) ids.push_back(product.marketProductKey());
  Platform::InAppStore::Service().Initialize(std::move(ids));
  OnStoreStateChanged().Raise(StoreState::Initializing);
}

void IAPManager::OnInitialized() {
  Initializing = false;
  IsStoreInitialized = true;
  IsStoreInitFailed = false;
  for (const Platform::StoreProduct& product : Platform::InAppStore::Service().Products())
    Platform::Preferences::SetString(
        std::string(kSavedPricePrefix) + product.id,
        fmt::format("{} {}", InvariantNumber(product.localizedPrice), product.isoCurrencyCode));
  OnStoreStateChanged().Raise(StoreState::Initialized);
}

void IAPManager::OnInitializeFailed(Platform::StoreInitFailure reason) {
  Log::Info("the store could not be reached: {}", EnumName(reason));
  Initializing = false;
  IsStoreInitialized = false;
  IsStoreInitFailed = true;
  OnStoreStateChanged().Raise(StoreState::InitializeFailed);
}

const Platform::StoreProduct* IAPManager::GetProduct(InAppID id) const {
  const IAPProduct* product = FindProduct(id);
  if (!IsStoreInitialized || !product) return nullptr;
  for (const Platform::StoreProduct& offered : Platform::InAppStore::Service().Products())
    if (offered.id == product->marketProductKey()) return &offered;
  return nullptr;
}

bool IAPManager::AvailableToPurchaseProduct(InAppID id) const {
  const Platform::StoreProduct* product = GetProduct(id);
  return product && product->availableToPurchase;
}

std::string IAPManager::GetProductPrice(InAppID id) const {
  const Platform::StoreProduct* product = GetProduct(id);
  return product ? product->localizedPriceString : std::string();
}

std::string IAPManager::GetSavedPrice(InAppID id) const {
  const std::string key = SavedPriceKey(id);
  return key.empty() ? std::string() : Platform::Preferences::GetString(key);
}

std::string IAPManager::GetPrettyLocalizedPriceString(const std::string& text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() < 2 || isDigit(text[0]) || !isDigit(text[1])) return text;
  return text.substr(0, 1) + " " + text.substr(1);
}

std::string IAPManager::GetOrgPriceByDiscount(const Platform::StoreProduct* product, int saleRate) {
  // A sale of everything has no price before it.
  if (!product || saleRate >= 100) return {};
  const double price = product->localizedPrice;
  if (!std::isfinite(price)) return {};
  const auto value = static_cast<std::int64_t>(price * 100 / (100 - saleRate));
  const std::vector<std::string> pieces = Text::Split(product->localizedPriceString, '.', Text::Empties::Keep);
  const std::string decimals = pieces.size() > 1 ? "." + pieces.back() : std::string();
  return GetCurrencySymbol(product->isoCurrencyCode) + " " + Text::Number(value, "#,0") + decimals;
}

std::string IAPManager::GetCurrencySymbol(const std::string& isoCode) {
  for (const auto& [code, symbol] : kCurrencySymbols)
    if (code == isoCode) return std::string(symbol);
  return isoCode;
}

bool IAPManager::BuyProduct(InAppID productId, float dollarPrice, Pairs appEventParams, Success success, Fail fail,
                            std::vector<SpecReward> grants) {
  const IAPProduct* product = FindProduct(productId);
  const std::string marketKey = product ? product->marketProductKey() : std::string();
  std::string route;
  if (!PopupManager::Instance().TryGetPreviousRoute(route))
    route = SceneControlManager::IsCurrent(E_SCENE::Game) ? "ingame" : AppEventManager::GetLobbyTabType();
  appEventParams.emplace_back("route", route);
  Pairs clicked;
  for (const auto& [key, value] : appEventParams)
    if (key == "at" || key == "at_detail" || key == "at_loc") clicked.emplace_back(key, value);
  clicked.emplace_back("product_id", marketKey);
  clicked.emplace_back("id", marketKey);
  clicked.emplace_back("route", route);
  AppEventManager::SendAppEventBuyButtonClicked(clicked);
  if (!IsStoreInitialized || !product) {
    if (fail) fail(StorePurchaseFailure::PurchasingUnavailable);
    return false;
  }
  if (pending) {
    // One purchase at a time: replacing the open one would hand its answer to this buyer.
    if (fail) fail(StorePurchaseFailure::ExistingPurchasePending);
    return false;
  }
  pending = PendingPurchase{.selectedProductId = productId,
                            .selectedProductDollarPrice = dollarPrice,
                            .appEventParams = std::move(appEventParams),
                            .actionPurchaseSuccess = std::move(success),
                            .actionPurchaseFail = std::move(fail)};
  if (grants.empty()) {
    Platform::Preferences::DeleteKey(kOpenPurchaseKey);
  } else {
    OpenPurchase open{.product = marketKey};
    for (const SpecReward& reward : grants)
      open.rewards.push_back({.item_id = reward.item_id, .reward_count = reward.reward_count});
    Platform::Preferences::SetString(kOpenPurchaseKey, Platform::ToJson(open));
  }
  // Kept before the sheet opens: the payment may be all that outlives this run.
  Platform::Preferences::Flush();
  Platform::InAppStore::Service().InitiatePurchase(marketKey, std::to_string(PlayerDataManager::UserID()));
  return true;
}

void IAPManager::OnPurchaseProcessed(StorePurchase purchase) {
  [[maybe_unused]] const Task<> booked = Book(std::move(purchase));
}

void IAPManager::OnPurchaseFailed(std::string productId, StorePurchaseFailure reason) {
  const InAppID id = FromMarketKey(productId);
  // Only the buyer of that product hears of it; a late answer for another leaves the open purchase alone.
  if (!pending || pending->selectedProductId != id) return;
  PendingPurchase failed = std::move(*pending);
  pending.reset();
  ForgetOpenPurchase(productId);
  AppEventManager::SendAppEventInAppPurchaseFail(productId, std::string(EnumName(reason)), failed.appEventParams);
  if (failed.actionPurchaseFail) failed.actionPurchaseFail(reason);
}

Task<> IAPManager::Book(StorePurchase purchase) {
  // The grant must reach the save record of this run, which exists once the login has finished.
  while (!PlayerDataManager::state->isLoginSuccess || !PlayerDataManager::state->userData) co_await NextFrame();
  Platform::InAppStoreService& store = Platform::InAppStore::Service();
  const InAppID id = FromMarketKey(purchase.productId);
  if (id == InAppID::None) {
    Log::Warning("the store delivered a product that the game does not sell: {}", purchase.productId);
    co_return;
  }
  const std::vector<std::string> granted = GrantedTransactions();
  if (std::ranges::find(granted, purchase.transactionId) != granted.end()) {
    // Granted and kept before a crash took the confirmation with it.
    store.ConfirmPendingPurchase(purchase.transactionId);
    co_return;
  }
  std::optional<PendingPurchase> buyer;
  if (pending && pending->selectedProductId == id) {
    buyer = std::move(pending);
    pending.reset();
  }
  const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(id);
  const float dollarPrice = buyer ? buyer->selectedProductDollarPrice : (row ? row->price : 0.f);
  Pairs params = buyer ? buyer->appEventParams : Pairs{{"at", "restore"}, {"route", "restore"}};

  const bool inGame = SceneControlManager::IsCurrent(E_SCENE::Game);
  AppEventManager::StartTransaction(purchase.transactionId);
  {
    // The counts, the grant, both records and the mark of the grant reach the disk in one flush: a kill before it
    // finds nothing of the purchase kept and grants it again, a kill after it finds it granted.
    const Platform::Preferences::FlushHold together;
    AppEventUserData& history = AppEventDataManager::Data();
    history.pay_count += 1;
    history.pay_amount += dollarPrice;
    if (row) {
      PlayerDataManager::IncreaseShopGoodsPurchaseCount(row->id);
      LocalUserDataManager::IncreaseShopPurchaseCount(row->id);
    }
    if (buyer && buyer->actionPurchaseSuccess)
      buyer->actionPurchaseSuccess(purchase);
    else
      Grant(purchase, id);
    ForgetOpenPurchase(purchase.productId);
    RememberGranted(purchase.transactionId);
    KeepReport(static_cast<int>(purchase.paymentId), inGame, purchase.receipt);
    LocalUserDataManager::SaveLocalUserData();
    PlayerDataManager::SaveUserData(true);
  }
  // Only a purchase kept on the disk is confirmed; otherwise the store delivers it again and the mark, once written,
  // keeps it from a second grant.
  if (Platform::Preferences::Flush())
    store.ConfirmPendingPurchase(purchase.transactionId);
  else
    Log::Warning("purchase {} could not be saved, so the store is not told yet", purchase.transactionId);

  params.emplace_back("price", InvariantNumber(dollarPrice));
  params.emplace_back("product_id", purchase.productId);
  params.emplace_back("id", purchase.productId);
  AppEventManager::SendAppEventInAppPurchase(params);
  AppEventManager::SendAppEventHistoryStateInfo();
  AppEventManager::EndTransaction();
  OnPurchaseSuccess().Raise(id, buyer ? buyer->appEventParams : Pairs{});
  afterPurchaseProcess(static_cast<int>(purchase.paymentId), inGame, purchase.receipt);
}

void IAPManager::Grant(const StorePurchase& purchase, InAppID id) {
  const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(id);
  if (!row) {
    Log::Warning("no shop row sells {}, so its purchase {} grants nothing", EnumName(id), purchase.transactionId);
    return;
  }
  if (id == InAppID::VIPPass) {
    // The same as the pass's own purchase screens grant, whatever the row's reward group lists.
    GrantVipPass();
    return;
  }
  // What the buy button offered, a strip's extra lives or drawn boxes with it; else the row's own rewards.
  std::vector<KeptReward> rewards;
  if (const std::optional<OpenPurchase> open = KeptOpenPurchase(); open && open->product == purchase.productId)
    rewards = open->rewards;
  else
    for (const SpecReward& reward : SpecDataManager::Instance().GetRewardDataList(row->reward_group_id))
      rewards.push_back({.item_id = reward.item_id, .reward_count = reward.reward_count});
  for (const KeptReward& reward : rewards)
    PlayerDataManager::GetSaveItem(static_cast<ItemType>(reward.item_id), reward.reward_count,
                                   EarnedBy::PurchaseByPackage, "PurchaseByPackage", "PurchaseByPackage");
}

void IAPManager::GrantVipPass() {
  PlayerDataManager::UpdateSeasonPassData(0, 1, 1);
  PlayerDataManager::SetSeasonPass(true);
  // Not beyond the most lives, which the pass has just raised.
  PlayerDataManager::GainLife(kVipPassLives, false, EarnedBy::SeasonPass, "PurchaseByPass", "0");
}

void IAPManager::afterPurchaseProcess(int paymentID, bool purchasedInGame, std::string receipt) {
  // A booking keeps its report in the grant's own write already; this keeps any other.
  KeepReport(paymentID, purchasedInGame, std::move(receipt));
  Platform::Preferences::Flush();
  ReportPurchases();
}

void IAPManager::ReportPurchases() {
  for (const UnreportedPurchase& report : Unreported()) {
    if (!reporting.insert(report.payment_id).second) continue;
    RequestPacketAfterPurchase request;
    request.payment_id = report.payment_id;
    request.position = report.position;
    request.receipt = report.receipt;
    const int paymentId = report.payment_id;
    ServerPaths::AfterPurchase.Send(
        request,
        [paymentId](ReqAfterPurchase reply) {
          TakeAfterPurchaseReply(reply);
          ForgetReport(paymentId);
          if (IAPManager* iap = Find()) iap->reporting.erase(paymentId);
        },
        [paymentId] {
          if (IsRefusedForGood(NetworkManager::RefusalCode())) {
            // The server has read this report and will never take it (a receipt of another account or key, or one
            // that does not read): kept, it would go again at every start and with every purchase.
            Log::Warning("the server refuses the report of payment {} for good, so it is dropped", paymentId);
            ForgetReport(paymentId);
          }
          // Otherwise kept for the next start or the next purchase.
          if (IAPManager* iap = Find()) iap->reporting.erase(paymentId);
        });
  }
}

Task<> IAPManager::ReportKeptPurchases() {
  // A start without the network loads the save without a server login; the reports wait for the login's token.
  while (!PlayerDataManager::state->isLoginSuccess || NetworkManager::token().empty()) co_await NextFrame();
  ReportPurchases();
}

void IAPManager::TakeAfterPurchaseReply(const ReqAfterPurchase& reply) {
  PlayerDataManager::state->user_pu_tier = ClampPurchaseUserTier(reply.user_pu_tier);
  if (reply.chat_data) PlayerDataManager::OnClickHelp(*reply.chat_data);
}
