#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Backend/Database.h"
#include "Backend/Routes.h"
#include "Backend/game/AccountStore.h"
#include "Backend/game/AlbumStore.h"
#include "Backend/game/GlobalRanking.h"
#include "Backend/game/League.h"
#include "Backend/game/LiveContent.h"
#include "Backend/game/PayloadCipher.h"
#include "Backend/game/PlayReports.h"
#include "Backend/game/PurchaseLedger.h"
#include "Backend/game/SaveStore.h"
#include "Backend/game/SpecService.h"
#include "Backend/game/WeeklyContests.h"
#include "Backend/signin/SignInService.h"

namespace Backend {

/// The game server. Every path takes a POST whose body is {"k": the request enciphered} ("guild/" paths: the request
/// as it is) and answers {"code", "msg", "data"}, with `data` as {"r": the reply enciphered} (plain for "guild/").
/// A request carries the envelope keys of the game; all but build info, login and the design tables need the token
/// that login gave, for the user id that the envelope names. Nothing here writes a token or a key anywhere.
class GameService {
public:
  struct Settings {
    /// The payload cipher's 16-character key, which the game shares ("gameServerPayloadKey").
    std::string cipherKey;
    /// Signs the tokens that login hands out, which last "gameTokenSeconds"; the server puts its data folder's own key
    /// (`SigningKey`) in place of an empty one.
    std::string signingKey;
    std::int64_t tokenSeconds = 0;
    /// Opens the "admin/" paths ("backendAdminKey"); empty keeps them shut.
    std::string adminKey;
    /// Checks the store's receipts ("storeReceiptKey"); empty accepts no purchase.
    std::string receiptKey;
    /// Unix seconds.
    std::function<std::int64_t()> now;
    /// A path ("league/getRewardUserList") for which it says true is refused as out of service, as a failing server
    /// would answer it. Unset, every path is served.
    std::function<bool(std::string_view path)> isOutOfService;

    /// From the settings; call it on the main thread.
    static Settings FromSettings();
  };

  /// `content` holds "tables/" and "backend/"; `levels` the level files of "map_data".
  /// A social sign-in logs in only with an assertion of `signIn` for its id, in the header "Sign-In-Assertion".
  GameService(Database& database, Settings settings, const SignInService& signIn, const std::filesystem::path& content,
              const std::filesystem::path& levels);

  void AddRoutes(Routes& routes);

  /// The guild that a player is in, 0 for none; login and the end of a level tell the game. Unset, every player is
  /// guildless.
  std::function<std::int64_t(std::int64_t uid)> guildOf;
  /// The guild that a player is in, with its name and crest, for the rankings; unset, only `guildOf`'s id.
  std::function<GlobalRanking::Guild(std::int64_t uid)> guildCardOf;
  /// A member of a guild, as the guild knows them.
  struct Mate {
    std::int64_t uid = 0;
    std::string nickname;
  };
  /// Everyone in a guild, the asker included; unset, nobody. A VIP pass bought by a member gifts the others.
  std::function<std::vector<Mate>(std::int64_t guild)> matesOf;
  /// The app id that the guild chat's messages carry.
  std::int64_t chatAppId = 0;

  /// An operation of another service on one of the game server's paths, for the caller that the token names.
  using Delegated = std::function<Platform::Json(std::int64_t uid, const Platform::JsonReader& body)>;
  /// Answers a player's path with it, in this server's envelope and behind its token check.
  void Delegate(Routes& routes, const std::string& path, Delegated answer);

  /// The player whose login token an "Authorization" header holds, with or without "Bearer ": a token that this
  /// server signed for the game, in force, no longer-lived than it ever signs, of an account that exists. Nothing for
  /// any other. On the server's thread only.
  std::optional<std::int64_t> PlayerOf(std::string_view authorization);
  bool IsPlayer(std::int64_t uid) { return accounts.Exists(uid); }

  /// The game's last level, by the design data's version row.
  int MaxLevel();

  /// What a team's member list shows of a player: tiaras in the league's running season, the VIP pass of the save,
  /// and how long ago the player last started a level (seconds; none for never).
  struct Standing {
    int tiara = 0;
    bool seasonPass = false;
    std::optional<std::int64_t> sincePlayed;
  };
  Standing StandingOf(std::int64_t uid);

private:
  struct Call;
  /// Gives the reply's `data`, or throws a `Refusal` or a `FormatError`.
  using Answer = Platform::Json (GameService::*)(const Call& call);
  enum class Access { Anyone, Player, Admin };
  struct Operation {
    Access access;
    Answer answer;
    Delegated delegated = {};
  };

  Reply Serve(const std::string& path, const Operation& operation, const Request& request);
  Platform::JsonReader Deciphered(const std::string& requestBody) const;
  std::int64_t Caller(const Request& request, const Platform::JsonReader& envelope);
  std::string Token(std::int64_t uid) const;
  std::int64_t GuildOf(std::int64_t uid) const { return guildOf ? guildOf(uid) : 0; }

  Platform::Json BuildInfo(const Call& call);
  Platform::Json Login(const Call& call);
  Platform::Json PostNotice(const Call& call);
  Platform::Json Save(const Call& call);
  Platform::Json AbTest(const Call& call);
  Platform::Json SetNickname(const Call& call);
  Platform::Json DeleteUser(const Call& call);
  Platform::Json ReadNotices(const Call& call);
  Platform::Json ClaimAttendance(const Call& call);
  Platform::Json ClaimComeback(const Call& call);
  Platform::Json SaveAlbumPhoto(const Call& call);
  Platform::Json AfterPurchase(const Call& call);
  /// The guild chat message that announces a newly booked VIP pass to the buyer's guild, with a gift for every other
  /// member; null for another product or a buyer without a guild.
  Platform::Json VipGift(std::int64_t buyer, std::int64_t paymentId, std::string_view product);
  Platform::Json SpecVersions(const Call& call);
  Platform::Json SpecData(const Call& call);
  Platform::Json SpecAllData(const Call& call);
  Platform::Json GameStart(const Call& call);
  Platform::Json GameEnd(const Call& call);
  Platform::Json GlobalBoard(const Call& call);
  Platform::Json LeagueInfo(const Call& call);
  Platform::Json LeagueRanking(const Call& call);
  Platform::Json LeagueFinalList(const Call& call);
  Platform::Json LeagueClaim(const Call& call);
  std::string NicknameOf(std::int64_t uid);
  Platform::Json NothingRunning(const Call& call);
  /// An option of the design data as a whole number, or `fallback`.
  int OptionInt(std::string_view id, int fallback);

  std::optional<AccountStore::Comeback> DueComeback(std::int64_t daysAway);

  Database& database;
  Settings settings;
  const SignInService& signIn;
  PayloadCipher cipher;
  AccountStore accounts;
  AlbumStore albums;
  SaveStore saves;
  PurchaseLedger purchases;
  PlayReports reports;
  SpecService spec;
  LiveContent live;
  GlobalRanking ranking;
  League league;
  WeeklyContests contests;
};

}  // namespace Backend
