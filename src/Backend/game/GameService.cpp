/*
 * Answers the game's requests by tying the stores, the design tables and the contests together.
 * AddRoutes binds each path to an operation, and Serve runs them all the same way: it reads the
 * body, opens a transaction, settles who is calling, runs the operation, commits and wraps the
 * answer. Login has to come first for a player, since it gives the token that Caller later asks
 * for. Operations report a wrong request by throwing, which leaves the transaction uncommitted and
 * becomes an error answer in Serve. The contests and rankings call back into this class for names,
 * guilds and table rows.
 */
#include "Backend/game/GameService.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

#include "Backend/auth/Jwt.h"
#include "Backend/game/Refusal.h"
#include "Backend/game/Transaction.h"
#include "Platform/core/Text.h"
#include "Platform/storage/Settings.h"

namespace Backend {

using namespace Platform;

namespace {

constexpr int kSuccess = 200;
// Paths under these two prefixes carry plain JSON both ways; Serve sends the others through the
// cipher.
constexpr std::string_view kPlainPrefix = "guild/";
constexpr std::string_view kAdminPrefix = "admin/";
constexpr size_t kMaxNoticeMessageBytes = 2048;

/// What a notice can give, by the game's item numbers: lives, coins, stars, boosters and timed kinds (1 to 14), a
/// reward box whose count names its group (15), the two tickets (22, 23); 0 is a message alone. Anything else the
/// game keeps no count of, so the player would be shown a gift and given nothing.
bool IsNoticeGift(std::int64_t itemId) { return (itemId >= 0 && itemId <= 15) || itemId == 22 || itemId == 23; }
// Token writes this audience and PlayerOf demands it, so changing it turns away the tokens already
// given out.
constexpr std::string_view kTokenAudience = "game";
// Login also takes this name as a sign that the player never chose one, and NicknameOf falls back
// on it.
constexpr std::string_view kDefaultNickname = "Player";
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// Bounds the push id and the admin key as well as the ids that accounts are found by.
constexpr size_t kMaxLoginIdBytes = 256;
constexpr size_t kMaxNicknameBytes = 64;
constexpr size_t kMaxNoticesPerPost = 1000;
/// A photo's pieces as the game writes them: a few entries "piece|draws".
constexpr size_t kMaxAlbumPieceBytes = 512;
constexpr size_t kMaxAlbumDateBytes = 32;
constexpr std::int64_t kMaxAlbumDraws = 100000;
/// The game's last level when the design data names none.
constexpr int kDefaultMaxLevel = 120;

/// What the rankings, the league, the guild ranking and the surveys answer
/// while none of them runs: empty lists, no current record, nothing to claim and no survey taken. The guilds' own paths
/// are the guild service's.
const std::map<std::string, std::string, std::less<>> kNothingRunning = {
    {"survey/user", R"({"is_completed":false})"},
    {"survey/submit", "{}"},
};

/// A date as the game reads one: "2024-03-01T09:15:00Z".
std::string DateText(std::int64_t unixSeconds) {
  // gmtime_r fills the caller's own struct, so threads do not share a result, and it gives UTC as
  // the closing Z promises. For 0 the text is "1970-01-01T00:00:00Z", whose 20 characters fit the
  // buffer.
  const std::time_t time = unixSeconds;
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// The same code goes into both code fields of the envelope. A refusal passes nullptr as its data,
// which is written as the JSON text null.
Reply Answered(int code, std::string_view message, const Json& data) {
  return Envelope(code, code, message, data.dump());
}

// A required whole number. Without bounds of its own, a caller gets the 32-bit range, which is why
// several callers can narrow the result to int.
std::int64_t Int(const JsonReader& record, std::string_view key, std::int64_t min = INT32_MIN,
                 std::int64_t max = INT32_MAX) {
  return record[key].Integer(min, max);
}

/// A whole number of a record that the server keeps but did not check, or 0.
std::int64_t IntOr(const Json& record, std::string_view key) {
  // A missing key, a text such as "3" and a fraction such as 3.0 all give 0, so a caller cannot
  // tell them from a stored 0.
  if (!record.is_object()) return 0;
  const auto value = record.find(key);
  return value != record.end() && value->is_number_integer() ? value->get<std::int64_t>() : 0;
}

// Picks what the weekly contests show of a player out of the save. A record that is no object
// gives the default profile, and a missing or lower "gid" still gives level 1.
WeeklyContests::Profile ProfileOf(const Json& record) {
  WeeklyContests::Profile profile;
  if (!record.is_object()) return profile;
  const auto nickname = record.find("nickname");
  if (nickname != record.end() && nickname->is_string()) profile.nickname = nickname->get<std::string>();
  profile.seasonPass = IntOr(record, "is_season_pass") != 0;
  profile.level = static_cast<int>(std::max<std::int64_t>(1, IntOr(record, "gid")));
  return profile;
}

// An optional text: a missing key and a null both give an empty one, so callers that need a value
// must test for that themselves. The limit counts bytes, not characters.
std::string BoundedText(const JsonReader& record, std::string_view key, size_t maxBytes) {
  const auto value = record.Find(key);
  if (!value || value->IsNull()) return {};
  if (value->Text().size() > maxBytes) value->Fail("is too long");
  return value->Text();
}

/// The device's offset from UTC that the request names, in seconds; 0 when it names none or a wrong one. No zone on
/// earth is more than 14 hours from UTC.
std::int64_t DeviceUtcOffset(const Request& request) {
  constexpr std::int64_t kMostOffset = 14 * 60 * 60;
  const auto header = request.headers.find("utc-offset");
  if (header == request.headers.end()) return 0;
  std::int64_t offset = 0;
  const std::string& text = header->second;
  // The number has to fill the whole header, because from_chars stops quietly at the first
  // character it cannot use. "32400" gives 32400, nine hours ahead, while "9h" stops at the h and
  // gives 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
  if (error != std::errc() || end != text.data() + text.size() || offset < -kMostOffset || offset > kMostOffset)
    return 0;
  return offset;
}

}  // namespace

// What Serve hands to an operation. The path, body and request are references into that one
// request, so an operation must not keep them after it returns.
struct GameService::Call {
  const std::string& path;
  /// The caller's user id; 0 on a path that anyone may ask.
  std::int64_t uid;
  const JsonReader& body;
  std::int64_t now;
  const Request& request;
};

// The signing key is not read here; until it is set by other means, Login refuses every sign-in.
GameService::Settings GameService::Settings::FromSettings() {
  using Platform::Settings::GetNumber;
  using Platform::Settings::GetString;
  return {.cipherKey = GetString("gameServerPayloadKey"),
          .tokenSeconds = static_cast<std::int64_t>(GetNumber("gameTokenSeconds")),
          .adminKey = GetString("backendAdminKey"),
          .receiptKey = GetString("storeReceiptKey"),
          .now = SystemNow};
}

// The settings parameter is moved into the member, so whatever needs a setting afterwards reads
// this->settings. The callbacks capture this, which ties the service to its address for as long as
// ranking, league and contests may call them.
GameService::GameService(Database& database, Settings settings, const SignInService& signIn,
                         const std::filesystem::path& content, const std::filesystem::path& levels)
    : database(database),
      settings(std::move(settings)),
      signIn(signIn),
      cipher(this->settings.cipherKey),
      accounts(database),
      albums(database),
      saves(database),
      purchases(database, content / "store" / "products.json", this->settings.receiptKey),
      reports(database),
      spec(database, content / "tables", levels),
      live(content / "backend"),
      ranking(database,
              [this](std::int64_t uid) {
                // The hook is tested at each call, not once at construction, so it may be set
                // later. Until then a player's guild is known by its id alone.
                return guildCardOf ? guildCardOf(uid) : GlobalRanking::Guild{.id = GuildOf(uid)};
              }),
      league(
          database, [this](const std::string& table) { return spec.Rows(table); },
          [this](std::int64_t uid) { return NicknameOf(uid); },
          [this](std::int64_t uid) {
            return guildCardOf ? guildCardOf(uid) : GlobalRanking::Guild{.id = GuildOf(uid)};
          }),
      contests(
          database, [this](std::int64_t uid) { return ProfileOf(saves.Load(uid)); },
          [this](std::int64_t uid) {
            return guildCardOf ? guildCardOf(uid) : GlobalRanking::Guild{.id = GuildOf(uid)};
          },
          [this](WeeklyContests::Kind kind) {
            // The design table "option" decides the level at which each contest opens; 36 and 46
            // stand in when it has no usable row.
            return kind == WeeklyContests::Kind::TalentShow ? OptionInt("TALENTSHOW_START_LEVEL", 36)
                                                            : OptionInt("WINSTREAK_START_LEVEL", 46);
          },
          [this](WeeklyContests::Kind kind, int rank) {
            const std::string type = kind == WeeklyContests::Kind::TalentShow ? "TalentShow" : "WinStreak";
            const Json rows = spec.Rows("ranking_event_reward");
            if (!rows.is_array()) return false;
            // Tells whether a rank has a reward: some row must name both this contest and exactly
            // this rank. Rows with a missing or wrongly typed field are passed over.
            return std::ranges::any_of(rows, [&](const Json& row) {
              const auto eventType = row.find("event_type");
              const auto ranking = row.find("ranking");
              return eventType != row.end() && eventType->is_string() && eventType->get<std::string>() == type &&
                     ranking != row.end() && ranking->is_number_integer() && ranking->get<int>() == rank;
            });
          }) {
  // The rest of the class calls now without testing it, so an unset clock is replaced before the
  // first request.
  if (!this->settings.now) this->settings.now = SystemNow;
  ranking.leagueOf = [this](std::int64_t uid, std::int64_t now) { return league.UserLeague(uid, now); };
}

// Binds every path to POST and to who may ask it. Several paths share one operation, which then
// tells them apart by call.path.
void GameService::AddRoutes(Routes& routes) {
  const std::pair<const char*, Operation> operations[] = {
      {"version/getBuildInfo", {Access::Anyone, &GameService::BuildInfo}},
      {"user/login", {Access::Anyone, &GameService::Login}},
      {"user/save", {Access::Player, &GameService::Save}},
      {"user/getABTestInfo", {Access::Player, &GameService::AbTest}},
      {"user/setUserNickname", {Access::Player, &GameService::SetNickname}},
      {"user/deleteUser", {Access::Player, &GameService::DeleteUser}},
      {"user/setReadUserNotice", {Access::Player, &GameService::ReadNotices}},
      {"user/setAttendanceReward", {Access::Player, &GameService::ClaimAttendance}},
      {"user/setComebackReward", {Access::Player, &GameService::ClaimComeback}},
      {"user/setUserCollectionAlbum", {Access::Player, &GameService::SaveAlbumPhoto}},
      {"user/afterPurchase", {Access::Player, &GameService::AfterPurchase}},
      {"spec/getSpecDataVersion", {Access::Anyone, &GameService::SpecVersions}},
      {"spec/getSpecData", {Access::Anyone, &GameService::SpecData}},
      {"spec/getSpecAllData", {Access::Anyone, &GameService::SpecAllData}},
      {"game/gameStart", {Access::Player, &GameService::GameStart}},
      {"league/gameStart", {Access::Player, &GameService::GameStart}},
      {"game/gameEnd", {Access::Player, &GameService::GameEnd}},
      {"league/gameEnd", {Access::Player, &GameService::GameEnd}},
      {"game/offlineGameEnd", {Access::Player, &GameService::GameEnd}},
      {"game/getGlobalRankingInfo", {Access::Player, &GameService::GlobalBoard}},
      {"league/getLeagueInfo", {Access::Player, &GameService::LeagueInfo}},
      {"league/getLeagueRankingInfo", {Access::Player, &GameService::LeagueRanking}},
      {"league/getRewardUserList", {Access::Player, &GameService::LeagueFinalList}},
      {"league/setRankingReward", {Access::Player, &GameService::LeagueClaim}},
      {"admin/postNotice", {Access::Admin, &GameService::PostNotice}},
  };
  // The table is local to this method, so each handler takes its own copy of the path and the
  // operation.
  for (const auto& [path, operation] : operations)
    routes[fmt::format("POST /{}", path)] = [this, path = std::string(path), operation](const Request& request) {
      return Serve(path, operation, request);
    };
  using ContestPath = Json (WeeklyContests::*)(std::int64_t, const JsonReader&, std::int64_t);
  // The contests' own methods share one signature, so a table of member pointers serves them
  // without a wrapper method for each.
  const std::pair<const char*, ContestPath> contestPaths[] = {
      {"game/getTalentRankingInfo", &WeeklyContests::TalentRanking},
      {"game/getTalentRewardUserList", &WeeklyContests::TalentRewardUsers},
      {"game/setTalentRankingReward", &WeeklyContests::TalentClaim},
      {"competition/winStreakResult", &WeeklyContests::StreakResult},
      {"competition/getWinStreakRankingInfo", &WeeklyContests::StreakRanking},
      {"competition/getWinStreakRewardUserList", &WeeklyContests::StreakRewardUsers},
      {"competition/setWinStreakRankingReward", &WeeklyContests::StreakClaim},
  };
  for (const auto& [path, answer] : contestPaths)
    Delegate(routes, path, [this, answer](std::int64_t uid, const JsonReader& body) {
      // A delegated answer is handed only the uid and the body, so the time is read here again.
      return (contests.*answer)(uid, body, settings.now());
    });
  for (const auto& [path, answer] : kNothingRunning)
    routes[fmt::format("POST /{}", path)] = [this, path](const Request& request) {
      return Serve(path, {Access::Player, &GameService::NothingRunning}, request);
    };
}

// Lets another service answer a path for signed-in players with the same cipher, token check and
// transaction as the operations here. The null answer is never called, since Serve looks at
// delegated first.
void GameService::Delegate(Routes& routes, const std::string& path, Delegated answer) {
  const Operation operation{.access = Access::Player, .answer = nullptr, .delegated = std::move(answer)};
  routes[fmt::format("POST /{}", path)] = [this, path, operation](const Request& request) {
    return Serve(path, operation, request);
  };
}

// The order matters: the body is read before the transaction opens, and the caller is settled
// before the operation runs. A Refusal keeps its own code and a FormatError becomes a bad request;
// other exceptions pass on to the caller of Serve.
Reply GameService::Serve(const std::string& path, const Operation& operation, const Request& request) {
  const bool plain = path.starts_with(kPlainPrefix) || path.starts_with(kAdminPrefix);
  // Comes before any parsing, so a path that is out of service costs no deciphering and no
  // transaction.
  if (settings.isOutOfService && settings.isOutOfService(path))
    return Answered(Refusal::kUnavailable, "the service is out of order", nullptr);
  try {
    const JsonReader body = plain ? JsonReader::Parse(request.body, "request") : Deciphered(request.body);
    if (!body.IsObject()) body.Fail("is not a request");

    // One request is one change on the disk: a refusal half-way leaves nothing of it behind.
    Transaction transaction(database);
    // Read once and passed on in Call, so the steps of an operation that use it agree on the time
    // even across a day's end.
    const std::int64_t now = settings.now();
    // An empty key in the settings closes the admin paths to everyone. Without that test, a body
    // with no "admin_key" would read as empty text and match it.
    if (operation.access == Access::Admin &&
        (settings.adminKey.empty() || BoundedText(body, "admin_key", kMaxLoginIdBytes) != settings.adminKey))
      throw Refusal(Refusal::kUnauthorized, "the request does not carry the admin key");
    // Admin operations and open paths get 0, so they must take any player they act on from the
    // body.
    const std::int64_t uid = operation.access == Access::Player ? Caller(request, body) : 0;
    const Json data =
        operation.delegated
            ? operation.delegated(uid, body)
            : (this->*operation.answer)({.path = path, .uid = uid, .body = body, .now = now, .request = request});
    transaction.Commit();
    // Only a successful answer is enciphered, as {"r": ...}; the error answers below go out
    // readable on every path.
    return Answered(kSuccess, "", plain ? data : Json{{"r", cipher.Encipher(data.dump())}});
  } catch (const Refusal& refusal) {
    return Answered(refusal.code, refusal.what(), nullptr);
  } catch (const FormatError& error) {
    return Answered(Refusal::kBadRequest, error.what(), nullptr);
  }
}

// Unwraps {"k": "..."} and parses the text inside as the real request. A body without a text under
// "k" and one that the cipher cannot read are both refused before any operation sees them.
JsonReader GameService::Deciphered(const std::string& requestBody) const {
  const JsonReader outer = JsonReader::Parse(requestBody, "request");
  const auto enciphered = outer.IsObject() ? outer.Find("k") : std::nullopt;
  if (!enciphered || !enciphered->IsText()) throw Refusal(Refusal::kBadRequest, "the request is not enciphered");
  const std::optional<std::string> text = cipher.Decipher(enciphered->Text());
  if (!text) throw Refusal(Refusal::kBadRequest, "the request does not decipher");
  return JsonReader::Parse(*text, "request");
}

// Gives the player a token stands for, or none. The signature, audience and age are checked
// against the same settings that Token signs with.
std::optional<std::int64_t> GameService::PlayerOf(std::string_view authorization) {
  const std::optional<std::int64_t> uid = Jwt::VerifiedUser(authorization,
                                                            {.key = settings.signingKey,
                                                             .audience = kTokenAudience,
                                                             .nowSeconds = settings.now(),
                                                             .maxSeconds = settings.tokenSeconds},
                                                            AccountStore::kUidLimit);
  // A token can outlive its account, so the account is looked up each time; otherwise a deleted
  // player could go on writing saves.
  if (!uid || !accounts.Exists(*uid)) return std::nullopt;
  return uid;
}

// Requires the token and the uid in the body to name the same player. Operations then use the uid
// given back here as call.uid and need no check of their own.
std::int64_t GameService::Caller(const Request& request, const JsonReader& envelope) {
  const auto header = request.headers.find("authorization");
  if (header == request.headers.end()) throw Refusal(Refusal::kUnauthorized, "the request carries no token");
  const std::optional<std::int64_t> tokenUid = PlayerOf(header->second);
  if (!tokenUid) throw Refusal(Refusal::kUnauthorized, "the token is not valid");
  if (Int(envelope, "uid", 0, AccountStore::kUidLimit - 1) != *tokenUid)
    throw Refusal(Refusal::kUnauthorized, "the token is another player's");
  return *tokenUid;
}

// The claims mirror what PlayerOf checks. With a lifetime of 3600 seconds, a token issued at 1000
// carries an "exp" of 4600.
std::string GameService::Token(std::int64_t uid) const {
  const std::int64_t now = settings.now();
  const Json claims = {
      {"sub", std::to_string(uid)}, {"aud", kTokenAudience}, {"iat", now}, {"exp", now + settings.tokenSeconds}};
  return Jwt::Sign(claims.dump(), settings.signingKey);
}

Json GameService::BuildInfo(const Call& call) {
  return live.BuildInfo(BoundedText(call.body, "user_version", kMaxNicknameBytes));
}

// Proves the sign-in, finds or creates the account, brings the save up to date and only then
// gathers the reply, so that the reply shows what this very sign-in changed.
Json GameService::Login(const Call& call) {
  // Stops before an account is made, since no usable token could be given for it.
  if (settings.signingKey.empty()) throw Refusal(Refusal::kUnavailable, "the game server has no signing key");
  const std::string platform = call.body["auth_platform"].Text();
  std::string loginId;
  // A guest is known by its device and shows no further proof; the social kinds must pass the
  // assertion check below.
  if (platform == "guest")
    loginId = BoundedText(call.body, "device_id", kMaxLoginIdBytes);
  else if (platform == "facebook" || platform == "apple")
    loginId = BoundedText(call.body, "auth_id", kMaxLoginIdBytes);
  else
    call.body["auth_platform"].Fail("is no way to sign in");
  if (loginId.empty()) throw Refusal(Refusal::kBadRequest, "the sign-in names no account");
  if (platform != "guest") {
    // The assertion is checked against the platform and the id together, so proof for one account
    // does not open another.
    const auto assertion = call.request.headers.find("sign-in-assertion");
    if (assertion == call.request.headers.end() || !signIn.Proves(assertion->second, platform, loginId, call.now))
      throw Refusal(Refusal::kUnauthorized, "the sign-in is not proven");
  }
  const std::string nickname = BoundedText(call.body, "nickname", kMaxNicknameBytes);
  const std::string pushId = BoundedText(call.body, "push_id", kMaxLoginIdBytes);

  // The platform in front keeps equal ids apart: "guest:abc" and "facebook:abc" are two accounts.
  const AccountStore::Account account = accounts.SignIn(platform + ':' + loginId, pushId, call.now);
  if (account.isNew) {
    saves.Create(account.uid, nickname.empty() ? kDefaultNickname : nickname);
  } else {
    // A name chosen for the account is kept; a social sign-in names one that was never chosen.
    const Json stored = saves.Load(account.uid).value("nickname", Json());
    // The name is written only when the request brings a real one and the save holds none, an
    // empty one or the default. A stored "Mia" stays when the sign-in says "Sam".
    if (!nickname.empty() && nickname != kDefaultNickname &&
        (!stored.is_string() || stored == "" || stored == kDefaultNickname))
      saves.Set(account.uid, "nickname", nickname);
    // Whole days count, the rest is dropped: 200000 seconds away make 2 days. An account with no
    // earlier access gets no offer.
    if (account.lastAccessAt)
      if (const auto due = DueComeback((call.now - *account.lastAccessAt) / kSecondsPerDay))
        accounts.OfferComeback(account.uid, *due);
  }
  // Loaded again after the branches above, so a new save or a name just set is part of the reply.
  Json record = saves.Load(account.uid);
  record["attendance_info"] = accounts.Attendance(account.uid);
  // Read after the offer above, so a comeback found due now is already in this reply, and one
  // offered at an earlier sign-in is still there if not taken.
  const std::optional<AccountStore::Comeback> comeback = accounts.OfferedComeback(account.uid);
  const std::vector<std::int64_t> read = accounts.ReadNotices(account.uid);

  Json notices = Json::array();
  Json offered = live.Notices();
  // Notices for everyone and those for this player go through one filter; their ids come from
  // separate ranges, so one list of read ids serves both.
  for (Json& notice : accounts.PlayerNotices(account.uid)) offered.push_back(std::move(notice));
  for (Json notice : offered) {
    // A notice already read is left out of the reply, which is why those that remain can all be
    // marked unread.
    if (std::ranges::find(read, notice["id"].get<std::int64_t>()) != read.end()) continue;
    notice["uid"] = account.uid;
    notice["is_read"] = 0;
    notices.push_back(std::move(notice));
  }
  Json reply = {{"user_info", std::move(record)},
                {"is_new", account.isNew},
                {"token", Token(account.uid)},
                {"last_access_at", account.lastAccessAt ? Json(DateText(*account.lastAccessAt)) : Json()},
                {"created_at", DateText(account.createdAt)},
                {"comeback_result", 0},
                {"server_time", call.now},
                {"server_timezone", "UTC"},
                {"user_notice", std::move(notices)},
                {"is_league_enter", league.IsEntered(account.uid, call.now)},
                {"current_user_league", league.LoginState(account.uid, call.now)},
                {"is_force_update", 0},
                {"guild_id", GuildOf(account.uid)},
                {"user_pu_tier", purchases.PayerTier(account.uid, call.now)},
                {"user_collection_album_list", albums.Records(account.uid)}};
  // Works on the finished reply, because the contests add their own fields to it.
  contests.AddLoginStates(account.uid, call.now, reply);
  if (comeback)
    reply["comeback_reward"] = {
        {"id", comeback->id}, {"comeback_daycount", comeback->days}, {"reward_group_id", comeback->rewardGroupId}};
  return reply;
}

// Finds the row with the longest absence that the player has reached. With rows for 3, 7 and 30
// days, 10 days away picks the row for 7, while the offer itself records 10. Fewer than 3 days
// would give none.
std::optional<AccountStore::Comeback> GameService::DueComeback(std::int64_t daysAway) {
  std::optional<AccountStore::Comeback> due;
  std::int64_t dueAfter = 0;
  for (const Json& row : spec.Rows("comeback_reward")) {
    const std::int64_t days = IntOr(row, "comback_daycount");
    // Skips rows without a positive day count, rows not reached yet and rows no better than the
    // one held, so the table may be in any order and the first of two equal rows wins.
    if (days < 1 || days > daysAway || days <= dueAfter) continue;
    dueAfter = days;
    due = AccountStore::Comeback{
        .id = IntOr(row, "id"), .days = daysAway, .rewardGroupId = IntOr(row, "reward_group_id")};
  }
  return due;
}

Json GameService::Save(const Call& call) { return {{"sync_version", saves.Merge(call.uid, call.body["user_info"])}}; }

Json GameService::AbTest(const Call& call) { return live.AbTest(call.uid); }

// Unlike at login, where a missing name is fine, an empty one is refused here, so this path cannot
// blank the stored name.
Json GameService::SetNickname(const Call& call) {
  const std::string nickname = BoundedText(call.body, "nickname", kMaxNicknameBytes);
  if (nickname.empty()) call.body["nickname"].Fail("is empty");
  saves.Set(call.uid, "nickname", nickname);
  return {{"is_reward", 0}};
}

// Each store drops its own rows for the player. The transaction in Serve joins the five calls, so
// a failure in one leaves the account and its data in place.
Json GameService::DeleteUser(const Call& call) {
  accounts.Delete(call.uid);
  albums.Delete(call.uid);
  purchases.Delete(call.uid);
  saves.Delete(call.uid);
  reports.Delete(call.uid);
  return {{"success_count", 1}};
}

Json GameService::PostNotice(const Call& call) {
  // The "uid" here names who receives the notice, not who asks; call.uid is 0 on an admin path.
  const std::int64_t uid = Int(call.body, "uid", 1, AccountStore::kUidLimit - 1);
  if (!accounts.Exists(uid)) call.body["uid"].Fail("is no player");
  const std::string message = BoundedText(call.body, "message", kMaxNoticeMessageBytes);
  // Leaving out the item means 0, a message without a gift, which passes the test below.
  const std::int64_t itemId = call.body.Find("item_id") ? Int(call.body, "item_id", 0, INT32_MAX) : 0;
  if (!IsNoticeGift(itemId)) call.body["item_id"].Fail("is no item that a notice can give");
  const std::int64_t itemCount = call.body.Find("item_count") ? Int(call.body, "item_count", 0, INT32_MAX) : 0;
  return {{"id", accounts.PostNotice(uid, message, itemId, itemCount)}};
}

Json GameService::ReadNotices(const Call& call) {
  const std::vector<JsonReader> list = call.body["id_list"].Elements();
  // Tested before the ids are converted; 1000 ids pass and 1001 fail.
  if (list.size() > kMaxNoticesPerPost) call.body["id_list"].Fail("is too long");
  std::vector<std::int64_t> ids;
  // The 32-bit range still covers the ids of player notices, which start at 1000000000.
  for (const JsonReader& id : list) ids.push_back(id.Integer(INT32_MIN, INT32_MAX));
  accounts.MarkNoticesRead(call.uid, ids);
  return Json::object();
}

Json GameService::ClaimAttendance(const Call& call) {
  const JsonReader& body = call.body;
  // Days start at 1, so a claim for day 0 is refused before anything is stored.
  accounts.ClaimAttendance(call.uid, Int(body, "attendance_id"), Int(body, "day", 1), Int(body, "reward_group_id"),
                           Int(body, "received_timestamp"));
  return Json::object();
}

// Checks the photo against the design tables before a single row is written. The piece list is
// stored as it came, so the loop below is what keeps unknown pieces and wild counts out of the
// albums.
Json GameService::SaveAlbumPhoto(const Call& call) {
  const JsonReader& body = call.body;
  const std::int64_t type = Int(body, "type", 1, 2);
  // Type 2 is looked up in the event albums and type 1 in the regular ones; the same photo id may
  // stand for different photos in the two.
  const Json& rows = spec.Rows(type == 2 ? "collect_album_event" : "collect_album");
  const std::int64_t albumId = Int(body, "album_id", 1, INT32_MAX);
  const JsonReader photo = body["photo_info"];
  const std::int64_t photoId = Int(photo, "photo_id", 1, INT32_MAX);
  // Only a photo of the tables, in the album that the tables put it in.
  const auto row =
      std::find_if(rows.begin(), rows.end(), [photoId](const Json& r) { return IntOr(r, "id") == photoId; });
  if (row == rows.end()) photo["photo_id"].Fail("names no photo");
  if (IntOr(*row, "album") != albumId) body["album_id"].Fail("is not the photo's album");
  // A row without this field gives 0, and then every piece named in the list is refused.
  const std::int64_t pieces = IntOr(*row, "max_piece_count");
  const std::string list = BoundedText(photo, "piece_id_list", kMaxAlbumPieceBytes);
  // For "3|2,5," piece 3 was drawn twice, piece 5 has no count and passes as one, and the blank
  // after the last comma is skipped.
  for (const std::string& entry : Text::Split(list, ',', Text::Empties::Keep)) {
    if (Text::IsBlank(entry)) continue;
    const std::vector<std::string> parts = Text::Split(entry, '|', Text::Empties::Keep);
    // Accepts digits that fill the whole text, so "3x", " 3" and an empty text give nothing
    // instead of a partial number.
    const auto number = [](const std::string& text) -> std::optional<std::int64_t> {
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
      return value;
    };
    const std::optional<std::int64_t> piece = number(parts[0]);
    const std::optional<std::int64_t> count = parts.size() == 2 ? number(parts[1]) : std::optional<std::int64_t>(1);
    // Keeping the empty parts lets this line catch "3|", whose second part is no number, and
    // "3|2|1", which has one part too many.
    if (parts.size() > 2 || !piece || *piece < 1 || *piece > pieces || !count || *count < 1 || *count > kMaxAlbumDraws)
      photo["piece_id_list"].Fail("holds a piece that the photo does not have");
  }
  // A missing date is stored as an empty text, which AlbumStore::Save lets a later date replace.
  albums.Save(call.uid, {.type = type,
                         .albumId = albumId,
                         .photoId = photoId,
                         .pieces = list,
                         .completedDate = BoundedText(photo, "completed_date", kMaxAlbumDateBytes)});
  return {{"is_reward", 0}};
}

Json GameService::ClaimComeback(const Call& call) {
  accounts.TakeComeback(call.uid, Int(call.body, "comeback_id"), Int(call.body, "received_timestamp"));
  return Json::object();
}

// Records the receipt first, then works out the tier, so the tier given back can take this
// purchase into account.
Json GameService::AfterPurchase(const Call& call) {
  const std::int64_t paymentId = Int(call.body, "payment_id", 1);
  const std::optional<std::string> product =
      purchases.Record(call.uid, paymentId, Int(call.body, "position", 0, 1),
                       BoundedText(call.body, "receipt", PurchaseLedger::kMaxReceiptBytes), call.now);
  Json reply = {{"user_pu_tier", purchases.PayerTier(call.uid, call.now)}};
  // Without a product from the ledger, neither the purchase count nor the guild message below is
  // touched; only the tier goes back.
  if (!product) return reply;
  const Json record = saves.Load(call.uid);
  saves.Set(call.uid, "pay_count", IntOr(record, "pay_count") + 1);
  if (Json gift = VipGift(call.uid, paymentId, *product); !gift.is_null()) reply["chat_data"] = std::move(gift);
  return reply;
}

// Builds the guild message that announces a VIP pass, or gives null when there is nothing to
// announce: another product, no guild, no list of members, or a buyer missing from that list.
Json GameService::VipGift(std::int64_t buyer, std::int64_t paymentId, std::string_view product) {
  // The store's product of the VIP pass, on every store; the receipt names it, the client's word counts for nothing.
  constexpr std::string_view kVipPassProducts[] = {"vip_pass", "ap_vip_pass"};
  constexpr int kVipPassMessage = 102;
  constexpr int kAnnounce = 1;
  if (std::ranges::find(kVipPassProducts, product) == std::end(kVipPassProducts)) return nullptr;
  const std::int64_t guild = GuildOf(buyer);
  if (guild == 0 || !matesOf) return nullptr;
  const std::vector<Mate> mates = matesOf(guild);
  // The buyer's entry in the member list supplies the name shown in the message.
  const auto self = std::ranges::find(mates, buyer, &Mate::uid);
  if (self == mates.end()) return nullptr;
  Json gifts = Json::array();
  // The buyer gets no gift from the own pass: with members 5, 7 and 9 and buyer 7, the list names
  // 5 and 9. A buyer alone in the guild gives an empty list.
  for (const Mate& mate : mates)
    if (mate.uid != buyer) gifts.push_back({{"uid", mate.uid}});
  // Shaped as the game reads a guild chat message: whole numbers for the ids, the gift's kind as a text.
  return {{"app_id", chatAppId},
          {"channel_id", guild},
          {"uid", buyer},
          {"name", self->nickname},
          {"message", ""},
          {"message_type", kVipPassMessage},
          {"extra_param",
           {{"gift_type", "1"}, {"payment_id", paymentId}, {"action_type", kAnnounce}, {"gift_uid_list", gifts}}}};
}

Json GameService::SpecVersions(const Call&) { return spec.Versions(); }

Json GameService::SpecData(const Call& call) {
  // Empty names are dropped, so "a,,b" asks for the tables a and b.
  return spec.Tables(Text::Split(call.body["spec_list"].Text(), ',', Text::Empties::Skip));
}

Json GameService::SpecAllData(const Call&) { return spec.Tables(std::nullopt); }

// Serves normal and league rounds alike; the path goes along to the reports, so the two can be
// told apart there.
Json GameService::GameStart(const Call& call) {
  return {{"game_id", reports.Start(call.uid, call.path, call.body, call.now)},
          {"open_talent_show", contests.IsOpen(call.uid, WeeklyContests::Kind::TalentShow, call.now)},
          {"open_win_streak", contests.IsOpen(call.uid, WeeklyContests::Kind::WinStreak, call.now)}};
}

// Every ended round is reported first, whichever of the three paths it came by. League rounds then
// also move the league, and offline rounds stop there with an empty answer.
Json GameService::GameEnd(const Call& call) {
  const PlayReports::End end = reports.Finish(call.uid, call.path, call.body, call.now);
  if (call.path == "league/gameEnd")
    league.RoundEnd(call.uid, static_cast<int>(Int(call.body, "league_id")), static_cast<int>(Int(call.body, "gid")),
                    Int(call.body, "is_clear") == 1, static_cast<int>(Int(call.body, "current_tiara")), call.now);
  if (call.path == "game/offlineGameEnd") return Json::object();
  // Cups count for a won level only, at most a super-hard level's.
  constexpr int kMostCups = 5;
  const auto cups = call.body.Find("current_cup");
  const auto cleared = call.body.Find("is_clear");
  // A report that was already received counts no cups, so a client that sends it twice gains
  // nothing more. A first report with "is_clear" 1 and "current_cup" 3 gives 3.
  const int won =
      !end.repeated && cups && cleared && cleared->Integer() == 1 ? static_cast<int>(cups->Integer(0, kMostCups)) : 0;
  // AddCups is called even with 0 cups, because its result fills the contest's part of the answer.
  return {{"server_clear_time", DateText(end.receivedAt)},
          {"user_talent_show_info", contests.AddCups(call.uid, won, call.now)},
          {"open_win_streak", contests.IsOpen(call.uid, WeeklyContests::Kind::WinStreak, call.now)},
          {"guild_id", GuildOf(call.uid)}};
}

Json GameService::GlobalBoard(const Call& call) { return ranking.Board(call.uid, call.now, MaxLevel()); }

Json GameService::LeagueInfo(const Call& call) {
  // Entering is the one league call that is given the device's offset from UTC.
  return league.Enter(call.uid, call.now, DeviceUtcOffset(call.request));
}

Json GameService::LeagueRanking(const Call& call) { return league.Ranking(call.uid, call.now); }

Json GameService::LeagueFinalList(const Call& call) {
  return league.FinalList(call.uid, static_cast<int>(Int(call.body, "league_id")), call.now);
}

Json GameService::LeagueClaim(const Call& call) {
  return league.Claim(call.uid, static_cast<int>(Int(call.body, "league_id")), call.now);
}

// Asks the table directly and falls back on the default name, so a player without a save or with
// an unreadable one does not break a ranking that lists them.
std::string GameService::NicknameOf(std::int64_t uid) {
  const auto found = database.Run("SELECT record FROM game_saves WHERE uid = ?", {uid});
  if (found.empty()) return std::string(kDefaultNickname);
  // With exceptions turned off, a broken text gives a discarded value, which is no object and so
  // leads to the default name.
  const Json record = Json::parse(found[0][0], nullptr, false);
  const auto nickname = record.is_object() ? record.find("nickname") : record.end();
  return record.is_object() && nickname != record.end() && nickname->is_string() ? nickname->get<std::string>()
                                                                                 : std::string(kDefaultNickname);
}

// Gathers a player's standing from the league, the save and the plays. Each part that is missing
// leaves its default in place, so one gap does not lose the others.
GameService::Standing GameService::StandingOf(std::int64_t uid) {
  Standing standing;
  const std::int64_t now = settings.now();
  if (const Json place = league.UserLeague(uid, now); place.is_object())
    standing.tiara = static_cast<int>(IntOr(place, "tiara"));
  try {
    standing.seasonPass = IntOr(saves.Load(uid), "is_season_pass") != 0;
  } catch (const std::exception&) {
    // A player without a save has no pass.
  }
  const auto rows = database.Run("SELECT MAX(started_at) FROM game_plays WHERE uid = ?", {uid});
  // MAX over no rows still gives one row, so the value itself is tested too; std::stoll would
  // throw on an empty text. A start later than now counts as 0 seconds ago.
  if (!rows.empty() && !rows[0].empty() && !rows[0][0].empty())
    standing.sincePlayed = std::max<std::int64_t>(now - std::stoll(rows[0][0]), 0);
  return standing;
}

int GameService::MaxLevel() {
  const Json versions = spec.Rows("mobile_version");
  // Only the first row counts; an absent or empty table gives 120.
  return versions.empty() ? kDefaultMaxLevel : static_cast<int>(IntOr(versions[0], "max_level"));
}

// Options are stored as text, so "40" becomes 40. The first row with this id and a text value
// decides: if it holds no number or one too large for int, the fallback is used and later rows are
// not tried.
int GameService::OptionInt(std::string_view id, int fallback) {
  for (const Json& row : spec.Rows("option")) {
    const auto key = row.find("option_id");
    const auto value = row.find("option_value");
    if (key == row.end() || *key != id || value == row.end() || !value->is_string()) continue;
    try {
      return std::stoi(value->get<std::string>());
    } catch (const std::exception&) {
      return fallback;
    }
  }
  return fallback;
}

// The lookup is not tested because AddRoutes binds this operation only to paths taken from the
// same map.
Json GameService::NothingRunning(const Call& call) { return Json::parse(kNothingRunning.find(call.path)->second); }

}  // namespace Backend
