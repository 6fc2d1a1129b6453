#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Backend/Database.h"

namespace Backend {

/// The payments that players report after the store has taken them. Each payment counts once, for the account that
/// the store's signed receipt names, and the history of what an account paid gives its payer tier.
class PurchaseLedger {
public:
  /// `catalogue` is the store's product list, read for the dollar price of each product; `receiptKey` checks the
  /// receipts ("storeReceiptKey"; empty accepts none).
  PurchaseLedger(Database& database, const std::filesystem::path& catalogue, std::string receiptKey);

  /// Books the payment of a receipt for `uid` and gives the store product it paid for; nothing, booking nothing, when
  /// `uid` has booked it already. A payment id
  /// counts within its account, so another account's payment of the same id is another payment. Throws a `Refusal`:
  /// 400 for a receipt that does not read or does not name `paymentId`, 403 for one signed with another key or made
  /// for another account.
  std::optional<std::string> Record(std::int64_t uid, std::int64_t paymentId, std::int64_t position,
                                    std::string_view receipt, std::int64_t now);
  /// 0 never paid; 1 nothing for 30 days; then by the dollars paid in all: 2 under 10, 3 under 50, 4 under 200, 5 more.
  int PayerTier(std::int64_t uid, std::int64_t now);
  void Delete(std::int64_t uid);

  /// A receipt is a few hundred bytes; anything far longer is not one.
  static constexpr size_t kMaxReceiptBytes = 2048;
  static constexpr std::int64_t kLapsedSeconds = 30 * 24 * 3600;

private:
  Database& database;
  std::string receiptKey;
  /// Dollars by store product id.
  std::map<std::string, double, std::less<>> dollarPrices;
};

}  // namespace Backend
