#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Event.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Task.h"
#include "Platform/services/InAppStore.h"

struct ReqAfterPurchase;

/// One sellable product: the key by which the design data's shop rows name it and its id in each store.
struct IAPProduct {
  InAppID id = InAppID::None;
  std::string serverProductKey;
  std::string marketAndroidProductKey;
  std::string marketAppleProductKey;
  std::string marketAmazonProductKey;

  /// The id in the store of this build.
  const std::string& marketProductKey() const;
};

/// The game's one way to the store: the product catalogue, the store's prices, and purchases from the buy button to
/// the grant. A purchase is booked in one write to the disk: the counts, the buyer's grant (or, for one that the store
/// delivers again after a restart, what its buy button offered, else the product's shop row), both save records, the
/// mark of the grant and the report for the game server, which is sent until the server has answered it;
/// only once that write has succeeded is the store told, so that a crash before it delivers the purchase again with
/// nothing of it kept and a crash after it has lost nothing. A purchase whose transaction is already granted is only
/// confirmed.
class IAPManager : public MonoSingleton<IAPManager> {
public:
  DESCRIBED_NESTED_ENUM(StoreState, Initializing = 0, Initialized = 1, InitializeFailed = 2)
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  using Success = std::function<void(const Platform::StorePurchase&)>;
  using Fail = std::function<void(Platform::StorePurchaseFailure)>;

  /// Every product, in catalogue order; the same for the life of the process.
  static const OrderedMap<InAppID, IAPProduct>& inAppProducts();
  static const IAPProduct* FindProduct(InAppID id);
  /// `None` for a key that names no product.
  static InAppID FindByServerKey(std::string_view serverProductKey);

  /// Connects to the store; again after a failure.
  void Initialize();
  /// None before the store is ready or when it does not know the product.
  const Platform::StoreProduct* GetProduct(InAppID id) const;
  bool AvailableToPurchaseProduct(InAppID id) const;
  std::string GetProductPrice(InAppID id) const;
  /// The price the store gave at its last start, "{price} {currency}"; "" when none was kept.
  std::string GetSavedPrice(InAppID id) const;
  static std::string GetPrettyLocalizedPriceString(const std::string& text);
  /// The price before a sale of `saleRate` percent; "" without a product, and for a sale of 100 or more.
  static std::string GetOrgPriceByDiscount(const Platform::StoreProduct* product, int saleRate);
  /// The sign of a currency; a code that is not known comes back as it is.
  static std::string GetCurrencySymbol(const std::string& isoCode);
  /// Starts a purchase. False, after `fail(PurchasingUnavailable)`, when the store is not ready. A purchase started
  /// while another is open fails at once (`ExistingPurchasePending`), leaving the open one and its buyer as they were.
  /// `grants` is what the purchase brings when the store delivers it only after a restart, with no buyer left to grant
  /// it; empty for the product's shop row.
  bool BuyProduct(InAppID productId, float dollarPrice, Pairs appEventParams, Success success, Fail fail,
                  std::vector<SpecReward> grants = {});
  /// Tells the game server about one granted purchase, with the store's receipt; it answers with the payer tier. The
  /// report is kept across starts until the server has accepted it or refused it for good (a 4xx other than a lapsed
  /// token); a report that never had an answer goes again at the next start and with the next purchase.
  void afterPurchaseProcess(int paymentID, bool purchasedInGame, std::string receipt = {});
  /// Takes the server's answer to that report: the payer tier, within the tiers the game knows, and the guild chat.
  static void TakeAfterPurchaseReply(const ReqAfterPurchase& reply);
  /// Lives that a bought VIP pass brings, never beyond the pass's larger maximum.
  static constexpr int kVipPassLives = 8;
  /// What a bought VIP pass brings at once, wherever it was bought: the pass for this season and up to 8 lives.
  static void GrantVipPass();
  /// Purchases restore themselves here: the store delivers every unconfirmed one at each start.
  void RestorePurchases() {}

  bool Initializing = false;
  bool IsStoreInitialized = false;
  bool IsStoreInitFailed = false;

  static Event<StoreState>& OnStoreStateChanged();
  static Event<InAppID, Pairs>& OnPurchaseSuccess();

  /// The key under which the store's price for a product is kept across starts.
  static std::string SavedPriceKey(InAppID id);
  /// The transactions granted on this device, newest last, so that a delivery after a crash is not granted twice.
  static constexpr std::string_view kGrantedKey = "IAP_GrantedTransactions";
  /// The reports of granted purchases that the server has not accepted yet.
  static constexpr std::string_view kUnreportedKey = "IAP_UnreportedPurchases";
  /// What the open purchase brings, for a delivery after a restart.
  static constexpr std::string_view kOpenPurchaseKey = "IAP_OpenPurchase";

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  /// The purchase that a buy button started and the store has not answered yet.
  struct PendingPurchase {
    InAppID selectedProductId = InAppID::None;
    float selectedProductDollarPrice = 0;
    Pairs appEventParams;
    Success actionPurchaseSuccess;
    Fail actionPurchaseFail;
  };

  void OnInitialized();
  void OnInitializeFailed(Platform::StoreInitFailure reason);
  void OnPurchaseProcessed(Platform::StorePurchase purchase);
  void OnPurchaseFailed(std::string productId, Platform::StorePurchaseFailure reason);
  /// Waits for the save record of this run before it grants anything.
  Task<> Book(Platform::StorePurchase purchase);
  void Grant(const Platform::StorePurchase& purchase, InAppID productId);
  /// Sends every kept report that is not on its way already.
  void ReportPurchases();
  Task<> ReportKeptPurchases();

  std::optional<PendingPurchase> pending;
  std::set<int> reporting;
};
