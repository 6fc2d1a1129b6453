/*
 * Answers the guild operations and hands out the membership notices that go with them. Serve
 * checks the token and parses the body, Answer applies the rules and changes the store, and the
 * result goes back as a code with data. Joining, leaving, removing and deciding on a request each
 * yield a notice, which Issue remembers and returns to the actor; the channel sees it once the
 * actor hands it back through Relay, or RelayIssued within the server. The list of issued notices
 * is the state that links these two halves.
 */
#include "Backend/guild/GuildService.h"

#include <date/date.h>
#include <fmt/format.h>

#include "Platform/core/Text.h"

namespace Backend {

using Platform::FormatError;
using Platform::Json;
using Platform::JsonReader;

namespace {

// Limits count bytes, not characters: a name in letters of three UTF-8 bytes each ends at 21 of
// them.
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxCommentBytes = 400;
constexpr int kListLength = 20;

// Thrown by the checks inside Answer and caught at its end. The code reaches the caller; the
// reason does not.
struct Refused {
  int code;
  std::string why;
};

// The widest bounds are those of int, so the cast loses nothing.
int Int(const JsonReader& body, std::string_view key, std::int64_t min = INT32_MIN, std::int64_t max = INT32_MAX) {
  return static_cast<int>(body[key].Integer(min, max));
}

std::string Bounded(const JsonReader& body, std::string_view key, size_t limit) {
  const std::string& text = body[key].Text();
  // The limit itself still passes: 64 bytes are a valid name, 65 are not.
  if (text.size() > limit) body[key].Fail("is too long");
  return text;
}

/// Compared as values, whatever order their keys came in.
bool SameJson(const Json& a, const Json& b) {
  // Both sides are read again into nlohmann::json, whose objects sort their keys, so {"a":1,"b":2}
  // equals {"b":2,"a":1}. Types still count: the text "5" is not the number 5.
  return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}

}  // namespace

GuildService::GuildService(GuildStore& store, ChatService& chat, const AuthService& auth, Settings settings)
    : store(store), chat(chat), auth(auth), settings(std::move(settings)) {}

void GuildService::AddRoutes(Routes& routes) {
  for (const char* operation :
       {"guildList", "guildInfo", "guildUserList", "createGuild", "modifyGuild", "searchGuild", "joinGuild",
        "leaveGuild", "banGuildUser", "acceptJoinUser", "rejectJoinUser", "setUserCoLeader", "setUserNormal"})
    routes[fmt::format("POST /guilds/guild/{}", operation)] =
        [this, name = std::string(operation)](const Request& request) { return Serve(name, request); };
  routes["POST /push/guildNotice"] = [this](const Request& request) { return Relay(request); };
}

std::optional<std::int64_t> GuildService::Caller(const Request& request) const {
  const auto header = request.headers.find("authorization");
  if (header == request.headers.end()) return std::nullopt;
  // The clock gives milliseconds and Verify is handed seconds: 1,700,000,000,123 becomes
  // 1,700,000,000.
  return auth.Verify(header->second, settings.now() / 1000);
}

// Gives two kinds of failure. A rule that refuses the operation shows as a code in the body of an
// ordinary reply, while a body that cannot be read, or a field that fails its check, becomes HTTP
// status 400.
Reply GuildService::Serve(const std::string& operation, const Request& request) {
  const std::optional<std::int64_t> uid = Caller(request);
  if (!uid) return {.status = 401, .body = R"({"code":401,"msg":"the token is not valid","data":null})"};
  try {
    const auto [code, data] = Answer(operation, *uid, JsonReader::Parse(request.body, "request"));
    return {.body = Json{{"code", code}, {"msg", ""}, {"data", data}}.dump()};
  } catch (const FormatError& error) {
    return {.status = 400, .body = Json{{"code", 400}, {"msg", error.what()}, {"data", nullptr}}.dump()};
  }
}

// Runs one operation for a player whose identity the caller has already established; the mates
// call it directly, without a token. Refusals come back as a code with null data, but a
// FormatError passes through to the caller.
std::pair<int, Json> GuildService::Answer(const std::string& operation, std::int64_t uid, const JsonReader& body) {
  try {
    // Every operation but a removal names its actor in "uid", and that must be whoever the token says.
    if (operation != "guildInfo" && operation != "guildUserList" && operation != "banGuildUser" &&
        body["uid"].Integer() != uid)
      throw Refused{kUnauthorized, "the request names another player"};

    // Gives a copy of the guild, so changes to it count only after store.Update.
    const auto guildOf = [&](std::string_view key) {
      const std::optional<GuildStore::Guild> guild = store.Find(body[key].Integer());
      if (!guild) throw Refused{kNotExistGuild, "no such guild"};
      return *guild;
    };
    const auto roleOf = [&](std::int64_t guild, std::int64_t member) {
      const std::optional<GuildStore::Member> found = store.MemberOf(guild, member);
      if (!found) throw Refused{kNotGuildUser, "not a member of the guild"};
      return *found;
    };
    // Describes a player from the server's own knowledge, not from the request. The id is set
    // last, so it is right whatever the hook fills in.
    const auto player = [&](std::int64_t who) {
      GuildStore::Member described = describePlayer ? describePlayer(who) : GuildStore::Member{};
      described.uid = who;
      return described;
    };

    if (operation == "guildList" || operation == "searchGuild") {
      // An empty search stands for the plain list, so searchGuild with an empty name answers as
      // guildList does.
      const std::string search =
          operation == "searchGuild" ? Platform::Text::ToLower(Bounded(body, "search_name", kMaxNameBytes)) : "";
      Json rows = Json::array();
      for (const GuildStore::Guild& guild : store.All()) {
        if (rows.size() == kListLength) break;
        if (!search.empty() && !Platform::Text::Contains(Platform::Text::ToLower(guild.name), search)) continue;
        // The plain list leaves out full guilds, as nobody could join them; a search by name still
        // shows them.
        if (search.empty() && static_cast<int>(store.Members(guild.id).size()) >= GuildStore::kCapacity) continue;
        rows.push_back(Row(guild, uid));
      }
      return {kSuccess, rows};
    }
    if (operation == "guildInfo") {
      const std::optional<GuildStore::Guild> guild = store.Find(body["guild_id"].Integer());
      // A guild that is gone reads as the empty guild 0, which is how the game learns that it has none.
      if (!guild && settings.isGoneGuildRefused) throw Refused{kNotExistGuild, "no such guild"};
      // Id 0 makes Info skip the member lookup and ScoreOf skip the hook.
      if (!guild) return {kSuccess, Info({.id = 0, .name = ""})};
      return {kSuccess, Info(*guild)};
    }
    if (operation == "guildUserList") {
      const GuildStore::Guild guild = guildOf("guild_id");
      Json rows = Json::array();
      for (const GuildStore::Member& member : store.Members(guild.id))
        rows.push_back({{"nickname", member.nickname},
                        {"gid", member.level},
                        {"assist_count", member.assists},
                        {"user_level", member.role}});
      return {kSuccess, rows};
    }
    if (operation == "createGuild") {
      if (store.GuildOf(uid)) throw Refused{kAlreadyJoined, "already in a guild"};
      // The limit applies before trimming: a name of 60 letters with 6 spaces around it has 66
      // bytes and fails, though 60 would remain.
      const std::string asked = Bounded(body, "name", kMaxNameBytes);
      const std::string name(Platform::Text::Trim(asked));
      if (name.empty()) body["name"].Fail("is empty");
      // This 400 is a code in the body; the reply's HTTP status is not changed by it.
      if (store.FindByName(name)) throw Refused{400, "the name is taken"};
      const int type = Int(body, "type", GuildStore::kOpen, GuildStore::kClosed);
      GuildStore::Guild guild{.name = name,
                              .logo = Int(body, "logo", 0),
                              .type = type,
                              .minimumLevel = Int(body, "minimum_level", 0),
                              .comment = Bounded(body, "comment", kMaxCommentBytes),
                              .createdAt = Now(),
                              .updatedAt = Now()};
      // The new id must be in place before Info, which looks up the members by it.
      guild.id = store.Create(guild, player(uid));
      Json data = Info(guild)["info"];
      data.erase("activity");
      return {kSuccess, data};
    }
    if (operation == "modifyGuild") {
      // Fields are read into a copy that is stored at the end, so one that fails its check leaves
      // the guild as it was. The name is not among them and stays.
      GuildStore::Guild guild = guildOf("guild_id");
      if (roleOf(guild.id, uid).role < GuildStore::kCoLeader) throw Refused{kUnauthorized, "not a leader"};
      guild.logo = Int(body, "logo", 0);
      guild.comment = Bounded(body, "comment", kMaxCommentBytes);
      guild.type = Int(body, "type", GuildStore::kOpen, GuildStore::kClosed);
      guild.minimumLevel = Int(body, "minimum_level", 0);
      guild.updatedAt = Now();
      store.Update(guild);
      Json data = Info(guild)["info"];
      for (const char* dropped : {"activity", "updated_at"}) data.erase(dropped);
      return {kSuccess, data};
    }
    if (operation == "joinGuild") {
      const GuildStore::Guild guild = guildOf("guild_id");
      if (store.GuildOf(uid)) throw Refused{kAlreadyJoined, "already in a guild"};
      if (static_cast<int>(store.Members(guild.id).size()) >= GuildStore::kCapacity)
        throw Refused{kMaxGuildUsers, "the guild is full"};
      // The level compared with the guild's minimum comes from describePlayer, so a request cannot
      // claim one.
      const GuildStore::Member joining = player(uid);
      if (joining.level < guild.minimumLevel) throw Refused{kUnauthorized, "below the guild's lowest level"};
      // A closed guild takes a request in place of a member, and the notice says so by its type.
      // The player joins when a leader or co-leader accepts.
      if (guild.type == GuildStore::kClosed) {
        if (store.HasRequest(guild.id, uid)) throw Refused{kAlreadyRequested, "already asked"};
        store.AddRequest(guild.id, joining);
        return {kSuccess, Issue(guild.id, joining, kRequestJoin, joining)};
      }
      store.AddMember(guild.id, joining);
      return {kSuccess, Issue(guild.id, joining, kJoin, joining)};
    }
    if (operation == "leaveGuild") {
      const GuildStore::Guild guild = guildOf("guild_id");
      const GuildStore::Member leaving = roleOf(guild.id, uid);
      Json notice = Issue(guild.id, leaving, kLeave, leaving);
      // The member goes first and the succession follows, or the departing leader could be found
      // among the candidates. The notice is built from a copy, so the removal does not affect it.
      store.RemoveMember(guild.id, uid);
      chat.Expel(guild.id, uid);
      if (leaving.role == GuildStore::kLeader) Succeed(guild.id);
      return {kSuccess, notice};
    }
    if (operation == "banGuildUser") {
      const GuildStore::Guild guild = guildOf("guild_id");
      const GuildStore::Member actor = roleOf(guild.id, uid);
      // Here "uid" names the member to remove, which is why the check at the top passes this
      // operation by; the actor is known from the token alone.
      const GuildStore::Member target = roleOf(guild.id, body["uid"].Integer());
      // A co-leader may remove plain members only, and nobody removes themself.
      if (target.uid == actor.uid || actor.role < GuildStore::kCoLeader || target.role >= actor.role)
        throw Refused{kUnauthorized, "may not remove that member"};
      store.RemoveMember(guild.id, target.uid);
      // The removed member's channel closes once the removal notice has gone out to it (or at its next action).
      return {kSuccess, Issue(guild.id, actor, kBan, target)};
    }
    if (operation == "acceptJoinUser" || operation == "rejectJoinUser") {
      const GuildStore::Guild guild = guildOf("guild_id");
      const GuildStore::Member actor = roleOf(guild.id, uid);
      if (actor.role < GuildStore::kCoLeader) throw Refused{kUnauthorized, "not a leader"};
      const std::int64_t target = body["target_uid"].Integer();
      if (!store.HasRequest(guild.id, target)) throw Refused{kNotExistUser, "no such request"};
      // Described anew, so the member enters with their present details and not those from when
      // they asked.
      GuildStore::Member asking = player(target);
      if (operation == "rejectJoinUser") {
        store.RemoveRequest(guild.id, target);
        return {kSuccess, Issue(guild.id, actor, kJoinReject, asking)};
      }
      // The player may have joined another guild while the request waited. It can no longer be
      // met, so it is dropped as well as refused.
      if (store.GuildOf(target)) {
        store.RemoveRequest(guild.id, target);
        throw Refused{kAlreadyJoined, "already in a guild"};
      }
      // Unlike above, the request is kept: it can be accepted once there is room.
      if (static_cast<int>(store.Members(guild.id).size()) >= GuildStore::kCapacity)
        throw Refused{kMaxGuildUsers, "the guild is full"};
      store.AddMember(guild.id, asking);
      return {kSuccess, Issue(guild.id, actor, kJoin, asking)};
    }
    if (operation == "setUserCoLeader" || operation == "setUserNormal") {
      const GuildStore::Guild guild = guildOf("guild_id");
      if (roleOf(guild.id, uid).role != GuildStore::kLeader) throw Refused{kUnauthorized, "not the leader"};
      const GuildStore::Member target = roleOf(guild.id, body["target_uid"].Integer());
      if (target.uid == uid) throw Refused{kUnauthorized, "the leader keeps their role"};
      const auto members = store.Members(guild.id);
      const auto coLeaders = std::ranges::count(members, GuildStore::kCoLeader, &GuildStore::Member::role);
      // Someone who is co-leader already does not count against the limit, so repeating the
      // operation succeeds even when all places are taken.
      if (operation == "setUserCoLeader" && target.role != GuildStore::kCoLeader && coLeaders >= kMostCoLeaders)
        throw Refused{kUnauthorized, "the guild has all its co-leaders"};
      store.SetRole(guild.id, target.uid, operation == "setUserCoLeader" ? GuildStore::kCoLeader : GuildStore::kMember);
      // No notice is issued for a change of role. The data is null as it is on a refusal, so
      // callers must go by the code.
      return {kSuccess, nullptr};
    }
    throw Refused{400, "no such operation"};
  } catch (const Refused& refused) {
    return {refused.code, nullptr};
  }
}

int GuildService::ScoreOf(const GuildStore::Guild& guild) const {
  // The hook's score wins where there is one; the stored score serves without a hook and for the
  // empty guild 0.
  return scoreOf && guild.id ? scoreOf(guild.id) : guild.score;
}

Json GuildService::Row(const GuildStore::Guild& guild, std::int64_t uid) const {
  return {{"guild_id", guild.id},
          {"name", guild.name},
          {"logo", guild.logo},
          {"type", guild.type},
          {"minimum_level", guild.minimumLevel},
          {"user_count", store.Members(guild.id).size()},
          {"guild_score", ScoreOf(guild)},
          {"comment", guild.comment},
          {"join_status", store.HasRequest(guild.id, uid) ? 1 : 0}};
}

// Describes a guild with its members, in the full form that guildInfo sends. createGuild and
// modifyGuild take the "info" part and drop keys from it.
Json GuildService::Info(const GuildStore::Guild& guild) const {
  const std::vector<GuildStore::Member> members =
      guild.id ? store.Members(guild.id) : std::vector<GuildStore::Member>();
  Json list = Json::array();
  // Counts towards the activity flag below by doubling, which avoids rounding: of 5 members 3 are
  // needed, since 6 reaches 5 and 4 does not. The flag also asks for at least one member, or an
  // empty guild would pass with 0 against 0.
  std::size_t active = 0;
  for (const GuildStore::Member& member : members) {
    const Standing standing = standingOf ? standingOf(member.uid) : Standing{};
    // A member without a known last play does not count, and without the hook nobody does.
    if (standing.sincePlayed && *standing.sincePlayed <= kActiveSeconds) ++active;
    // The key "gid" carries the member's level, not an id; guildUserList does the same.
    list.push_back({{"nickname", member.nickname},
                    {"gid", member.level},
                    {"assist_count", member.assists},
                    {"uid", member.uid},
                    {"user_level", member.role},
                    {"user_pic", member.picture},
                    {"tiara", standing.tiara},
                    {"is_season_pass", standing.seasonPass ? 1 : 0}});
  }
  // Very active: at least half of the team played a level within the last day.
  const int activity = !members.empty() && active * 2 >= members.size() ? 1 : 0;
  return {{"info",
           {{"guild_id", guild.id},
            {"name", guild.name},
            {"logo", guild.logo},
            {"type", guild.type},
            {"minimum_level", guild.minimumLevel},
            {"user_count", members.size()},
            {"guild_score", ScoreOf(guild)},
            {"comment", guild.comment},
            {"updated_at", guild.updatedAt},
            {"created_at", guild.createdAt},
            {"activity", activity}}},
          {"member_list", list}};
}

// Builds the notice of a membership change and remembers it, but sends nothing. The actor is the
// one who may relay it; the subject is the one it is about. They differ when a leader removes,
// accepts or rejects somebody.
Json GuildService::Issue(std::int64_t guild, const GuildStore::Member& actor, int type,
                         const GuildStore::Member& subject) {
  const Json chatData = {{"app_id", std::to_string(settings.appId)},
                         {"channel_id", std::to_string(guild)},
                         {"uid", actor.uid},
                         {"name", actor.nickname},
                         {"message", ""},
                         {"message_type", type},
                         {"extra_param", {{"memberID", subject.uid}, {"memberName", subject.nickname}}}};
  constexpr size_t kKeptNotices = 1000;
  // Keeps the list from growing with notices that are never relayed. The 1001st pushes out the
  // oldest, which can then no longer be sent.
  if (issued.size() == kKeptNotices) issued.pop_front();
  issued.push_back({guild, chatData});
  return {{"chat_data", chatData}};
}

Reply GuildService::Relay(const Request& request) {
  const std::optional<std::int64_t> uid = Caller(request);
  if (!uid) return {.status = 401, .body = R"({"code":401,"msg":"the token is not valid","data":null})"};
  // Parsing without exceptions: a malformed body gives a discarded value, answered like an unknown
  // notice. The body is the content of "chat_data" itself, without that key around it.
  const Json posted = Json::parse(request.body, nullptr, false);
  if (posted.is_discarded() || !RelayIssued(*uid, posted))
    return {.body = R"({"code":9011,"msg":"no such notice","data":null})"};
  return {.body = R"({"code":200,"msg":"","data":null})"};
}

bool GuildService::RelayIssued(std::int64_t uid, const Json& chatData) {
  // Only a notice that this service issued, to whoever acted, goes out, and only once.
  const auto notice = std::ranges::find_if(
      issued, [&](const Notice& kept) { return kept.chatData["uid"] == uid && SameJson(kept.chatData, chatData); });
  // Membership is not asked for, because someone who left is out of the guild before their own
  // notice goes out.
  if (notice == issued.end()) return false;
  // Copied, as erasing destroys the notice. It is erased before the post, so anything that the
  // post sets off finds it already used.
  const Json data = notice->chatData;
  const std::int64_t guild = notice->guild;
  issued.erase(notice);
  chat.Post(guild, {.uid = data["uid"],
                    .name = data["name"],
                    .type = data["message_type"],
                    .text = "",
                    .extra = data["extra_param"]});
  return true;
}

// Finds a new leader after the old one has been removed from the store: the first co-leader in the
// store's order, else the first member. A guild left without members is deleted.
void GuildService::Succeed(std::int64_t guild) {
  const std::vector<GuildStore::Member> members = store.Members(guild);
  if (members.empty()) return store.Delete(guild);
  const auto coLeader = std::ranges::find(members, GuildStore::kCoLeader, &GuildStore::Member::role);
  // Refers to the local copy of the members, so it stays valid while the store changes the role.
  const GuildStore::Member& next = coLeader != members.end() ? *coLeader : members.front();
  store.SetRole(guild, next.uid, GuildStore::kLeader);
}

// The service's clock as UTC text in whole seconds, rounded down: 1500 milliseconds give
// "1970-01-01 00:00:01".
std::string GuildService::Now() const {
  const auto at = std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(settings.now()));
  return date::format("%Y-%m-%d %H:%M:%S", std::chrono::floor<std::chrono::seconds>(at));
}

}  // namespace Backend
