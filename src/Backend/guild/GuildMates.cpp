/*
 * Plays the seeded guilds: the constructor reads them from the content folder and creates those
 * that the store lacks, and the chat's message hook and Tick then make their mates act. Reactions
 * to a player go through Later into one queue of timed actions, which Tick empties as they fall
 * due, so nothing delayed happens unless Tick is called regularly. Tick also finds open join
 * requests and runs each guild's own timers for chat, life requests and the VIP pass. One turn
 * counter, shared by all guilds, rotates both speakers and lines.
 */
#include "Backend/guild/GuildMates.h"

#include <fmt/format.h>

#include <set>

#include "Platform/storage/Files.h"

namespace Backend {

using Platform::Json;
using Platform::JsonReader;

namespace {

// Message types as the chat service knows them; both sides must agree on the numbers.
constexpr int kChatLine = 1;
constexpr int kLifeRequest = 100;
constexpr int kLifeHelp = 101;
constexpr int kVipPass = 102;
constexpr int kVipActionType = 1;
constexpr int kVipPaymentId = 1;

}  // namespace

GuildMates::GuildMates(GuildStore& store, ChatService& chat, GuildService& guilds, const std::filesystem::path& content,
                       Script script, std::function<std::int64_t()> now)
    : store(store), chat(chat), guilds(guilds), script(script), now(std::move(now)) {
  const std::filesystem::path file = content / "backend" / "mates.json";
  const std::optional<std::string> text = Platform::Files::Read(file);
  // Without the file no guild is seeded and the chat hook stays unset, so Tick finds nothing to
  // do.
  if (!text) return;
  const JsonReader mates = JsonReader::Parse(*text, file);
  for (const JsonReader& line : mates["lines"].Elements()) lines.push_back(line.Text());
  for (const JsonReader& line : mates["answers"].Elements()) answers.push_back(line.Text());

  // Ids follow the order of the file and advance for mates of existing guilds too. With guilds of
  // 3 and 2 mates, the second guild begins at 90,000,004, so inserting a mate early in the file
  // shifts everyone after them.
  std::int64_t uid = kFirstMateUid;
  for (const JsonReader& guild : mates["guilds"].Elements()) {
    Seeded kept;
    for (const JsonReader& mate : guild["mates"].Elements())
      kept.mates.push_back({.uid = uid++,
                            .nickname = mate["nickname"].Text(),
                            .level = static_cast<int>(mate["level"].Integer(0, INT32_MAX)),
                            .picture = static_cast<int>(mate["picture"].Integer(0, INT32_MAX))});
    // Create below and the VIP purchase in Tick both take the first mate, so an empty list must
    // not get past here.
    if (kept.mates.empty()) guild["mates"].Fail("names nobody");
    if (const auto existing = store.FindByName(guild["name"].Text())) {
      kept.guild = existing->id;
      // Mates who were removed stay away.
      std::erase_if(kept.mates, [&](const auto& mate) { return !store.MemberOf(kept.guild, mate.uid); });
      if (kept.mates.empty()) continue;
    } else {
      kept.guild =
          store.Create({.name = guild["name"].Text(),
                        .logo = static_cast<int>(guild["logo"].Integer(0, INT32_MAX)),
                        .type = static_cast<int>(guild["type"].Integer(GuildStore::kOpen, GuildStore::kClosed)),
                        .minimumLevel = static_cast<int>(guild["minimum_level"].Integer(0, INT32_MAX)),
                        .comment = guild["comment"].Text()},
                       kept.mates.front());
      // The first mate went to Create; the second becomes co-leader, which lets them decide on
      // join requests should the first be gone.
      for (size_t index = 1; index < kept.mates.size(); ++index) {
        GuildStore::Member member = kept.mates[index];
        member.role = index == 1 ? GuildStore::kCoLeader : GuildStore::kMember;
        store.AddMember(kept.guild, member);
      }
    }
    seeded.push_back(std::move(kept));
  }
  // The hook holds this object's address, so the object must outlive the chat's last message.
  chat.onMessage = [this](std::int64_t guild, const GuildStore::Message& message) { OnMessage(guild, message); };
}

GuildMates::Seeded* GuildMates::Find(std::int64_t guild) {
  const auto found = std::ranges::find(seeded, guild, &Seeded::guild);
  return found == seeded.end() ? nullptr : &*found;
}

// Advances the turn after choosing. At turn 4 with 3 mates it gives mate 1 and leaves turn at 5,
// which the callers then use to choose the line.
const GuildStore::Member& GuildMates::Pick(const Seeded& kept) { return kept.mates[turn++ % kept.mates.size()]; }

void GuildMates::Later(double seconds, std::function<void()> action) {
  due.push_back({now() + Delay(seconds), std::move(action)});
}

void GuildMates::OnMessage(std::int64_t guild, const GuildStore::Message& message) {
  Seeded* kept = Find(guild);
  // Mates' own posts come back through this hook as well; without the check each answer would call
  // forth another, without end.
  if (!kept || IsMate(message.uid)) return;
  if (message.type == kChatLine && !answers.empty()) {
    const GuildStore::Member mate = Pick(*kept);
    const std::string answer = answers[turn % answers.size()];
    // The action holds copies because it runs in a later Tick, and membership is asked again then,
    // as the mate may have been removed meanwhile.
    Later(script.answerSeconds, [this, guild, mate, answer] {
      if (store.MemberOf(guild, mate.uid))
        chat.Post(guild, {.uid = mate.uid,
                          .name = mate.nickname,
                          .type = kChatLine,
                          .text = answer,
                          .extra = {{"profileImage", mate.picture}, {"requestMessageId", nullptr}}});
    });
  } else if (message.type == kLifeRequest) {
    const int helpers = std::min<int>(script.helpsPerRequest, static_cast<int>(kept->mates.size()));
    for (int index = 0; index < helpers; ++index) {
      const std::int64_t mate = kept->mates[index].uid;
      const Json help = {{"message_type", kLifeHelp},
                         {"channel_id", std::to_string(guild)},
                         {"extra_param", {{"target_uid", message.uid}, {"requestMessageKey", message.timestamp}}}};
      // Helpers take turns: with 3 seconds to answer and two helpers, lives arrive after 3 and 6
      // seconds.
      Later(script.answerSeconds * (index + 1),
            [this, guild, mate, help] { chat.Broadcast(guild, mate, JsonReader(help, "mate")); });
    }
  }
}

void GuildMates::Tick() {
  const std::int64_t time = now();
  std::vector<Due> ready;
  // The queue is emptied first and refilled with what is not due yet. Actions that run may call
  // Later through the chat hook, which then appends to the queue and not to the list being walked.
  // Due actions run in the order they were queued, not by time.
  for (Due& action : std::exchange(due, {})) (action.at <= time ? ready : due).push_back(std::move(action));
  for (const Due& action : ready) action.action();

  for (Seeded& kept : seeded) {
    if (!store.Find(kept.guild)) continue;
    // Join requests wait for a leader mate; the mates of open guilds never see any.
    const std::vector<std::int64_t> asking = store.Requests(kept.guild);
    for (const std::int64_t uid : asking) {
      // A request stays in the store until it is decided, so without this mark every Tick would
      // queue another answer.
      if (deciding.contains({kept.guild, uid})) continue;
      deciding.insert({kept.guild, uid});
      const std::int64_t guild = kept.guild;
      Later(script.answerSeconds, [this, guild, uid] {
        // Unmarked before anything can return, so a request that is still open afterwards is taken
        // up again by the next Tick.
        deciding.erase({guild, uid});
        const auto members = store.Members(guild);
        const auto leader = std::ranges::find_if(
            members, [](const auto& member) { return IsMate(member.uid) && member.role >= GuildStore::kCoLeader; });
        if (leader == members.end() || !store.HasRequest(guild, uid)) return;
        const Json body = {{"guild_id", guild}, {"uid", leader->uid}, {"target_uid", uid}};
        const auto [code, data] = guilds.Answer(script.acceptJoins ? "acceptJoinUser" : "rejectJoinUser", leader->uid,
                                                JsonReader(body, "mate"));
        // Answer merely prepares the notice; relaying it is what tells the channel. On a refusal
        // the data is null and holds no notice.
        if (code == GuildService::kSuccess) guilds.RelayIssued(leader->uid, data["chat_data"]);
      });
    }

    // Timers are kept while nobody listens. One that ran out meanwhile fires at the first Tick
    // with a listener again.
    if (chat.Listeners(kept.guild) == 0) continue;
    if (script.chatEverySeconds > 0 && !lines.empty()) {
      // Zero means not started: the first line comes a full interval after a listener is first
      // seen. Later ones count from the last line, so missed intervals are not made up.
      if (kept.nextChat == 0) kept.nextChat = time + Delay(script.chatEverySeconds);
      if (time >= kept.nextChat) {
        kept.nextChat = time + Delay(script.chatEverySeconds);
        const GuildStore::Member& mate = Pick(kept);
        chat.Post(kept.guild, {.uid = mate.uid,
                               .name = mate.nickname,
                               .type = kChatLine,
                               .text = lines[turn % lines.size()],
                               .extra = {{"profileImage", mate.picture}, {"requestMessageId", nullptr}}});
      }
    }
    if (script.askLivesEverySeconds > 0) {
      if (kept.nextAsk == 0) kept.nextAsk = time + Delay(script.askLivesEverySeconds);
      if (time >= kept.nextAsk) {
        kept.nextAsk = time + Delay(script.askLivesEverySeconds);
        const Json ask = {{"message_type", kLifeRequest},
                          {"channel_id", std::to_string(kept.guild)},
                          {"extra_param", Json::object()}};
        // Goes through Broadcast, so the chat's checks on life requests hold for mates too. A
        // refused request waits for the next interval.
        chat.Broadcast(kept.guild, Pick(kept).uid, JsonReader(ask, "mate"));
      }
    }
    if (script.vipPassAfterSeconds > 0 && kept.vipAt != INT64_MAX) {
      if (kept.vipAt == 0) kept.vipAt = time + Delay(script.vipPassAfterSeconds);
      // The timer starts from zero with each new object, so the store is asked whether a mate has
      // already bought a pass here.
      const bool isDone = std::ranges::any_of(
          kept.mates, [&](const auto& mate) { return store.Latest(kept.guild, mate.uid, kVipPass).has_value(); });
      if (isDone) {
        kept.vipAt = INT64_MAX;
      } else if (time >= kept.vipAt) {
        // Set before the broadcast, so a refused purchase is not tried again at every Tick.
        kept.vipAt = INT64_MAX;
        Json gifts = Json::array();
        for (const auto& member : store.Members(kept.guild))
          if (!IsMate(member.uid)) gifts.push_back({{"uid", member.uid}});
        const Json buy = {{"message_type", kVipPass},
                          {"channel_id", std::to_string(kept.guild)},
                          {"extra_param",
                           {{"action_type", kVipActionType},
                            {"payment_id", kVipPaymentId},
                            {"isSaveMessage", true},
                            {"gift_uid_list", gifts}}}};
        chat.Broadcast(kept.guild, kept.mates.front().uid, JsonReader(buy, "mate"));
      }
    }
  }
}

}  // namespace Backend
