/*
 * Runs a make-believe store from a product catalogue, the preferences and a dialog. `Initialize`
 * and `InitiatePurchase` each start a coroutine that waits a frame and then reports through the
 * events, so the answer does not come inside the call. A paid purchase is signed, written to the
 * preferences and only then announced. It stays in that list until `ConfirmPendingPurchase`
 * removes it, and a successful initialisation announces what is left there. Initialisation must
 * come first, as a product that is not in `products` cannot be sold.
 */
#include "Platform/services/InAppStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <random>

#include "Platform/core/Crypto.h"
#include "Platform/core/Json.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Wait.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/Content.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<InAppStoreService>> service;
/// The store's own keeping of paid purchases that the game has not confirmed, apart from the game's data.
constexpr std::string_view kPendingKey = "SimulatedStore.Pending";
constexpr std::string_view kCataloguePath = "store/products.json";
constexpr std::string_view kPictogram = "emoji/🛒";

/// How one currency is written.
struct CurrencyStyle {
  std::string code;
  std::string symbol;
  bool symbolFirst = true;
  int decimals = 2;
  std::string decimalMark = ".";
  std::string groupMark = ",";
};

std::string WriteAmount(double amount, const CurrencyStyle& style) {
  const double scale = std::pow(10.0, style.decimals);
  // Rounds instead of cutting off: 0.29 * 100 comes out just below 29 in a double, and a plain
  // cast would lose a cent.
  const auto whole = static_cast<std::int64_t>(std::llround(amount * scale));
  const std::int64_t units = whole / static_cast<std::int64_t>(scale);
  std::string digits = std::to_string(units);
  // Works from the right, so a mark put in does not shift the places still to come: "1234567"
  // becomes "1234,567", then "1,234,567". With three digits `at` starts at 0 and no mark is added.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, style.groupMark);
  // The fraction is padded with zeros to `decimals` places: 1.05 leaves 5, written "05". With no
  // decimals the mark is left out too, so 1200 gives "1,200".
  if (style.decimals > 0)
    digits += style.decimalMark + fmt::format("{:0{}}", whole % static_cast<std::int64_t>(scale), style.decimals);
  return style.symbolFirst ? style.symbol + digits : digits + " " + style.symbol;
}

// The keys must match those of `PurchaseToJson`, or purchases already kept in the preferences can
// no longer be read back.
StorePurchase PurchaseFromJson(const JsonReader& json) {
  return {.productId = json["product_id"].Text(),
          .transactionId = json["transaction_id"].Text(),
          .paymentId = json["payment_id"].Integer(1),
          .account = json["account"].Text(),
          .receipt = json["receipt"].Text()};
}

Json PurchaseToJson(const StorePurchase& purchase) {
  return {{"product_id", purchase.productId},
          {"transaction_id", purchase.transactionId},
          {"payment_id", purchase.paymentId},
          {"account", purchase.account},
          {"receipt", purchase.receipt}};
}

// Replaces the whole stored list, so callers read it first and pass back the changed copy.
void KeepPending(const std::vector<StorePurchase>& pending) {
  Json list = Json::array();
  for (const StorePurchase& purchase : pending) list.push_back(PurchaseToJson(purchase));
  Preferences::SetString(kPendingKey, list.dump());
  // Paid is paid: a purchase that a crash forgot would be money taken for nothing.
  Preferences::Flush();
}

std::int64_t NewPaymentId() {
  std::random_device device;
  return std::uniform_int_distribution<std::int64_t>(1, std::numeric_limits<std::int32_t>::max())(device);
}

}  // namespace

std::vector<StorePurchase> SimulatedInAppStore::PendingPurchases() {
  std::vector<StorePurchase> pending;
  const std::string text = Preferences::GetString(kPendingKey, "[]");
  try {
    for (const JsonReader& element : JsonReader::Parse(text, std::string(kPendingKey)).Elements())
      pending.push_back(PurchaseFromJson(element));
  } catch (const std::exception& error) {
    // Purchases read before the error are still returned.
    Log::Warning("the store's pending purchases cannot be read: {}", error.what());
  }
  return pending;
}

std::string SimulatedInAppStore::SignReceipt(const StorePurchase& purchase, std::string_view key) {
  // The same bytes are encoded and signed, so a checker decodes the first half and computes the
  // HMAC over the result. `receipt` is not among them and may still be empty here.
  const std::string body = Json{
      {"payment_id", purchase.paymentId},
      {"account", purchase.account},
      {"product_id", purchase.productId},
      {"transaction_id",
       purchase.transactionId}}.dump();
  return Crypto::Base64Encode(body) + "." + Crypto::HmacSha256Hex(key, body);
}

void SimulatedInAppStore::Initialize(std::vector<std::string> productIds) {
  ++initCount;
  [[maybe_unused]] const Task<> done = FinishInitializing(std::move(productIds));
}

Task<> SimulatedInAppStore::FinishInitializing(std::vector<std::string> productIds) {
  co_await NextFrame();
  // A chosen `failInit` wins over the network check; without one, being offline is reported as
  // `PurchasingUnavailable`.
  if (failInit || !Reachability::IsReachable()) {
    onInitializeFailed.Raise(failInit.value_or(StoreInitFailure::PurchasingUnavailable));
    co_return;
  }
  const JsonReader catalogue = Content::ReadJson(kCataloguePath);
  const std::string country = Settings::GetString("storeCountry");
  // The country picks the currency and the currency picks the price, so countries with the same
  // currency code share prices but may write them differently.
  const JsonReader market = catalogue["countries"][country];
  const CurrencyStyle style{.code = market["currency"].Text(),
                            .symbol = market["symbol"].Text(),
                            .symbolFirst = market["symbol_first"].Bool(),
                            .decimals = static_cast<int>(market["decimals"].Integer(0, 4)),
                            .decimalMark = market["decimal_mark"].Text(),
                            .groupMark = market["group_mark"].Text()};
  products.clear();
  // Going through the ids on the outside keeps the order asked. An id missing from the catalogue
  // is left out, and the first entry with a matching id wins.
  for (const std::string& id : productIds)
    for (const JsonReader& entry : catalogue["products"].Elements()) {
      if (entry["id"].Text() != id) continue;
      const double price = entry["prices"][style.code].Number();
      // A catalogue entry without `on_sale` counts as available.
      products.push_back({.id = id,
                          .title = entry["title"].Text(),
                          .localizedPrice = price,
                          .localizedPriceString = WriteAmount(price, style),
                          .isoCurrencyCode = style.code,
                          .availableToPurchase = !entry.Find("on_sale") || entry["on_sale"].Bool()});
      break;
    }
  if (products.empty()) {
    onInitializeFailed.Raise(StoreInitFailure::NoProductsAvailable);
    co_return;
  }
  // The products are in place by now, so a handler can look up those of the purchases that follow.
  // The loop below runs over its own copy of the list, so a handler may confirm a purchase
  // meanwhile.
  onInitialized.Raise();
  // As a real store does, whatever was paid and never confirmed comes again.
  for (const StorePurchase& purchase : PendingPurchases()) onPurchaseProcessed.Raise(purchase);
}

// The pointer lasts until `products` is next refilled; `Sell` therefore uses it only before
// waiting for the dialog.
const StoreProduct* SimulatedInAppStore::Find(const std::string& productId) const {
  for (const StoreProduct& product : products)
    if (product.id == productId) return &product;
  return nullptr;
}

void SimulatedInAppStore::InitiatePurchase(std::string productId, std::string account) {
  ++purchaseCount;
  [[maybe_unused]] const Task<> done = Sell(std::move(productId), std::move(account));
}

Task<> SimulatedInAppStore::Sell(std::string productId, std::string account) {
  co_await NextFrame();
  const StoreProduct* product = Find(productId);
  if (!product || !product->availableToPurchase) {
    onPurchaseFailed.Raise(productId, StorePurchaseFailure::ProductUnavailable);
    co_return;
  }
  if (isSheetOpen) {
    onPurchaseFailed.Raise(productId, StorePurchaseFailure::ExistingPurchasePending);
    co_return;
  }
  // Set before the wait and cleared right after it, ahead of the later returns, so another
  // purchase is turned away only while the sheet is up.
  isSheetOpen = true;
  const std::string message =
      Localization::Format("Simulated_Store_Message", product->title, product->localizedPriceString);
  const ServiceOutcome outcome =
      answer ? *answer : co_await SimulatedDialog::ShowText("Simulated_Store_Title", message, kPictogram);
  isSheetOpen = false;
  if (outcome == ServiceOutcome::Cancelled) {
    onPurchaseFailed.Raise(productId, StorePurchaseFailure::UserCancelled);
    co_return;
  }
  // The network is checked after the sheet, so a connection lost while the dialog was open also
  // ends as a declined payment.
  if (outcome == ServiceOutcome::Failed || !Reachability::IsReachable()) {
    onPurchaseFailed.Raise(productId, StorePurchaseFailure::PaymentDeclined);
    co_return;
  }
  // Ten places fit the largest number `NewPaymentId` gives, 2147483647, so transaction ids have
  // one length: 42 becomes "SIM.0000000042". The payment id is a separate draw.
  StorePurchase purchase{.productId = productId,
                         .transactionId = fmt::format("SIM.{:010}", NewPaymentId()),
                         .paymentId = NewPaymentId(),
                         .account = std::move(account)};
  purchase.receipt = SignReceipt(purchase, Settings::GetString("storeReceiptKey"));
  // Kept before it is announced: a handler may confirm at once, and confirming removes only what
  // is already in the list.
  RecordPaid(purchase);
  onPurchaseProcessed.Raise(purchase);
}

void SimulatedInAppStore::RecordPaid(const StorePurchase& purchase) {
  std::vector<StorePurchase> pending = PendingPurchases();
  pending.push_back(purchase);
  KeepPending(pending);
}

// An id that is not in the list removes nothing, though the list is still written and flushed.
void SimulatedInAppStore::ConfirmPendingPurchase(const std::string& transactionId) {
  std::vector<StorePurchase> pending = PendingPurchases();
  std::erase_if(pending, [&](const StorePurchase& purchase) { return purchase.transactionId == transactionId; });
  KeepPending(pending);
}

InAppStoreService& InAppStore::Service() {
  if (!*service) *service = std::make_unique<SimulatedInAppStore>();
  return **service;
}

void InAppStore::Install(std::unique_ptr<InAppStoreService> installed) { *service = std::move(installed); }

SimulatedInAppStore& InAppStore::Simulate() {
  Install(std::make_unique<SimulatedInAppStore>());
  return static_cast<SimulatedInAppStore&>(**service);
}

}  // namespace Platform
