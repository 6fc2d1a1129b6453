#include "Backend/game/PurchaseLedger.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "Backend/auth/Jwt.h"
#include "Backend/game/Refusal.h"
#include "Backend/game/Transaction.h"
#include "Platform/core/Crypto.h"
#include "Platform/core/Json.h"

namespace Backend {
namespace {

using Platform::Json;
using Platform::JsonReader;

constexpr double kTierLimits[] = {10, 50, 200};

}  // namespace

PurchaseLedger::PurchaseLedger(Database& database, const std::filesystem::path& catalogue, std::string receiptKey)
    : database(database), receiptKey(std::move(receiptKey)) {
  // A payment id is the store's number within one account: two accounts may each have a payment 7. A table from
  // before, keyed on the payment id alone, is carried over row by row in one change, so that a stop half way leaves
  // the old table whole for the next start. An older version moved the rows in steps and, stopped between them, left
  // them in "game_payments_by_id": those are carried over too.
  constexpr const char* kColumns =
      "(payment_id INTEGER NOT NULL, uid INTEGER NOT NULL, product_id TEXT NOT NULL, cents INTEGER NOT NULL, "
      "position INTEGER NOT NULL, received_at INTEGER NOT NULL, PRIMARY KEY (uid, payment_id))";
  const auto exists = [&](const char* table) {
    return !database.Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).empty();
  };
  const auto copy = [&](const std::string& from) {
    // A payment booked again since the stop is there once already; any other row that does not fit stops it all.
    database.Run(("INSERT INTO game_payments (payment_id, uid, product_id, cents, position, received_at) "
                  "SELECT payment_id, uid, product_id, cents, position, received_at FROM " +
                  from +
                  " AS old WHERE NOT EXISTS (SELECT 1 FROM game_payments AS kept WHERE kept.uid = old.uid AND "
                  "kept.payment_id = old.payment_id)")
                     .c_str());
    database.Run(("DROP TABLE " + from).c_str());
  };
  Transaction migration(database);
  const bool oldShape = !database
                             .Run(
                                 "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'game_payments' AND "
                                 "sql LIKE '%payment_id INTEGER PRIMARY KEY%'")
                             .empty();
  if (oldShape) database.Run("ALTER TABLE game_payments RENAME TO game_payments_unkeyed");
  database.Run((std::string("CREATE TABLE IF NOT EXISTS game_payments ") + kColumns).c_str());
  if (oldShape) copy("game_payments_unkeyed");
  if (exists("game_payments_by_id")) copy("game_payments_by_id");
  migration.Commit();
  std::ifstream file(catalogue);
  if (!file) return;
  std::stringstream text;
  text << file.rdbuf();
  for (const JsonReader& product : JsonReader::Parse(text.str(), catalogue.string())["products"].Elements())
    dollarPrices.emplace(product["id"].Text(), product["prices"]["USD"].Number());
}

std::optional<std::string> PurchaseLedger::Record(std::int64_t uid, std::int64_t paymentId, std::int64_t position,
                                                  std::string_view receipt, std::int64_t now) {
  const size_t dot = receipt.find('.');
  if (receipt.size() > kMaxReceiptBytes || dot == std::string_view::npos)
    throw Refusal(Refusal::kBadRequest, "the receipt does not read");
  const std::optional<std::string> body = Platform::Crypto::Base64Decode(receipt.substr(0, dot));
  if (!body) throw Refusal(Refusal::kBadRequest, "the receipt does not read");
  if (receiptKey.empty() ||
      !Jwt::SameSecret(Platform::Crypto::HmacSha256Hex(receiptKey, *body), receipt.substr(dot + 1)))
    throw Refusal(Refusal::kForbidden, "the receipt is not the store's");
  const JsonReader claims = JsonReader::Parse(*body, "receipt");
  if (claims["payment_id"].Integer() != paymentId)
    throw Refusal(Refusal::kBadRequest, "the receipt is for another payment");
  if (claims["account"].Text() != std::to_string(uid))
    throw Refusal(Refusal::kForbidden, "the receipt was made for another account");
  // The owner's report sent again, because its answer never arrived, changes nothing and is answered as before.
  if (!database.Run("SELECT 1 FROM game_payments WHERE uid = ? AND payment_id = ?", {uid, paymentId}).empty())
    return std::nullopt;
  const std::string& product = claims["product_id"].Text();
  const auto price = dollarPrices.find(product);
  const std::int64_t cents = price == dollarPrices.end() ? 0 : std::llround(price->second * 100);
  database.Run(
      "INSERT INTO game_payments (payment_id, uid, product_id, cents, position, received_at) VALUES (?, ?, ?, ?, ?, ?)",
      {paymentId, uid, std::string_view(product), cents, position, now});
  return product;
}

int PurchaseLedger::PayerTier(std::int64_t uid, std::int64_t now) {
  const auto rows = database.Run(
      "SELECT COUNT(*), COALESCE(SUM(cents), 0), COALESCE(MAX(received_at), 0) FROM game_payments "
      "WHERE uid = ?",
      {uid});
  if (rows.empty() || std::stoll(rows[0][0]) == 0) return 0;
  if (now - std::stoll(rows[0][2]) > kLapsedSeconds) return 1;
  const double dollars = static_cast<double>(std::stoll(rows[0][1])) / 100;
  int tier = 2;
  for (const double limit : kTierLimits)
    if (dollars >= limit) ++tier;
  return tier;
}

void PurchaseLedger::Delete(std::int64_t uid) { database.Run("DELETE FROM game_payments WHERE uid = ?", {uid}); }

}  // namespace Backend
