/*
 * Runs each guild's chat over sockets. Upgrade opens a channel, OnText reads what arrives on it,
 * and a player's message goes through Run, which checks it and, only when told to apply it,
 * changes the store and announces the result. The HTTP route makes the same checks without
 * applying. Post stores a message before passing it to Send, while life helps and gift claims go
 * to Send alone. Upgrade adds to the shared connection list and a socket's close callback removes
 * from it; the other methods only read it. A message is found by its timestamp within its guild,
 * so those made here take theirs from Stamp.
 */
#include "Backend/guild/ChatService.h"

#include <fmt/format.h>

#include <algorithm>

#include "Backend/game/Refusal.h"

namespace Backend {

using Platform::FormatError;
using Platform::Json;
using Platform::JsonReader;

namespace {

// The values of `message_type` that a player may send; Run refuses any other number in its default
// case.
constexpr int kChatLine = 1;
constexpr int kLifeRequest = 100;
constexpr int kLifeHelp = 101;
constexpr int kVipPass = 102;
// Counted in bytes of UTF-8, not characters: a line of three-byte characters ends at 333 of them.
constexpr size_t kMaxLineBytes = 1000;
constexpr size_t kMaxExtraBytes = 4096;

// Accepts plain decimal digits only, so a sign, a space or an empty text gives none. The limit of
// 18 digits keeps std::stoll from throwing, since a 64-bit integer holds every 18-digit number.
std::optional<std::int64_t> Digits(std::string_view text) {
  if (text.empty() || text.size() > 18 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoll(std::string(text));
}

// A missing key and a value of another type both give the fallback, so callers pick one that fails
// their own check, such as -1 for a message key.
std::int64_t IntOr(const JsonReader& object, std::string_view key, std::int64_t fallback) {
  const auto found = object.Find(key);
  return found && found->IsNumber() ? found->Integer() : fallback;
}

}  // namespace

ChatService::ChatService(GuildStore& store, const AuthService& auth, Settings settings)
    : store(store), auth(auth), settings(std::move(settings)) {}

void ChatService::AddRoutes(Routes& routes) {
  // A dry run of Run: the verdict holds only for this moment, and a later broadcast is checked
  // again from the start. The clock is in milliseconds while the token check takes seconds, hence
  // the division.
  routes["POST /guild/verifyMessage"] = [this](const Request& request) -> Reply {
    const auto header = request.headers.find("authorization");
    const auto uid =
        header == request.headers.end() ? std::nullopt : auth.Verify(header->second, settings.now() / 1000);
    if (!uid) return {.status = 401, .body = R"({"code":401,"msg":"the token is not valid","data":null})"};
    try {
      const JsonReader action = JsonReader::Parse(request.body, "request");
      const std::optional<std::int64_t> guild = Digits(action["channel_id"].Text());
      const Verdict verdict = guild ? Run(*guild, *uid, action, false) : Verdict{kNotGuildUser, "no such channel"};
      return {.body = Json{{"code", verdict.code}, {"msg", verdict.why}, {"data", nullptr}}.dump()};
    } catch (const FormatError& error) {
      return {.status = 400, .body = Json{{"code", 400}, {"msg", error.what()}, {"data", nullptr}}.dump()};
    }
  };
}

// Checks the path, then the token (401), then the channel header and guild membership (403); a
// connection is listed only after all of them pass. The callbacks capture `this`, so the service
// must outlive its sockets.
SocketSession ChatService::Upgrade(const Request& request, const std::shared_ptr<SocketPeer>& peer) {
  if (request.path != "/chat/guild") return {};
  const auto header = request.headers.find("authorization");
  const auto uid = header == request.headers.end() ? std::nullopt : auth.Verify(header->second, settings.now() / 1000);
  if (!uid) return {.refusal = {.status = 401}};
  const auto channel = request.headers.find("channel");
  const std::optional<std::int64_t> guild = channel == request.headers.end() ? std::nullopt : Digits(channel->second);
  if (!guild || !store.MemberOf(*guild, *uid)) return {.refusal = {.status = 403}};

  // The list and both callbacks share this record, but it refers to the peer weakly, so being
  // listed doesn't keep a socket alive. Users of the peer must lock it first and expect null.
  auto connection = std::make_shared<Connection>(Connection{*guild, *uid, peer});
  connections.push_back(connection);
  return {.onText = [this, connection](const std::string& text) { OnText(connection, text); },
          .onClose = [this, connection] { std::erase(connections, connection); }};
}

void ChatService::OnText(const std::shared_ptr<Connection>& connection, const std::string& text) {
  const auto peer = connection->peer.lock();
  if (!peer) return;
  // Membership is checked again for each text, because the player may have left the guild since
  // Upgrade let the socket in.
  if (!store.MemberOf(connection->guild, connection->uid)) {
    peer->Send(Error(kNotGuildUser, "not a member of this guild"));
    return peer->Close(1000);
  }
  try {
    const JsonReader action = JsonReader::Parse(text, "action");
    const std::string name = action["action"].Text();
    if (name == "enter") {
      Json items = Json::array();
      for (const GuildStore::Message& message : store.Page(connection->guild, INT64_MAX, settings.pageSize))
        items.push_back(message.ToJson());
      peer->Send(Json{{"action", "enter"}, {"history", {{"items", items}}}}.dump());
    } else if (name == "history") {
      const std::int64_t before = action["lastItemTime"].Integer();
      // Asks for one row more than a page to learn whether others follow. With a page size of 20,
      // 21 rows mean that this isn't the last page, and the extra row is dropped; 20 or fewer mean
      // that it is.
      std::vector<GuildStore::Message> page = store.Page(connection->guild, before, settings.pageSize + 1);
      const bool isLastPage = static_cast<int>(page.size()) <= settings.pageSize;
      if (!isLastPage) page.pop_back();
      Json items = Json::array();
      for (const GuildStore::Message& message : page) items.push_back(message.ToJson());
      // The timestamp of the last row kept is the cursor for the next request; an empty page
      // returns the cursor it was given.
      peer->Send(Json{
          {"action", "history"},
          {"isLastPage", isLastPage},
          {"lastItemTime", page.empty() ? before : page.back().timestamp},
          {"items",
           items}}.dump());
    } else if (name == "broadcast") {
      // Compared as text, so a channel written with leading zeros is refused here although Digits
      // would accept it.
      if (action["channel_id"].Text() != std::to_string(connection->guild))
        return peer->Send(Error(kNotGuildUser, "another guild's channel"));
      const Verdict verdict = Run(connection->guild, connection->uid, action, true);
      // Success has no reply of its own: the sender gets the message through Send, like the other
      // members.
      if (verdict.code != kSuccess) peer->Send(Error(verdict.code, verdict.why));
    } else {
      peer->Send(Error(400, "no such action"));
    }
  } catch (const FormatError& error) {
    peer->Send(Error(400, error.what()));
  }
}

// The way in for callers without a socket. It applies the action under the same checks as a
// channel's broadcast, but returns just the code, without the reason.
int ChatService::Broadcast(std::int64_t guild, std::int64_t uid, const JsonReader& action) {
  return Run(guild, uid, action, true).code;
}

// Every branch finishes its checks before it looks at `apply`, and writes nothing until after
// that. A new message type must keep this order, or the HTTP check would change the guild.
ChatService::Verdict ChatService::Run(std::int64_t guild, std::int64_t uid, const JsonReader& action, bool apply) {
  const std::optional<GuildStore::Member> member = store.MemberOf(guild, uid);
  if (!member) return {kNotGuildUser, "not a member of this guild"};
  const std::int64_t type = IntOr(action, "message_type", -1);
  const auto extraFound = action.Find("extra_param");
  // Missing or non-object parameters become an empty object, so the branches can read from it
  // without testing for it.
  const JsonReader extra = extraFound && extraFound->IsObject() ? *extraFound : JsonReader(Json::object(), "extra");
  if (extra.Dump().size() > kMaxExtraBytes) return {400, "the extra parameters are too long"};

  switch (type) {
    case kChatLine: {
      const auto text = action.Find("message");
      if (!text || !text->IsText() || text->Text().empty() || text->Text().size() > kMaxLineBytes)
        return {400, "the line is empty or too long"};
      if (!apply) return {};
      // Only the profile image is taken over from the client's parameters; whatever else it sent
      // is left out of the stored line.
      Json kept = Json::object();
      kept["profileImage"] = IntOr(extra, "profileImage", 0);
      kept["requestMessageId"] = nullptr;
      Post(guild, {.uid = uid, .name = member->nickname, .type = kChatLine, .text = text->Text(), .extra = kept});
      return {};
    }
    case kLifeRequest: {
      const std::optional<GuildStore::Message> last = store.Latest(guild, uid, kLifeRequest);
      // Timestamps are milliseconds and the setting is seconds. With a cooldown of 60, a request
      // stamped 1,000,000 blocks another until the clock reads 1,060,000, when it is allowed
      // again.
      if (last && settings.now() - last->timestamp < settings.lifeRequestCooldownSeconds * 1000)
        return {kCoolTime, "asked for lives too lately"};
      if (!apply) return {};
      // Taken before Post because the message carries its own timestamp in its parameters, as text
      // and as a number; Post keeps a timestamp that isn't zero.
      const std::int64_t stamp = Stamp(guild);
      Post(guild, {.timestamp = stamp,
                   .uid = uid,
                   .name = member->nickname,
                   .type = kLifeRequest,
                   .extra = {{"profileImage", 0},
                             {"requestMessageId", std::to_string(stamp)},
                             {"requestMessageKey", stamp},
                             {"requestCount", kLivesPerRequest},
                             {"receiveCount", 0},
                             {"created", stamp / 1000}}});
      return {};
    }
    case kLifeHelp: return RunHelp(guild, *member, extra, apply);
    case kVipPass: return RunVip(guild, *member, extra, apply);
    default: return {kNoMessageType, "players may not send this kind of message"};
  }
}

// Adds one life to a stored request. A request for 5 that has 4 goes to 5 with this help, and the
// next helper is refused with kMaxReceive. The help is recorded under the request's timestamp and
// the helper's uid, which limits each member to one help per request.
ChatService::Verdict ChatService::RunHelp(std::int64_t guild, const GuildStore::Member& helper, const JsonReader& extra,
                                          bool apply) {
  const std::optional<GuildStore::Message> request = store.FindMessage(guild, IntOr(extra, "requestMessageKey", -1));
  if (!request || request->type != kLifeRequest) return {kNoMessage, "no such life request"};
  if (request->uid == helper.uid) return {kUnauthorized, "nobody helps their own request"};
  const int wanted = request->extra.value("requestCount", kLivesPerRequest);
  const int received = request->extra.value("receiveCount", 0);
  if (received >= wanted) return {kMaxReceive, "the request has all its lives"};
  if (store.HasHelp(guild, request->timestamp, helper.uid)) return {kAlreadyHelped, "already helped"};
  if (!apply) return {};
  store.AddHelp(guild, request->timestamp, helper.uid);
  // A copy of the whole object, since SetExtra is given the full parameters and the request's
  // other fields must stay in them.
  Json kept = request->extra;
  kept["receiveCount"] = received + 1;
  store.SetExtra(guild, request->timestamp, kept);
  store.AddAssist(guild, helper.uid);
  // The callback gets the request as it was read, so its `receiveCount` doesn't include this help
  // yet.
  if (onLifeHelp) onLifeHelp(guild, *request, helper);
  // The help itself is not stored: the request carries its count.
  const GuildStore::Message help{.timestamp = Stamp(guild),
                                 .uid = helper.uid,
                                 .name = helper.nickname,
                                 .type = kLifeHelp,
                                 .extra = {{"requestMessageKey", request->timestamp},
                                           {"requester", request->uid},
                                           {"requesterName", request->name},
                                           {"requestCount", wanted},
                                           {"receiveCount", received + 1}}};
  Send(guild, help);
  return {};
}

// Handles two actions, told apart by `requestMessageKey`: with it, a member claims a gift; without
// it, a purchase announces its gifts. Only the purchase is stored, as later claims must find it by
// its timestamp.
ChatService::Verdict ChatService::RunVip(std::int64_t guild, const GuildStore::Member& member, const JsonReader& extra,
                                         bool apply) {
  const std::int64_t actionType = IntOr(extra, "action_type", 0);
  const std::int64_t payment = IntOr(extra, "payment_id", 0);
  if (const auto key = extra.Find("requestMessageKey")) {
    // A claim of a gift that someone's purchase left for this member.
    const std::optional<GuildStore::Message> gift = store.FindMessage(guild, key->IsNumber() ? key->Integer() : -1);
    const bool isReceiver =
        gift && gift->type == kVipPass &&
        std::ranges::any_of(gift->extra.value("gift_uid_list", Json::array()), [&](const Json& row) {
          return row.is_object() && row.value("uid", std::int64_t{0}) == member.uid;
        });
    if (!isReceiver || gift->uid == member.uid) return {kNoVipGift, "no such gift for this member"};
    if (store.HasHelp(guild, gift->timestamp, member.uid)) return {kNoVipGift, "the gift was claimed already"};
    if (!apply) return {};
    // Claims use the same record as life helps, keyed by message timestamp and uid; that is what
    // makes a second claim fail the HasHelp check above.
    store.AddHelp(guild, gift->timestamp, member.uid);
    Send(guild, {.timestamp = Stamp(guild),
                 .uid = member.uid,
                 .name = member.nickname,
                 .type = kVipPass,
                 .extra = {{"action_type", actionType},
                           {"payment_id", payment},
                           {"sender_uid", member.uid},
                           {"nickname", member.nickname},
                           {"gift_uid_list", Json::array()}}});
    return {};
  }
  // A purchase's gifts: only members other than the buyer receive one.
  Json receivers = Json::array();
  if (const auto list = extra.Find("gift_uid_list"); list && list->IsArray())
    for (const JsonReader& row : list->Elements()) {
      // A row that isn't an object, or has no numeric uid, counts as uid 0 and must pass the same
      // membership test. If buyer 5 lists 5, 7, 7 and 9, and 9 is not in the guild, only 7 is
      // kept.
      const std::int64_t uid = row.IsObject() ? IntOr(row, "uid", 0) : 0;
      if (uid != member.uid && store.MemberOf(guild, uid) &&
          std::ranges::none_of(receivers, [uid](const Json& kept) { return kept["uid"] == uid; }))
        receivers.push_back({{"uid", uid}});
    }
  if (!apply) return {};
  const std::int64_t stamp = Stamp(guild);
  Post(guild, {.timestamp = stamp,
               .uid = member.uid,
               .name = member.nickname,
               .type = kVipPass,
               .extra = {{"profileImage", 0},
                         {"requestMessageId", std::to_string(stamp)},
                         {"action_type", actionType},
                         {"payment_id", payment},
                         {"sender_uid", member.uid},
                         {"nickname", member.nickname},
                         {"gift_uid_list", receivers}}});
  return {};
}

// A zero timestamp means that none was chosen yet. The returned message carries the final one,
// which is the key for finding it later.
GuildStore::Message ChatService::Post(std::int64_t guild, GuildStore::Message message) {
  if (message.timestamp == 0) message.timestamp = Stamp(guild);
  store.Store(guild, message);
  Send(guild, message);
  return message;
}

void ChatService::Send(std::int64_t guild, const GuildStore::Message& message) {
  Json received = message.ToJson();
  received["action"] = "received";
  const std::string text = received.dump();
  // A removed member's channel stays open until the removal itself goes out, so that the player hears of it; it
  // hears nothing else of the guild and closes after that.
  constexpr int kBan = 54;
  // Walks a copy, because closing a peer can run its close callback, which erases from the list
  // and would invalidate the loop's iterators.
  for (const auto& connection : std::vector(connections)) {
    if (connection->guild != guild) continue;
    const auto peer = connection->peer.lock();
    if (!peer) continue;
    if (store.MemberOf(guild, connection->uid)) {
      peer->Send(text);
      continue;
    }
    const auto named = message.extra.find("memberID");
    if (message.type == kBan && named != message.extra.end() && *named == connection->uid) peer->Send(text);
    peer->Close(1000);
  }
  // Called for messages that are only sent as well as for stored ones, and even when nobody is
  // connected.
  if (onMessage) onMessage(guild, message);
}

// Closes each of the player's channels in this guild, as one player may have several. The entries
// leave the list through their close callbacks, not here.
void ChatService::Expel(std::int64_t guild, std::int64_t uid) {
  for (const auto& connection : std::vector(connections))
    if (connection->guild == guild && connection->uid == uid)
      if (const auto peer = connection->peer.lock()) peer->Close(1000);
}

// Counts connections rather than players: someone with two open channels counts twice.
int ChatService::Listeners(std::int64_t guild) const {
  return static_cast<int>(std::ranges::count(connections, guild, &Connection::guild));
}

void ChatService::DropAll() {
  for (const auto& connection : std::vector(connections))
    if (const auto peer = connection->peer.lock()) peer->Drop();
}

// Gives strictly rising timestamps within a guild, even for several messages in one millisecond.
// Helps and claims are never stored, so the store can't account for their stamps; the last one
// given is remembered here instead. If that was 5000 and the store offers 5000 again, the result
// is 5001.
std::int64_t ChatService::Stamp(std::int64_t guild) {
  std::int64_t& last = lastStamps[guild];
  last = std::max(store.NextStamp(guild, settings.now()), last + 1);
  return last;
}

std::string ChatService::Error(int code, std::string_view why) {
  return Json{{"action", "error"}, {"statusCode", code}, {"message", why}, {"data", Json::object()}}.dump();
}

}  // namespace Backend
