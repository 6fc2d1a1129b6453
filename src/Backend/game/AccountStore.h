#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Backend/Database.h"
#include "Platform/core/Json.h"

namespace Backend {

/// The players' accounts, each found by the way it signs in: a guest by its device, a social account by its id there.
/// Beside the account it keeps what the server decides for the player: the notices read, the attendance claimed, the
/// comeback reward on offer and the purchases. Callers hold a `Transaction` around a change that spans several calls.
class AccountStore {
public:
  /// User ids stay below this.
  static constexpr std::int64_t kUidLimit = 10'000'000;

  explicit AccountStore(Database& database);

  struct Account {
    std::int64_t uid = 0;
    bool isNew = false;
    std::int64_t createdAt = 0;
    /// The access before this sign-in; none for a new account.
    std::optional<std::int64_t> lastAccessAt;
    int payerTier = 0;
  };
  /// Finds or creates the account of a sign-in and records the access. Throws a `Refusal` when no user id is left.
  Account SignIn(std::string_view loginKey, std::string_view pushId, std::int64_t now);
  bool Exists(std::int64_t uid);
  /// 0 for a player who has paid nothing.
  int PayerTier(std::int64_t uid);
  void Delete(std::int64_t uid);

  std::vector<std::int64_t> ReadNotices(std::int64_t uid);
  void MarkNoticesRead(std::int64_t uid, const std::vector<std::int64_t>& ids);
  /// Notices sent to one player have ids from here on, apart from those of "notices.json".
  static constexpr std::int64_t kPlayerNoticeIds = 1'000'000'000;
  /// A notice for one player, with a gift; gives its id.
  std::int64_t PostNotice(std::int64_t uid, std::string_view message, std::int64_t itemId, std::int64_t itemCount);
  /// The notices sent to the player, read or not, as {"id", "message", "item_id", "item_count"}.
  Platform::Json PlayerNotices(std::int64_t uid);

  /// The rows of "attendance_info": the last claim of each calendar.
  Platform::Json Attendance(std::int64_t uid);
  void ClaimAttendance(std::int64_t uid, std::int64_t attendanceId, std::int64_t day, std::int64_t rewardId,
                       std::int64_t receivedAt);

  struct Comeback {
    std::int64_t id = 0;
    std::int64_t days = 0;
    std::int64_t rewardGroupId = 0;
  };
  /// Offered from sign-in to sign-in until it is taken.
  std::optional<Comeback> OfferedComeback(std::int64_t uid);
  void OfferComeback(std::int64_t uid, const Comeback& comeback);
  void TakeComeback(std::int64_t uid, std::int64_t comebackId, std::int64_t receivedAt);

private:
  Database& database;
};

}  // namespace Backend
