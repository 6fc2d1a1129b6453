/*
 * Tests the guild chat from the outside, with clients that join a guild over HTTP and then talk
 * over a socket. A client has to be a member before it can enter, and has to enter before it sends
 * or waits for messages. Most scenarios set how the simulated guild mates behave, so that their
 * answers come at once or not at all. Where lives or the guild id also show up in the game
 * server's replies, a game client with the same user id checks that side too.
 */
#include "Backend/guild/ChatService.h"

#include <gmock/gmock.h>

#include "GameClient.h"
#include "GuildClient.h"

namespace Backend {
namespace {

using Platform::Json;

// Whether a message is a received chat line by this user with exactly this text. The defaults keep
// a message that lacks a field from throwing; it simply does not match.
bool IsLine(const Json& message, std::int64_t uid, const std::string& text) {
  return message["action"] == "received" && message.value("uid", std::int64_t{0}) == uid &&
         message.value("message", "") == text;
}

TEST(ChatService, ASeededGuildAnswersHiAndHelpsALifeRequest) {
  // The mates answer without delay and send two helps per request, which is the count awaited
  // further down.
  const Server server(QuietMates({.answerSeconds = 0, .helpsPerRequest = 2, .vipPassAfterSeconds = 0}));
  GuildClient player(server, 51);
  const std::int64_t guild = player.GuildNamed("Sunny Orchard");
  ASSERT_NE(guild, 0);
  ASSERT_EQ(player.Change("joinGuild", {{"guild_id", guild}}).code, 200);
  ASSERT_TRUE(player.Enter(guild));
  const Json& items = (*player.Last("enter"))["history"]["items"];
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0]["message_type"], 52) << "the newest first: the player's own join";

  player.Send({{"message_type", 1}, {"name", "Someone Else"}, {"message", "hi"}, {"extra_param", Json::object()}});
  const Json* echo = player.Await([](const Json& m) { return IsLine(m, 51, "hi"); });
  ASSERT_TRUE(echo);
  EXPECT_NE((*echo)["name"], "Someone Else") << "the name is the member's, not what the message says";
  // Mates have user ids from `kFirstMateUid` up, so this can only be an answer from one of them
  // and not the player's own echo.
  EXPECT_TRUE(player.Await([](const Json& m) {
    return m.value("message_type", -1) == 1 && m.value("uid", std::int64_t{0}) >= GuildMates::kFirstMateUid;
  }));

  // The request carries a field of the sender's own, but the checks below look at what the server
  // adds: a key equal to the message's timestamp, and the number of lives asked for.
  player.Send({{"message_type", 100}, {"extra_param", {{"verifyURL", "http://elsewhere.test/"}}}});
  const Json* request = player.Await(
      [](const Json& m) { return m.value("message_type", -1) == 100 && m.value("uid", std::int64_t{0}) == 51; });
  ASSERT_TRUE(request);
  EXPECT_EQ((*request)["extra_param"]["requestMessageKey"], (*request)["timestamp"]);
  EXPECT_EQ((*request)["extra_param"]["requestCount"], 5);
  ASSERT_TRUE(player.Await([](const Json& m) {
    return m.value("message_type", -1) == 101 && m.value("extra_param", Json::object()).value("receiveCount", 0) == 2;
  }));

  // A second request straight after the first meets the cool-down, which the game's client knows
  // as `REQUEST_LIFE_COOL_TIME`.
  player.Send({{"message_type", 100}, {"extra_param", Json::object()}});
  EXPECT_TRUE(player.Await([](const Json& m) { return m["action"] == "error" && m.value("statusCode", 0) == 9007; }));

  // The stored request keeps its count, and the helps themselves are not stored.
  GuildClient again(server, 51);
  ASSERT_TRUE(again.Enter(guild));
  int helps = 0;
  for (const Json& item : (*again.Last("enter"))["history"]["items"]) {
    if (item.value("message_type", -1) == 100)
      EXPECT_EQ(item.value("extra_param", Json::object()).value("receiveCount", 0), 2);
    // The comparison adds 1 for each stored help, so the sum has to stay 0.
    helps += item.value("message_type", -1) == 101;
  }
  EXPECT_EQ(helps, 0);
}

// The chat and the game server share one user id here. Lives sent in the chat must appear in the
// game server's list, and taking one must shorten that list from two to one.
TEST(ChatService, TheGameServerHandsOutTheLivesThatMatesSentAndTakesThemBackOnce) {
  const Server server(QuietMates({.answerSeconds = 0, .helpsPerRequest = 2, .vipPassAfterSeconds = 0}));
  GameClient game(server.Url(), "phone");
  ASSERT_EQ(game.Login().code, 200);
  GuildClient player(server, game.uid);
  const std::int64_t guild = player.GuildNamed("Sunny Orchard");
  ASSERT_EQ(player.Change("joinGuild", {{"guild_id", guild}}).code, 200);
  EXPECT_EQ(game.Post("guild/getUserPendingList").data["pending_list"].size(), 0u);
  ASSERT_TRUE(player.Enter(guild));
  player.Send({{"message_type", 100}, {"extra_param", Json::object()}});
  ASSERT_TRUE(player.Await([](const Json& m) {
    return m.value("message_type", -1) == 101 && m.value("extra_param", Json::object()).value("receiveCount", 0) == 2;
  }));

  const Json lives = game.Post("guild/getHelpList").data["help_list"];
  ASSERT_EQ(lives.size(), 2u);
  // A life is named by the request's timestamp, the sender and the message type together. Sending
  // the same three again finds nothing left to take.
  const Json take = {{"request_timestamp", lives[0]["request_timestamp"]},
                     {"sender_uid", lives[0]["sender_uid"]},
                     {"message_type", 101}};
  EXPECT_EQ(game.Post("guild/receiveHelp", take).data["success_count"], 1);
  EXPECT_EQ(game.Post("guild/receiveHelp", take).data["success_count"], 0) << "a life is taken once";
  EXPECT_EQ(game.Post("guild/getHelpList").data["help_list"].size(), 1u);

  // The mates' helps are theirs: this player has helped nobody yet.
  EXPECT_EQ(game.Post("guild/getSendHelpList").data["send_help_list"].size(), 0u);
}

TEST(ChatService, LoginTellsTheGameWhichGuildThePlayerIsIn) {
  const Server server(QuietMates());
  GameClient game(server.Url(), "phone");
  ASSERT_EQ(game.Login().code, 200);
  // The guild id travels in the login reply, so logging in again stands for a restart of the game.
  EXPECT_EQ(game.Login().data["guild_id"], 0);
  GuildClient player(server, game.uid);
  const std::int64_t guild = player.GuildNamed("Sunny Orchard");
  ASSERT_EQ(player.Change("joinGuild", {{"guild_id", guild}}).code, 200);
  EXPECT_EQ(game.Login().data["guild_id"], guild) << "a restart remembers the guild";
  ASSERT_EQ(player.Change("leaveGuild", {{"guild_id", guild}}).code, 200);
  EXPECT_EQ(game.Login().data["guild_id"], 0);
}

TEST(ChatService, TheMatesDecideOnJoinRequestsAndOnceGiveEveryMemberAVipPass) {
  // Each round has its own server. The refusing round ends at the membership check; only the
  // accepting one goes on to the gift.
  for (const bool accepts : {false, true}) {
    const Server server(
        QuietMates({.answerSeconds = 0, .helpsPerRequest = 0, .acceptJoins = accepts, .vipPassAfterSeconds = 0.2}));
    GuildClient player(server, 81);
    const std::int64_t guild = player.GuildNamed("Moonlit Bakers");
    const auto asked = player.Change("joinGuild", {{"guild_id", guild}});
    ASSERT_EQ(asked.data["chat_data"]["message_type"], GuildService::kRequestJoin) << "a closed guild";
    // Waits for either decision: user 81 appears among the members when accepted, or no guild in
    // the list shows a pending request any more when refused.
    ASSERT_TRUE(StepUntilNetwork([&] {
      const auto info = player.Guild("guildInfo", {{"guild_id", guild}});
      const auto pending = player.Guild("guildList", {});
      return std::ranges::any_of(info.data["member_list"], [](const Json& m) { return m["uid"] == 81; }) ||
             std::ranges::none_of(pending.data, [](const Json& g) { return g["join_status"] == 1; });
    }));
    if (!accepts) {
      EXPECT_FALSE(player.Enter(guild)) << "refused, the player is no member";
      continue;
    }
    ASSERT_TRUE(player.Enter(guild));
    const Json* gift = player.Await([](const Json& m) {
      return m.value("message_type", -1) == 102 && m.value("uid", std::int64_t{0}) >= GuildMates::kFirstMateUid;
    });
    ASSERT_TRUE(gift);
    EXPECT_EQ((*gift)["extra_param"]["gift_uid_list"], Json::parse(R"([{"uid":81}])"));
    // The claim names the gift by its timestamp and its giver. The first one empties the list of
    // users who may still take it, so the same claim sent again is answered with 9018.
    const Json claim = {
        {"message_type", 102},
        {"extra_param",
         {{"requestMessageKey", (*gift)["timestamp"]}, {"sender_uid", (*gift)["uid"]}, {"action_type", 1}}}};
    player.Send(claim);
    EXPECT_TRUE(player.Await([](const Json& m) {
      return m.value("message_type", -1) == 102 && m.value("uid", std::int64_t{0}) == 81 &&
             m["extra_param"]["gift_uid_list"].empty();
    }));
    player.Send(claim);
    EXPECT_TRUE(player.Await([](const Json& m) { return m["action"] == "error" && m.value("statusCode", 0) == 9018; }));
    // Once only, however long the player stays.
    EXPECT_FALSE(StepUntilNetwork([] { return false; }, 0.5f));
    EXPECT_EQ(std::ranges::count_if(player.heard,
                                    [](const Json& m) {
                                      return m.value("message_type", -1) == 102 &&
                                             m.value("uid", std::int64_t{0}) >= GuildMates::kFirstMateUid;
                                    }),
              1);
  }
}

TEST(ChatService, OnlyMembersGetInAndNobodyForgesWhatTheServerSays) {
  Server server(QuietMates());
  GuildClient member(server, 61), mate(server, 62), outsider(server, 63);
  const std::int64_t guild =
      member
          .Guild("createGuild",
                 {{"logo", 1}, {"name", "Tight Knit"}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}})
          .data["guild_id"];
  mate.Change("joinGuild", {{"guild_id", guild}});
  EXPECT_FALSE(outsider.Enter(guild)) << "not a member";
  // The same user id as the real member, so only the token can be the reason for the refusal.
  GuildClient forged(server, 61);
  forged.token = "x.y.z";
  EXPECT_FALSE(forged.Enter(guild)) << "no valid token";

  ASSERT_TRUE(member.Enter(guild));
  ASSERT_TRUE(mate.Enter(guild));
  // In turn: two message types that a client may not send, a channel that is not the member's
  // guild, a help for a request that does not exist, and a claim on a gift that does not exist.
  const struct {
    Json action;
    int code;
  } refused[] = {
      {{{"message_type", 54}, {"extra_param", {{"memberID", 62}, {"memberName", "mate"}}}}, 9011},
      {{{"message_type", 0}, {"message", "a notice"}}, 9011},
      {{{"message_type", 1}, {"message", "elsewhere"}, {"channel_id", "999"}}, 9003},
      {{{"message_type", 101}, {"extra_param", {{"requestMessageKey", 12345}}}}, 9008},
      {{{"message_type", 102}, {"extra_param", {{"requestMessageKey", 12345}, {"sender_uid", 61}}}}, 9018},
  };
  for (const auto& [action, code] : refused) {
    // Two rows expect 9011, so the first row's error must be gone before the second is sent, or it
    // would pass for the second's.
    member.heard.clear();
    member.Send(action);
    EXPECT_TRUE(member.Await([&](const Json& m) { return m["action"] == "error" && m.value("statusCode", 0) == code; }))
        << action.dump();
  }

  // A help counts once per helper, and never for the asker.
  member.Send({{"message_type", 100}, {"extra_param", Json::object()}});
  const Json* request = mate.Await([](const Json& m) { return m.value("message_type", -1) == 100; });
  ASSERT_TRUE(request);
  const Json help = {{"message_type", 101}, {"extra_param", {{"requestMessageKey", (*request)["timestamp"]}}}};
  // Helping one's own request gives 9004, while the mate's first help counts and the second gives
  // 9010.
  member.Send(help);
  EXPECT_TRUE(member.Await([](const Json& m) { return m["action"] == "error" && m.value("statusCode", 0) == 9004; }));
  mate.Send(help);
  ASSERT_TRUE(member.Await(
      [](const Json& m) { return m.value("message_type", -1) == 101 && m.value("uid", std::int64_t{0}) == 62; }));
  mate.Send(help);
  EXPECT_TRUE(mate.Await([](const Json& m) { return m["action"] == "error" && m.value("statusCode", 0) == 9010; }));

  // Removed, the mate hears of it first, then its socket is closed normally, and back outside they cannot speak.
  member.Change("banGuildUser", {{"guild_id", guild}, {"uid", 62}});
  EXPECT_TRUE(mate.Await([](const Json& m) {
    return m.value("message_type", -1) == 54 && m["extra_param"].value("memberID", std::int64_t{0}) == 62;
  }));
  // The notice is awaited before the closed state, since it can only reach the mate while the
  // socket is still open.
  EXPECT_TRUE(StepUntilNetwork([&] { return mate.socket->State() == WebSocketState::Closed; }));
  EXPECT_FALSE(mate.Enter(guild));
  EXPECT_EQ(mate.socket->RefusedStatus(), 403);
}

TEST(ChatService, PagesTheHistoryNewestFirstWithUniqueStamps) {
  Server server(QuietMates());
  GuildClient member(server, 71);
  const std::int64_t guild =
      member.Guild("createGuild", {{"logo", 1}, {"name", "Chatty"}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}})
          .data["guild_id"];
  // Posts from the server's own thread and not through a client, which puts 70 lines into the
  // history quickly.
  server.OnServerThread([&](GuildStore&, ChatService& chat) {
    // All in the same millisecond: every one still gets a stamp of its own.
    for (int index = 0; index < 70; ++index) chat.Post(guild, {.uid = 71, .type = 1, .text = std::to_string(index)});
  });
  ASSERT_TRUE(member.Enter(guild));
  std::vector<std::int64_t> stamps;
  const Json* page = member.Last("enter");
  for (const Json& item : (*page)["history"]["items"]) stamps.push_back(item["timestamp"]);
  // The page sent on entering holds 30 items, so the 70 lines need two more pages, of 30 and 10.
  ASSERT_EQ(stamps.size(), 30u);

  std::vector<bool> lastPages;
  for (int pageIndex = 0; pageIndex < 2; ++pageIndex) {
    // Forgets the previous page, so that the wait below ends on the new one. The oldest stamp so
    // far marks where the next page starts.
    member.heard.clear();
    member.Send({{"action", "history"}, {"lastItemTime", stamps.back()}});
    ASSERT_TRUE(StepUntilNetwork([&] { return member.Last("history") != nullptr; }));
    page = member.Last("history");
    for (const Json& item : (*page)["items"]) stamps.push_back(item["timestamp"]);
    lastPages.push_back((*page)["isLastPage"]);
    EXPECT_EQ((*page)["lastItemTime"], stamps.back());
  }
  EXPECT_EQ(lastPages, (std::vector<bool>{false, true}));
  EXPECT_EQ(stamps.size(), 70u);
  // Falling order alone would let equal neighbours through, so the next check looks for them.
  // Together they prove that no line was repeated between pages.
  EXPECT_TRUE(std::ranges::is_sorted(stamps, std::greater{}));
  EXPECT_EQ(std::ranges::adjacent_find(stamps), stamps.end());
}

}  // namespace
}  // namespace Backend
