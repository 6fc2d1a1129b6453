#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Describe.h"
#include "Platform/core/Event.h"
#include "Platform/core/Object.h"
#include "Platform/core/Task.h"
#include "Platform/services/SimulatedDialog.h"

namespace Platform {

/// Why the store could not be reached.
DESCRIBED_ENUM(StoreInitFailure, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)
/// Why a purchase did not go through.
DESCRIBED_ENUM(StorePurchaseFailure, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
               SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)

/// One product as the store sells it in the player's country.
struct StoreProduct {
  std::string id;
  std::string title;
  /// The amount in the local currency, such as 1200 for won or 0.99 for euros.
  double localizedPrice = 0;
  /// The amount as the store writes it, with its currency sign: "$0.99", "0,99 €", "₩1,200".
  std::string localizedPriceString;
  /// ISO 4217: "USD", "EUR", "KRW", "JPY".
  std::string isoCurrencyCode;
  bool availableToPurchase = true;
};

/// A paid purchase. The store delivers it, after every restart too, until the game confirms it.
struct StorePurchase {
  std::string productId;
  std::string transactionId;
  /// The id under which the payment is known to the game's server: whole, 1 or more.
  std::int64_t paymentId = 0;
  /// The account that the purchase was made for.
  std::string account;
  /// The store's signed statement of the payment, for the game's server to check.
  std::string receipt;
};

/// The store's in-app purchase service. Every answer arrives on the main thread, in a later frame than the call that
/// caused it.
class InAppStoreService : public Object {
public:
  /// Connects to the store and asks for the products; answers with `onInitialized` or `onInitializeFailed`. Purchases
  /// that were paid but never confirmed follow `onInitialized` through `onPurchaseProcessed`.
  virtual void Initialize(std::vector<std::string> productIds) = 0;
  /// The products that the store knows of those asked for, in the order asked; empty before `onInitialized`.
  virtual const std::vector<StoreProduct>& Products() const = 0;
  /// Shows the store's purchase sheet for a product, paid for `account`. Answers with `onPurchaseProcessed` or
  /// `onPurchaseFailed`.
  virtual void InitiatePurchase(std::string productId, std::string account) = 0;
  /// The game has granted the purchase and kept it: the store stops delivering it.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;

  Event<> onInitialized;
  Event<StoreInitFailure> onInitializeFailed;
  Event<StorePurchase> onPurchaseProcessed;
  Event<std::string, StorePurchaseFailure> onPurchaseFailed;
};

/// Stands in for the store. Its products and their prices in dollars, euros, won and yen come from
/// `store/products.json`; the country is the setting `storeCountry` ("US", "DE", "KR" or "JP"). A purchase shows a
/// sheet that says it is simulated; once paid, it is kept in the preferences until confirmed. Receipts are signed with
/// the setting `storeReceiptKey`, which the backend checks. A test may answer in the player's place.
class SimulatedInAppStore : public InAppStoreService {
public:
  void Initialize(std::vector<std::string> productIds) override;
  const std::vector<StoreProduct>& Products() const override { return products; }
  void InitiatePurchase(std::string productId, std::string account) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;

  /// The unconfirmed purchases, oldest first, as the preferences hold them.
  static std::vector<StorePurchase> PendingPurchases();
  /// Keeps a paid purchase, on the disk at once, until it is confirmed.
  static void RecordPaid(const StorePurchase& purchase);
  /// The receipt for a payment, signed with `key`: Base64 of its JSON, a dot, and the HMAC-SHA256 in hexadecimal.
  static std::string SignReceipt(const StorePurchase& purchase, std::string_view key);

  /// When set, initialisation fails so, as without a network or a store account.
  std::optional<StoreInitFailure> failInit;
  /// When set, a purchase sheet ends so at once, without the dialog.
  std::optional<ServiceOutcome> answer;
  int initCount = 0;
  int purchaseCount = 0;

private:
  Task<> FinishInitializing(std::vector<std::string> productIds);
  Task<> Sell(std::string productId, std::string account);
  const StoreProduct* Find(const std::string& productId) const;

  std::vector<StoreProduct> products;
  bool isSheetOpen = false;
};

namespace InAppStore {

/// The installed service, or a stand-in.
InAppStoreService& Service();
void Install(std::unique_ptr<InAppStoreService> service);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedInAppStore& Simulate();

}  // namespace InAppStore
}  // namespace Platform
