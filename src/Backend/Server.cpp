/*
 * Joins the backend's services over one database, one route table and one HTTP server. The
 * constructor builds them, lets them add their routes, ties them together with callbacks and
 * starts the HTTP server last. From then on requests, ticks and posted jobs run on the server's
 * thread, one at a time. Another thread reaches the guild store and the chat through
 * OnServerThread, whose jobs Tick carries out.
 */
#include "Backend/Server.h"

#include <algorithm>

#include <future>

#include "Backend/SigningKeys.h"
#include "Backend/game/SaveStore.h"

namespace Backend {
namespace {

// Also about the longest that a job given to OnServerThread waits for an idle server.
constexpr std::chrono::milliseconds kTickInterval{50};

ChatService::Settings WithClock(ChatService::Settings settings, std::function<std::int64_t()> now) {
  settings.now = std::move(now);
  return settings;
}

/// The settings with a key in place of an empty one: the installation's own setting for the service when it names
/// one, else the data folder's own.
template <class Settings>
Settings WithKey(Settings settings, std::string_view service, const std::filesystem::path& dataFolder) {
  if (settings.signingKey.empty()) settings.signingKey = NamedSigningKey(service);
  if (settings.signingKey.empty()) settings.signingKey = SigningKey(service, dataFolder);
  return settings;
}

/// The access tokens are signed by the clock of the guilds and the chat, which check them.
AuthService::Settings AuthSettings(const Server::Options& options) {
  AuthService::Settings settings = WithKey(options.auth, "auth", options.dataFolder);
  // `options.now` counts milliseconds and the token clock seconds: 90500 becomes 90.
  settings.now = [now = options.now] { return now() / 1000; };
  return settings;
}

/// The sign-in service keeps the game server's clock.
SignInService::Settings SignInSettings(const Server::Options& options) {
  SignInService::Settings settings = WithKey(options.signIn, "signin", options.dataFolder);
  // When the game has no clock set, the sign-in settings keep the one they came with.
  if (options.game.now) settings.now = options.game.now;
  return settings;
}

}  // namespace

// The callbacks given to `auth` reach `game` through `this`, and only when called, so they must
// not run before `game` is built.
Server::Server(const Options& options)
    : database(options.dataFolder / "backend.db", Database::IfUnreadable::SetAside),
      signIn(SignInSettings(options)),
      tool(database, options.shippedLevels, options.tool),
      auth(AuthSettings(options), {.ofLoginToken = [this](std::string_view token) { return game.PlayerOf(token); },
                                   .exists = [this](std::int64_t uid) { return game.IsPlayer(uid); }}),
      analytics(database, options.analytics, auth),
      game(database, WithKey(options.game, "game", options.dataFolder), signIn, options.content, options.shippedLevels),
      guildStore(database),
      chat(guildStore, auth, WithClock(options.chat, options.now)),
      guilds(guildStore, chat, auth,
             {.now = options.now, .appId = options.auth.appId, .isGoneGuildRefused = options.isGoneGuildRefused}),
      mates(guildStore, chat, guilds, options.content, options.mates, options.now) {
  signIn.AddRoutes(routes);
  tool.AddRoutes(routes);
  auth.AddRoutes(routes);
  analytics.AddRoutes(routes);
  game.AddRoutes(routes);
  chat.AddRoutes(routes);
  guilds.AddRoutes(routes);
  // Guilds learns about players through these callbacks, which read the game server's data. They
  // are set before the HTTP server starts, so no request can find them empty.
  guilds.describePlayer = [this](std::int64_t uid) {
    GuildStore::Member member{.uid = uid};
    try {
      const Platform::Json save = SaveStore(database).Load(uid);
      member.nickname = save.value("nickname", Platform::Json("")).get<std::string>();
      // The save keeps the player's level as "gid".
      member.level = save.value("gid", 0);
    } catch (const std::exception&) {
      // A player the game server does not know joins with no name.
    }
    return member;
  };
  guilds.scoreOf = [this](std::int64_t guild) { return TeamScore(guild); };
  guilds.standingOf = [this](std::int64_t uid) {
    // A mate has no standing with the game server, so it gets the default one.
    if (GuildMates::IsMate(uid)) return GuildService::Standing{};
    const GameService::Standing standing = game.StandingOf(uid);
    return GuildService::Standing{
        .tiara = standing.tiara, .seasonPass = standing.seasonPass, .sincePlayed = standing.sincePlayed};
  };
  // 0 stands for no guild, as it does for `mine` on the teams' board.
  game.guildOf = [this](std::int64_t uid) { return guildStore.GuildOf(uid).value_or(0); };
  game.matesOf = [this](std::int64_t guild) {
    std::vector<GameService::Mate> mates;
    for (const GuildStore::Member& member : guildStore.Members(guild))
      mates.push_back({.uid = member.uid, .nickname = member.nickname});
    return mates;
  };
  game.chatAppId = options.auth.appId;
  game.guildCardOf = [this](std::int64_t uid) {
    GlobalRanking::Guild card;
    // The card stays at its defaults when the player has no guild, or when the guild is no longer
    // found.
    if (const std::optional<std::int64_t> id = guildStore.GuildOf(uid))
      if (const auto guild = guildStore.Find(*id)) card = {.id = guild->id, .name = guild->name, .logo = guild->logo};
    return card;
  };
  // The lives that members send each other, which the game server hands out and takes back.
  chat.onLifeHelp = [this](std::int64_t, const GuildStore::Message& request, const GuildStore::Member& helper) {
    // Stored under the asker and the time of the request. The asker later takes it through
    // "guild/receiveHelp", naming the same timestamp and the helper's uid.
    guildStore.AddLife(request.uid, request.timestamp, helper);
  };
  game.Delegate(routes, "guild/getHelpList", [this](std::int64_t uid, const Platform::JsonReader&) {
    return Platform::Json{{"help_list", guildStore.Lives(uid)}};
  });
  game.Delegate(routes, "guild/getSendHelpList", [this](std::int64_t uid, const Platform::JsonReader&) {
    Platform::Json helped = Platform::Json::array();
    for (const std::int64_t stamp : guildStore.Helped(uid)) helped.push_back({{"request_timestamp", stamp}});
    return Platform::Json{{"send_help_list", helped}};
  });
  game.Delegate(routes, "guild/receiveHelp", [this](std::int64_t uid, const Platform::JsonReader& body) {
    return Platform::Json{
        {"success_count", guildStore.TakeLife(uid, body["request_timestamp"].Integer(), body["sender_uid"].Integer())}};
  });
  // The teams' board: every team by its score, the older first on a tie, and the caller's team's place.
  game.Delegate(routes, "guild/getGuildGlobalRankingInfo", [this](std::int64_t uid, const Platform::JsonReader&) {
    std::vector<GuildStore::Guild> all = guildStore.All();
    // Scores are worked out afresh for each request, on this copy of the list. That loads a save
    // for every member who is not a mate.
    for (GuildStore::Guild& guild : all) guild.score = TeamScore(guild.id);
    // Being stable, the sort keeps tied teams in the order that All gave: scores of 5, 9 and 5
    // come out as 9, the first 5 and the second 5, with ranks 1, 2 and 3.
    std::ranges::stable_sort(all, [](const auto& a, const auto& b) { return a.score > b.score; });
    const std::int64_t mine = guildStore.GuildOf(uid).value_or(0);
    Platform::Json list = Platform::Json::array();
    int myRanking = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const int rank = static_cast<int>(i) + 1;
      if (all[i].id == mine) myRanking = rank;
      // Goes on instead of stopping, so that a caller's team below the last row shown still gets
      // its rank. Without a team `myRanking` stays 0.
      if (rank > GlobalRanking::kBoardRows) continue;
      list.push_back({{"uid", 0},
                      {"is_season_pass", false},
                      {"nickname", ""},
                      {"rank", rank},
                      {"score", all[i].score},
                      {"guild_logo", all[i].logo},
                      {"guild_name", all[i].name},
                      {"guild_id", all[i].id},
                      {"user_count", guildStore.Members(all[i].id).size()},
                      {"max_count", GuildStore::kCapacity}});
    }
    return Platform::Json{{"globalRankingInfo", {{"my_ranking", myRanking}, {"ranking_list", std::move(list)}}}};
  });
  game.Delegate(routes, "guild/getUserPendingList", [this](std::int64_t uid, const Platform::JsonReader&) {
    Platform::Json pending = Platform::Json::array();
    // A request to a guild that is no longer found is left out of the list.
    for (const std::int64_t id : guildStore.RequestsOf(uid))
      if (const auto guild = guildStore.Find(id))
        pending.push_back({{"guild_id", guild->id},
                           {"name", guild->name},
                           {"logo", guild->logo},
                           {"user_count", guildStore.Members(id).size()}});
    return Platform::Json{{"max_guild_user_count", GuildStore::kCapacity}, {"pending_list", pending}};
  });
  // This must stay last: the server's thread starts inside the call and may dispatch a request
  // before it returns, so the routes and callbacks have to be complete and are not changed here
  // afterwards.
  http.emplace(
      options.port, [this](const Request& request) { return Dispatch(request); },
      [this](const Request& request, const std::shared_ptr<SocketPeer>& peer) { return chat.Upgrade(request, peer); },
      [this] { Tick(); }, kTickInterval);
}

void Server::Tick() {
  std::vector<std::function<void()>> work;
  {
    const std::scoped_lock lock(postedMutex);
    // The jobs are taken out under the lock and run without it, so a thread that posts waits for
    // the swap and not for the jobs. One posted meanwhile runs at the next tick.
    work = std::exchange(posted, {});
  }
  for (const auto& job : work) job();
  mates.Tick();
}

// Blocks until the job has run, which is why the job can capture this call's locals by reference.
// It must not be called on the server's thread: that would wait for a tick which the wait itself
// holds up.
void Server::OnServerThread(std::function<void(GuildStore& store, ChatService& chat)> work) {
  std::promise<void> done;
  {
    const std::scoped_lock lock(postedMutex);
    posted.push_back([&] {
      try {
        work(guildStore, chat);
        done.set_value();
      } catch (...) {
        // Hands the exception to the waiting caller, where `get()` throws it again, so it neither
        // cuts the tick short nor leaves the caller waiting.
        done.set_exception(std::current_exception());
      }
    });
  }
  done.get_future().get();
}

Reply Server::Dispatch(const Request& request) const {
  // The match is exact, on a key such as "POST /tool/loadData"; the query has already been cut
  // from the path.
  const auto route = routes.find(request.method + ' ' + request.path);
  return route == routes.end() ? Reply{.status = 404} : route->second(request);
}

int Server::TeamScore(std::int64_t guild) {
  // Kept at 0 or above because `std::clamp` is undefined when its upper bound is below its lower
  // one.
  const int maxLevel = std::max(game.MaxLevel(), 0);
  int score = 0;
  for (const GuildStore::Member& member : guildStore.Members(guild)) {
    // A mate's level is its own; a player's comes from the save, as on the players' board.
    int level = member.level;
    if (!GuildMates::IsMate(member.uid)) {
      try {
        // A save without "gid" falls back to the stored level as well.
        level = SaveStore(database).Load(member.uid).value("gid", member.level);
      } catch (const std::exception&) {
        // A member without a save keeps the level it joined with.
      }
    }
    // A member counts the levels below its own, from 0 to `maxLevel`. With a maximum of 100,
    // levels 0, 1, 30 and 150 add 0, 0, 29 and 100, a score of 129.
    score += std::clamp(level - 1, 0, maxLevel);
  }
  return score;
}

}  // namespace Backend
