/*
 * Posts guild operations to a running server as several players and checks the code in each reply.
 * Every test starts a server of its own and creates a guild first, since the id in that reply goes
 * into the requests that follow. The steps of a test build on one another, so moving one changes
 * what the later ones should get. Where a guild needs ready members, they go straight into the
 * store on the server's thread.
 */
#include "Backend/guild/GuildService.h"

#include <gmock/gmock.h>

#include "GuildClient.h"
#include "Platform/storage/DataFolder.h"

namespace Backend {
namespace {

using Platform::Json;

// A body for createGuild. With type 1 a join takes effect at once; with type 2 it is a request
// that waits for acceptJoinUser, which the test of roles relies on.
Json NewGuild(const std::string& name, int type = 1) {
  return {{"logo", 2}, {"name", name}, {"comment", "ours"}, {"type", type}, {"minimum_level", 0}};
}

TEST(GuildService, CreatesJoinsAndRelaysOnlyTheNoticesItIssued) {
  const Server server(QuietMates());
  GuildClient founder(server, 11), joiner(server, 12), stranger(server, 13);

  const auto created = founder.Guild("createGuild", NewGuild("Quiet Pond"));
  ASSERT_EQ(created.code, 200);
  const std::int64_t guild = created.data["guild_id"];
  EXPECT_EQ(founder.Guild("createGuild", NewGuild("Second Pond")).code, GuildService::kAlreadyJoined);

  const auto joined = joiner.Guild("joinGuild", {{"guild_id", guild}});
  ASSERT_EQ(joined.code, 200);
  const Json notice = joined.data["chat_data"];
  EXPECT_EQ(notice["message_type"], GuildService::kJoin);
  EXPECT_EQ(notice["extra_param"]["memberID"], 12);

  // The two refusals run before the genuine post, so the 200 that follows them also shows that a
  // refused attempt does not use the notice up.
  Json forged = notice;
  forged["message_type"] = GuildService::kBan;
  EXPECT_EQ(joiner.Post("push/guildNotice", forged).code, 9011) << "a notice the service never issued";
  EXPECT_EQ(stranger.Post("push/guildNotice", notice).code, 9011) << "someone else's notice";
  EXPECT_EQ(joiner.Post("push/guildNotice", notice).code, 200);
  EXPECT_EQ(joiner.Post("push/guildNotice", notice).code, 9011) << "each notice goes out once";

  const auto info = stranger.Guild("guildInfo", {{"guild_id", guild}});
  ASSERT_EQ(info.code, 200);
  EXPECT_EQ(info.data["info"]["user_count"], 2);
  // Level 9 is the leader and 1 a plain member; the founder's row comes before the joiner's.
  EXPECT_EQ(info.data["member_list"][0]["user_level"], 9);
  EXPECT_EQ(info.data["member_list"][1]["user_level"], 1);

  // Nobody acts as someone else, and a token is needed at all.
  EXPECT_EQ(stranger.Guild("leaveGuild", {{"guild_id", guild}, {"uid", 12}}).code, GuildService::kUnauthorized);
  GuildClient anonymous(server, 14);
  anonymous.token = "forged";
  EXPECT_EQ(anonymous.Guild("guildList", {}).status, 401);
}

TEST(GuildService, ChecksTheRoleOfEveryOperation) {
  const Server server(QuietMates());
  GuildClient leader(server, 21), co(server, 22), member(server, 23), other(server, 24), asking(server, 25);
  const std::int64_t guild = leader.Guild("createGuild", NewGuild("Closed Door", 2)).data["guild_id"];
  for (GuildClient* joining : {&co, &member, &other}) {
    ASSERT_EQ(joining->Guild("joinGuild", {{"guild_id", guild}}).code, 200) << "a request";
    ASSERT_EQ(leader.Change("acceptJoinUser", {{"guild_id", guild}, {"target_uid", joining->uid}}).code, 200);
  }
  ASSERT_EQ(leader.Guild("setUserCoLeader", {{"guild_id", guild}, {"target_uid", 22}}).code, 200);
  // This request stays open: rows below try to accept or reject uid 25, and the last one needs it
  // still pending.
  ASSERT_EQ(asking.Guild("joinGuild", {{"guild_id", guild}}).code, 200);
  EXPECT_EQ(asking.Guild("joinGuild", {{"guild_id", guild}}).code, GuildService::kAlreadyRequested);

  // The rows run in order on one guild. The refusals come first and must change nothing; the ban
  // of 23 comes after the rows in which 23 acts, and the last row admits 25. A ban names its
  // target in uid, while the operations on requests and roles name it in target_uid.
  const struct {
    GuildClient* actor;
    std::string operation;
    Json body;
    int code;
  } cases[] = {
      {&member, "acceptJoinUser", {{"target_uid", 25}}, GuildService::kUnauthorized},
      {&member, "modifyGuild", {{"logo", 1}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}}, 9004},
      {&member, "banGuildUser", {{"uid", 24}}, GuildService::kUnauthorized},
      {&co, "banGuildUser", {{"uid", 21}}, GuildService::kUnauthorized},
      {&co, "setUserCoLeader", {{"target_uid", 23}}, GuildService::kUnauthorized},
      {&leader, "setUserNormal", {{"target_uid", 21}}, GuildService::kUnauthorized},
      {&leader, "banGuildUser", {{"uid", 99}}, GuildService::kNotGuildUser},
      {&other, "rejectJoinUser", {{"target_uid", 25}}, GuildService::kUnauthorized},
      {&co, "rejectJoinUser", {{"target_uid", 77}}, GuildService::kNotExistUser},
      {&co, "banGuildUser", {{"uid", 23}}, 200},
      {&co, "acceptJoinUser", {{"target_uid", 25}}, 200},
  };
  for (const auto& [actor, operation, body, code] : cases) {
    Json request = body;
    request["guild_id"] = guild;
    EXPECT_EQ(actor->Guild(operation, request).code, code) << actor->uid << " " << operation;
  }
  // 21 to 24 make four, the ban of 23 leaves three, and the admission of 25 makes four again. A
  // refused ban that took effect all the same would leave fewer.
  EXPECT_EQ(leader.Guild("guildInfo", {{"guild_id", guild}}).data["info"]["user_count"], 4);
}

TEST(GuildService, TheLeaderHandsOnAndTheLastOneOutEndsTheGuild) {
  Server server(QuietMates());
  GuildClient leader(server, 31), first(server, 32), second(server, 33);
  const std::int64_t guild = leader.Guild("createGuild", NewGuild("Relay Team")).data["guild_id"];
  first.Change("joinGuild", {{"guild_id", guild}});
  second.Change("joinGuild", {{"guild_id", guild}});
  // 33 joined after 32 but is made co-leader, so rank and length of membership point to different
  // heirs.
  leader.Guild("setUserCoLeader", {{"guild_id", guild}, {"target_uid", 33}});

  // The co-leader comes before the longer-standing member.
  ASSERT_EQ(leader.Change("leaveGuild", {{"guild_id", guild}}).code, 200);
  // Asks the server anew at each call, through 32, who stays to the end. The map orders the rows
  // by uid, so the expectations do not depend on the order of member_list.
  const auto roles = [&] {
    std::map<std::int64_t, int> found;
    const auto info = first.Guild("guildInfo", {{"guild_id", guild}});
    for (const auto& row : info.data["member_list"]) found[row["uid"]] = row["user_level"];
    return found;
  };
  EXPECT_EQ(roles(), (std::map<std::int64_t, int>{{32, 1}, {33, 9}}));
  ASSERT_EQ(second.Change("leaveGuild", {{"guild_id", guild}}).code, 200);
  // With no co-leader left, the plain member 32 moves from 1 to 9.
  EXPECT_EQ(roles(), (std::map<std::int64_t, int>{{32, 9}}));
  ASSERT_EQ(first.Change("leaveGuild", {{"guild_id", guild}}).code, 200);

  const auto gone = first.Guild("guildInfo", {{"guild_id", guild}});
  EXPECT_EQ(gone.code, 200);
  EXPECT_EQ(gone.data["info"]["guild_id"], 0) << "a guild that is gone reads as guild 0";
  // 32 has left and belongs to no guild by now, so this refusal is about the guild and not about
  // being a member already.
  EXPECT_EQ(first.Guild("joinGuild", {{"guild_id", guild}}).code, GuildService::kNotExistGuild);
}

TEST(GuildService, AFullGuildTakesNoOneMore) {
  Server server(QuietMates());
  GuildClient leader(server, 41), late(server, 42);
  const std::int64_t guild = leader.Guild("createGuild", NewGuild("Packed House")).data["guild_id"];
  server.OnServerThread([&](GuildStore& store, ChatService&) {
    // The count is read again after each addition. The leader is already in it, so kCapacity - 1
    // fillers are added, with uids from 1000 up that stay clear of 41 and 42.
    for (std::int64_t uid = 1000; store.Members(guild).size() < GuildStore::kCapacity; ++uid)
      store.AddMember(guild, {.uid = uid, .nickname = "filler"});
  });
  EXPECT_EQ(late.Guild("joinGuild", {{"guild_id", guild}}).code, GuildService::kMaxGuildUsers);
  const auto offered = late.Guild("guildList", {});
  for (const auto& row : offered.data) EXPECT_NE(row["guild_id"], guild) << "a full guild is not offered";
}

TEST(GuildService, AGuildHasAtMostThreeCoLeaders) {
  Server server(QuietMates());
  GuildClient leader(server, 51);
  const std::int64_t guild = leader.Guild("createGuild", NewGuild("Four Hands")).data["guild_id"];
  server.OnServerThread([&](GuildStore& store, ChatService&) {
    for (std::int64_t uid = 52; uid <= 55; ++uid) store.AddMember(guild, {.uid = uid, .nickname = "mate"});
  });
  // 52, 53 and 54 take the three places, so 55 is refused until 52 is demoted.
  for (std::int64_t uid = 52; uid <= 54; ++uid)
    ASSERT_EQ(leader.Guild("setUserCoLeader", {{"guild_id", guild}, {"target_uid", uid}}).code, 200);
  EXPECT_EQ(leader.Guild("setUserCoLeader", {{"guild_id", guild}, {"target_uid", 55}}).code,
            GuildService::kUnauthorized);
  EXPECT_EQ(leader.Guild("setUserCoLeader", {{"guild_id", guild}, {"target_uid", 54}}).code, 200)
      << "naming a co-leader again is no fourth";
  ASSERT_EQ(leader.Guild("setUserNormal", {{"guild_id", guild}, {"target_uid", 52}}).code, 200);
  EXPECT_EQ(leader.Guild("setUserCoLeader", {{"guild_id", guild}, {"target_uid", 55}}).code, 200)
      << "a demotion frees a place";
}

}  // namespace
}  // namespace Backend
