/*
 * Runs a real server on a local address and talks to it over HTTP through GameClient, then
 * compares the deciphered answers with literal expectations. The fixture owns the server and a
 * hand-set clock that the server reads on demand, so a test moves time forward by changing a
 * number and restarts the backend by calling Start() again. State passes between steps through the
 * data folder: a restart finds the same databases, keys and tables. A few tests leave the server
 * out and drive the cipher, the save store or the purchase ledger directly.
 */
#include "Backend/game/GameService.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "Backend/Server.h"
#include "Backend/auth/AuthService.h"
#include "Backend/auth/Jwt.h"
#include "Backend/game/League.h"
#include "Backend/game/PurchaseLedger.h"
#include "Backend/game/Refusal.h"
#include "Backend/game/SaveStore.h"
#include "GameClient.h"
#include "GuildClient.h"
#include "Platform/services/InAppStore.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"

namespace Backend {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Has the same value as GameClient's default cipher key. The ciphertexts written out in the tests
// therefore also hold for what a client sends, and one of them is reused as a request body further
// down.
constexpr std::string_view kKey = "Tumbrels47$$%%QX";

// Compares against ciphertexts made by an independent tool instead of a round trip, since a cipher
// that was wrong in both directions would still decipher its own output.
TEST(PayloadCipher, MatchesTheStandardCipherAndRefusesWhatDoesNotDecipher) {
  const PayloadCipher cipher(kKey);
  // Enciphered with the openssl tool, AES-128-ECB under the built-in key.
  EXPECT_EQ(cipher.Encipher("{}"), "ogwZBdw7JVnTiOxzzEYOWQ==");
  // Padding is added even when there is nothing to pad: zero bytes of text become one 16-byte
  // block, which base64 writes as 24 characters.
  EXPECT_EQ(cipher.Encipher(""), "q/5FQaZPq78cXPwRbTan0Q==") << "one block of padding";
  // Sixteen bytes fill a block exactly, so the padding needs a second one: 32 bytes, or 44 base64
  // characters. Without that extra block the deciphering side could not tell padding from text.
  EXPECT_EQ(cipher.Encipher("0123456789abcdef"), "aw9J0IJTgyc5IhTJEnIj06v+RUGmT6u/HFz8EW02p9E=")
      << "a whole block gains a block of padding";
  // The two Korean letters take three bytes each in UTF-8, so this text is 21 bytes long though it
  // has 17 characters. Lengths and padding go by bytes.
  EXPECT_EQ(cipher.Encipher(R"({"nickname":"하늘"})"), "6lNjfhoNaJBO1TtsT8t8N+EDQ98kyILTtWUyYd2Tv90=");
  EXPECT_EQ(cipher.Decipher("6lNjfhoNaJBO1TtsT8t8N+EDQ98kyILTtWUyYd2Tv90="), R"({"nickname":"하늘"})");

  // In turn: nothing at all, three characters where base64 comes in fours, characters outside the
  // alphabet, valid base64 of 12 bytes that do not fill a block, and a character after the padding
  // sign. Each has to give nullopt, neither an exception nor partial text.
  for (const char* bad : {"", "abc", "not base64!!", "ogwZBdw7JVnTiOxz", "ogwZBdw7JVnTiOxzzEYOWQ=x"})
    EXPECT_EQ(cipher.Decipher(bad), std::nullopt) << bad;
  const PayloadCipher other("another key 16ch");
  // Asks for inequality and not for nullopt. Under a wrong key the last block can by chance end in
  // valid-looking padding, and then some garbage text comes back instead of a refusal.
  EXPECT_NE(other.Decipher(cipher.Encipher(R"({"uid":1})")), R"({"uid":1})");
  EXPECT_THROW(PayloadCipher("short"), std::invalid_argument);
}

// Holds what the server tests share: the content folder, the clock and the running server.
// Requests go through the server's real address, so encoding, tokens and storage are exercised
// together, while the clock is replaced so that expiry and seasons need no waiting.
class GameServer : public testing::Test {
protected:
  // The level file is written before the server starts. It is also the source of the one map_data
  // row that the table test expects, so changing it here changes that expectation.
  void SetUp() override {
    Files::Replace(levels / "1.json", R"({"id":1,"map_type":0})");
    Start();
  }

  // Also serves as a restart in the middle of a test: settings and content are read again, while
  // the data folder stays as the previous server left it. A test that overrides a setting calls
  // this afterwards for the new value to count.
  void Start() {
    // The old server goes before the settings are read and a new one is built, so two servers do
    // not work on the same databases. If building the new one throws, the optional stays empty,
    // and server->Url() must not be used after that.
    server.reset();
    GameService::Settings settings = GameService::Settings::FromSettings();
    // Captures the fixture and reads the member at each call, so `now += 60` takes effect on the
    // next request without a restart. The tests change the clock between requests, not while one
    // is under way.
    settings.now = [this] { return now; };
    server.emplace(Server::Options{
        .dataFolder = DataFolder::Path(), .shippedLevels = levels, .content = content, .game = settings});
  }

  // The client copies the server's address when it is made. After a Start() in the middle of a
  // test, make new clients instead of going on with the old ones.
  GameClient Client(std::string device) const { return GameClient(server->Url(), std::move(device)); }

  /// The stored save, as the next login hands it back.
  Json StoredSave(const std::string& device) {
    // Reads through a guest login, so it suits guest accounts and needs no earlier token, which
    // makes it usable after tokens have expired. It has the effects of a login too: it counts as
    // an access at the current `now`, and it creates an account for a device not seen before.
    GameClient client = Client(device);
    return client.Login().data["user_info"];
  }

  // Has to be declared before `levels`, which is built from it, because members are initialised in
  // the order of their declaration.
  const std::filesystem::path content = DataFolder::File("content");
  const std::filesystem::path levels = content / "levels";
  // Seconds since the Unix epoch. Expected time texts and the windows of the league tables are
  // written to match this start, so a different value means changing those as well.
  std::int64_t now = 1'700'000'000;
  // Declared last and therefore destroyed first, while the clock that its settings refer to still
  // exists.
  std::optional<Server> server;
};

// Walks through the identities of an account: a guest is found by the device, a social account by
// its id at the service, whatever the device.
TEST_F(GameServer, SignsInAGuestByDeviceAndASocialAccountByItsId) {
  GameClient phone = Client("phone");
  const GameClient::Answer first = phone.Login();
  ASSERT_EQ(first.code, 200);
  EXPECT_TRUE(first.data["is_new"].get<bool>());
  EXPECT_GT(phone.uid, 0);
  // User ids stay between 1 and 9,999,999. Other tests rely on this range when they use 9999999 as
  // a well-formed id that belongs to nobody.
  EXPECT_LT(phone.uid, 10'000'000);
  EXPECT_FALSE(phone.token.empty());
  EXPECT_EQ(first.data["server_timezone"], "UTC");
  EXPECT_EQ(first.data["server_time"], now);
  EXPECT_EQ(first.data["user_notice"], Json::array());
  EXPECT_EQ(first.data["user_collection_album_list"], Json::array());
  EXPECT_EQ(first.data["user_info"]["nickname"], "Player");

  // With a minute between the logins, last_access_at can be told apart from the current time: the
  // second login must report the moment of the first, not its own.
  now += 60;
  GameClient again = Client("phone");
  const GameClient::Answer second = again.Login();
  EXPECT_EQ(again.uid, phone.uid);
  EXPECT_FALSE(second.data["is_new"].get<bool>());
  EXPECT_EQ(second.data["last_access_at"], "2023-11-14T22:13:20Z");

  GameClient tablet = Client("tablet");
  tablet.Login();
  EXPECT_NE(tablet.uid, phone.uid);

  // The phone already has a guest account, yet the social login there opens a second one. On the
  // tablet the same social id leads back to it, and the nickname stays Robin although that login
  // sends the default name Player: a nickname counts when the account is created.
  GameClient socialOnPhone = Client("phone");
  GameClient socialOnTablet = Client("tablet");
  EXPECT_TRUE(socialOnPhone.Login("facebook", "fb-42", "Robin").data["is_new"].get<bool>());
  EXPECT_EQ(socialOnTablet.Login("facebook", "fb-42").data["user_info"]["nickname"], "Robin");
  EXPECT_EQ(socialOnTablet.uid, socialOnPhone.uid);
  EXPECT_NE(socialOnPhone.uid, phone.uid);

  // Neither case carries an assertion. With an empty account Login skips the sign-in service, and
  // for the unknown service SignInWith hands back the name with an empty proof. The answer is 400
  // because the request itself is wrong, in contrast to the 401 for a well-formed login without
  // proof.
  for (const auto& [platform, authId] : {std::pair{"facebook", ""}, {"mail", "x"}})
    EXPECT_EQ(Client("phone").Login(platform, authId).code, 400) << platform;
}

TEST_F(GameServer, LogsASocialAccountInOnlyWithTheSignInServicesAssertionOfItsId) {
  GameClient robin = Client("phone");
  const auto [id, assertion] = robin.SignInWith("facebook", "Robin");
  ASSERT_FALSE(assertion.empty());
  const auto [otherId, otherAssertion] = robin.SignInWith("facebook", "Someone Else");
  const auto [appleId, appleAssertion] = robin.SignInWith("apple", "Robin");
  GameClient guest = Client("tablet");
  guest.Login();
  // Builds the login by hand because GameClient::Login would fetch a matching assertion itself. It
  // goes through Send, which stores neither id nor token, so the calls do not influence one
  // another.
  const auto login = [&](std::string_view platform, std::string_view authId, std::string_view proof) {
    HttpRequest request = robin.Prepare(
        "user/login", robin.Envelope({{"auth_platform", platform}, {"auth_id", authId}, {"nickname", "Robin"}}));
    if (!proof.empty()) request.headers["sign-in-assertion"] = proof;
    return robin.Send(std::move(request));
  };
  // Each row breaks one link between the three values: no proof, a proof for another account, a
  // proof from another service in both directions, a proof cut by two characters, and a token that
  // the game server itself signed for a guest. The service, the id and the kind of token must all
  // match.
  const struct {
    std::string platform;
    std::string authId;
    std::string proof;
    const char* what;
  } refused[] = {
      {"facebook", id, "", "no assertion"},
      {"facebook", id, otherAssertion, "another account's"},
      {"facebook", id, appleAssertion, "another service's"},
      {"apple", appleId, assertion, "another service's"},
      {"facebook", id, assertion.substr(0, assertion.size() - 2), "forged"},
      {"facebook", id, guest.token, "a token of another kind"},
  };
  for (const auto& [platform, authId, proof, what] : refused) {
    const GameClient::Answer answer = login(platform, authId, proof);
    EXPECT_EQ(std::tuple(answer.status, answer.code), std::tuple(401, 401)) << what;
  }
  // The same values that were refused in wrong combinations are accepted in the right ones, so the
  // refusals above came from the mismatch and not from a bad id or assertion.
  EXPECT_EQ(login("facebook", id, assertion).code, 200);
  EXPECT_EQ(login("apple", appleId, appleAssertion).code, 200);
  // One second past the lifetime of the assertion that was accepted two lines above, so time is
  // the sole difference.
  now += SignInService::kAssertionSeconds + 1;
  EXPECT_EQ(login("facebook", id, assertion).code, 401) << "expired";

  // Sent to the sign-in path directly: no fields, no account, an unknown service and an empty
  // account. The bodies are plain JSON, as this path does not use the enciphered form.
  for (const char* body : {"{}", R"({"service":"facebook"})", R"({"service":"mail","account":"x"})",
                           R"({"service":"facebook","account":""})"})
    EXPECT_EQ(robin.Send({.method = "POST", .url = server->Url() + "signin", .body = body}).status, 400) << body;
}

// Covers how an upload is combined with the stored save: plain fields are overwritten, lists are
// merged by the key of their rows, and an upload with an older counter changes nothing.
TEST_F(GameServer, MergesSaveDeltasByRowAndKeepsOnlyTheNewest) {
  GameClient client = Client("phone");
  client.Login();
  // Takes the delta by value, so adding the user id does not alter the caller's object.
  const auto save = [&](Json delta) {
    delta["uid"] = client.uid;
    return client.Post("user/save", {{"auth_platform", "guest"}, {"user_info", delta}});
  };

  // The counter starts at 3 and goes on to 5: an upload has to be newer than the stored one, not
  // its direct successor.
  EXPECT_EQ(save({{"sync_version", 3},
                  {"coin", 1000},
                  {"user_item_list", {{{"item_id", 4}, {"item_value", 3}}, {{"item_id", 5}, {"item_value", 1}}}},
                  {"user_episode_list", {{{"episode_id", 1}, {"prop_id", 2}, {"variation", 0}}}},
                  {"user_collect_list", {{{"collection_event_id", 7}, {"mission_value", 1}}}},
                  {"user_balloon_collect_list", {{{"mission_value", 5}}}}})
                .code,
            200);
  // Touches each kind of merge. Item 4 is updated, item 5 is not mentioned and stays, item 6 is
  // appended. The episode row has the same episode but another prop, so it is a second row: the
  // key is the pair. The balloon rows have no id to merge by. The last two fields belong to the
  // server and are passed over without refusing the upload.
  save({{"sync_version", 5},
        {"coin", 900},
        {"user_item_list", {{{"item_id", 4}, {"item_value", 2}}, {{"item_id", 6}, {"item_value", 9}}}},
        {"user_episode_list", {{{"episode_id", 1}, {"prop_id", 3}, {"variation", 1}}}},
        {"user_collect_list", {{{"collection_event_id", 7}, {"mission_value", 2}}}},
        {"user_balloon_collect_list", Json::array()},
        {"pay_count", 99},
        {"attendance_info", {{{"attendance_id", 1}, {"day", 30}}}}});
  // Counter 4 arrives after 5, so the coin value 5 is dropped and 900 stays. The answer is still
  // 200 and names counter 5, the one the server holds.
  const GameClient::Answer stale = save({{"sync_version", 4}, {"coin", 5}});
  EXPECT_EQ(stale.code, 200) << "acknowledged, as a later upload already holds its changes";
  EXPECT_EQ(stale.data["sync_version"], 5);

  const Json stored = StoredSave("phone");
  EXPECT_EQ(stored["uid"], client.uid);
  EXPECT_EQ(stored["sync_version"], 5);
  EXPECT_EQ(stored["coin"], 900);
  EXPECT_EQ(stored["user_item_list"].dump(),
            R"([{"item_id":4,"item_value":2},{"item_id":5,"item_value":1},{"item_id":6,"item_value":9}])");
  EXPECT_EQ(stored["user_episode_list"].size(), 2u);
  EXPECT_EQ(stored["user_collect_list"].dump(), R"([{"collection_event_id":7,"mission_value":2}])");
  EXPECT_EQ(stored["user_balloon_collect_list"], Json::array()) << "sent whole, so replaced whole";
  EXPECT_FALSE(stored.contains("pay_count")) << "the server keeps the purchases";
  EXPECT_EQ(stored["attendance_info"], Json::array()) << "the server keeps the attendance";

  // Token and envelope id belong together here, so the request gets past the token check. What is
  // refused is the different id inside the delta, hence 403 and not 401.
  GameClient other = Client("tablet");
  other.Login();
  other.token = client.token;
  other.uid = client.uid;
  const Json theirs = {{"uid", client.uid + 1000}, {"sync_version", 9}};
  EXPECT_EQ(other.Post("user/save", {{"user_info", theirs}}).code, 403) << "a delta of another user id";
  // Counter 9 is above the stored 5, so this is refused for its content and cannot pass as a stale
  // upload.
  EXPECT_EQ(save({{"sync_version", 9}, {"user_item_list", 5}}).code, 400);
  EXPECT_EQ(save({{"coin", 1}}).code, 400) << "no counter";
  EXPECT_EQ(Client("phone").Login("guest", "", "Robin").code, 200);
}

// Covers the `whole_lists` field, with which an upload asks for replacement instead of a merge by
// row. Without it a row that the device dropped would stay on the server.
TEST_F(GameServer, AListAnUploadNamesWholeReplacesTheStoredOneRowsAndOrder) {
  GameClient client = Client("phone");
  client.Login();
  const auto save = [&](Json delta) {
    delta["uid"] = client.uid;
    return client.Post("user/save", {{"auth_platform", "guest"}, {"user_info", delta}});
  };
  const auto row = [](int episode, int prop, int variation) {
    return Json{{"episode_id", episode}, {"prop_id", prop}, {"build_state", 1}, {"variation", variation}};
  };
  using Props = std::vector<std::pair<int, int>>;
  // Reads the pairs in stored order and does not sort them, since the order of the rows is part of
  // what is checked.
  const auto props = [&] {
    const Json stored = StoredSave("phone");
    Props held;
    for (const Json& kept : stored["user_episode_list"]) held.emplace_back(kept["episode_id"], kept["prop_id"]);
    return held;
  };
  ASSERT_EQ(
      save({{"sync_version", 1}, {"user_episode_list", {row(1, -1, 0), row(1, 7, 0), row(1, 8, 2), row(2, 8, 0)}}})
          .code,
      200);

  // Rows 7 and 8 renumbered to 5 and 7: 8 is gone, and the room was built 5 first.
  EXPECT_EQ(save({{"sync_version", 2},
                  {"user_episode_list", {row(1, -1, 0), row(1, 5, 0), row(1, 7, 2), row(2, 8, 0)}},
                  {"whole_lists", {"user_episode_list"}}})
                .code,
            200);
  // A merge would have given another result: prop 7 updated in place, prop 8 of episode 1 kept,
  // and prop 5 added at the end after (2, 8).
  EXPECT_EQ(props(), (Props{{1, -1}, {1, 5}, {1, 7}, {2, 8}}));
  // Index 2 is now prop 7 with variation 2. The earlier prop 7 had variation 0, so the row's other
  // fields come from the upload too.
  EXPECT_EQ(StoredSave("phone")["user_episode_list"][2]["variation"], 2);

  // An upload of a game that names no list whole merges by row as ever.
  save({{"sync_version", 3}, {"user_episode_list", {row(1, 9, 0), row(1, 5, 1)}}});
  // The upload names prop 9 before prop 5. The known row 5 keeps its place and the new row 9 goes
  // to the end, so the stored order wins over the order of the upload.
  EXPECT_EQ(props(), (Props{{1, -1}, {1, 5}, {1, 7}, {2, 8}, {1, 9}}));

  // In turn: a field that is not a list, a list named but not sent, a list that the server keeps
  // itself, and a name given outside an array. An attendance list is ignored in a plain merge, but
  // asking to replace it is an error.
  const struct {
    Json delta;
    const char* field;
  } refused[] = {
      {{{"whole_lists", {"coin"}}, {"coin", 5}}, "whole_lists[0]"},
      {{{"whole_lists", {"user_item_list"}}}, "whole_lists[0]"},
      {{{"whole_lists", {"attendance_info"}}, {"attendance_info", Json::array()}}, "whole_lists[0]"},
      {{{"whole_lists", "user_episode_list"}}, "whole_lists"},
  };
  for (auto [delta, field] : refused) {
    // A counter above the stored 3 makes sure that the uploads are judged by their content. The
    // check after the loop then shows that none of them moved the counter.
    delta["sync_version"] = 9;
    const GameClient::Answer answer = save(delta);
    EXPECT_EQ(answer.code, 400) << delta;
    EXPECT_THAT(answer.message, HasSubstr(field)) << delta;
  }
  EXPECT_EQ(StoredSave("phone")["sync_version"], 3);
}

// Tries tokens that are wrong in a single respect against one stored save, and finally lets a good
// one expire. The save must come out as it went in.
TEST_F(GameServer, RefusesMissingForgedAndOtherPlayersTokens) {
  GameClient alice = Client("alice");
  GameClient bob = Client("bob");
  alice.Login();
  bob.Login();
  const Json delta = {{"uid", alice.uid}, {"sync_version", 1}};
  ASSERT_EQ(alice.Post("user/save", {{"user_info", delta}}).code, 200);

  std::string tampered = alice.token;
  // Flips the lowest bit of the second character of the claims part. The token keeps its three
  // parts, but the signature no longer covers what it says.
  tampered[tampered.find('.') + 2] ^= 1;
  // Claims as a proper token for Alice would carry them, with an expiry ten minutes ahead. Signed
  // with the wrong keys below, they leave the signature as the one thing to object to.
  const std::string claims = Json{{"sub", std::to_string(alice.uid)}, {"aud", "game"}, {"exp", now + 600}}.dump();
  const std::string key =
      Json::parse(Files::Read(DataFolder::File("signing-keys.json")).value_or("{}")).value("game", "");
  // Without the server's real key, the rows below that sign with it would be refused for their
  // signature, and would say nothing about the claims they are meant to test.
  ASSERT_FALSE(key.empty());
  // The first rows concern the signature and the audience. The middle rows have a valid signature
  // but unusable claims: a subject that is no number, a number without an account, and an expiry
  // thirty days ahead where a login's own token is over within seven. The last two pair a valid
  // token with the wrong user id.
  const struct {
    std::string token;
    std::int64_t uid;
    const char* what;
  } refused[] = {
      {"", alice.uid, "missing"},
      {tampered, alice.uid, "tampered"},
      {Jwt::Sign(claims, "a key of our own"), alice.uid, "signed by someone else"},
      {server->Auth().Sign(alice.uid, now), alice.uid, "the chat service's token"},
      {Jwt::Sign(claims, "ferrow-local-game-signing-key"), alice.uid, "signed with the key the repository once held"},
      {Jwt::Sign(Json{{"sub", "me"}, {"aud", "game"}, {"exp", now + 600}}.dump(), key), alice.uid, "for no user id"},
      {Jwt::Sign(Json{{"sub", "9999999"}, {"aud", "game"}, {"exp", now + 600}}.dump(), key), 9999999, "for nobody"},
      {Jwt::Sign(Json{{"sub", std::to_string(alice.uid)}, {"aud", "game"}, {"exp", now + 30 * 86400}}.dump(), key),
       alice.uid, "longer-lived than any it signs"},
      {bob.token, alice.uid, "another player's"},
      {alice.token, bob.uid, "for another user id"},
  };
  // The upload has counter 2 against the stored 1, so a token that was let through by mistake
  // would also show in the stored save at the end.
  for (const auto& [token, uid, what] : refused) {
    GameClient caller = Client("alice");
    caller.token = token;
    caller.uid = uid;
    const GameClient::Answer answer = caller.Post("user/save", {{"user_info", {{"uid", uid}, {"sync_version", 2}}}});
    EXPECT_EQ(answer.status, 401) << what;
    EXPECT_EQ(answer.code, 401) << what;
  }

  // A token from login no longer counts seven days after it was issued. Tests that move the clock
  // that far log in again before they go on. StoredSave still works here because it signs in by
  // device.
  now += 7 * 24 * 60 * 60;
  EXPECT_EQ(alice.Post("game/getGlobalRankingInfo").code, 401) << "expired";
  EXPECT_EQ(StoredSave("alice")["sync_version"], 1);
}

TEST_F(GameServer, SignsWithTheKeyThatTheInstallationsSettingsNameInPlaceOfItsOwn) {
  const std::string named = "an operator's own key for the game server";
  Settings::Override("gameSigningKey", named);
  // The key is read when the server starts, so the override takes effect with this restart.
  Start();
  GameClient alice = Client("alice");
  ASSERT_EQ(alice.Login().code, 200);
  const std::string claims = Json{{"sub", std::to_string(alice.uid)}, {"aud", "game"}, {"exp", now + 600}}.dump();
  // This client does not log in. Its token is signed in the test with the named key, and
  // acceptance shows that the server verifies with exactly that key.
  GameClient caller = Client("alice");
  caller.uid = alice.uid;
  caller.token = Jwt::Sign(claims, named);
  EXPECT_EQ(caller.Post("user/save", {{"user_info", {{"uid", alice.uid}, {"sync_version", 1}}}}).code, 200);
  const std::string own =
      Json::parse(Files::Read(DataFolder::File("signing-keys.json")).value_or("{}")).value("game", "");
  // With a key named in the settings the data folder may hold none of its own, and then there is
  // nothing to compare. Counter 2 would be acceptable as an upload, so the 401 is due to the key.
  if (!own.empty()) {
    caller.token = Jwt::Sign(claims, own);
    EXPECT_EQ(caller.Post("user/save", {{"user_info", {{"uid", alice.uid}, {"sync_version", 2}}}}).code, 401)
        << "the data folder's own key no longer counts";
  }

  Settings::Override("gameSigningKey", "too short");
  // Start() throws after it has let the old server go, so no server is left and this has to be the
  // last step of the test.
  EXPECT_THROW(Start(), std::runtime_error);
}

// An end of a play can arrive several times, online and from the offline queue. The first one
// decides the result, and later ones are acknowledged and counted without changing it.
TEST_F(GameServer, CountsEachEndOfAPlayOnceHoweverOftenItIsPosted) {
  GameClient client = Client("phone");
  client.Login();
  const GameClient::Answer start = client.Post("game/gameStart", {{"gid", 12}, {"move_count", 20}});
  ASSERT_EQ(start.code, 200);
  const std::int64_t gameId = start.data["game_id"].get<std::int64_t>();
  EXPECT_GT(gameId, 0);
  EXPECT_FALSE(start.data["open_win_streak"].get<bool>());
  // Starting the same level again gives a new id: a play is identified by game_id and not by the
  // level in `gid`.
  EXPECT_NE(client.Post("game/gameStart", {{"gid", 12}}).data["game_id"], gameId);

  const Json failed = {{"game_id", gameId}, {"gid", 12}, {"is_clear", 0}, {"continue_count", 0}, {"is_offline", 0}};
  Json cleared = failed;
  cleared["is_clear"] = 1;
  cleared["continue_count"] = 1;
  const GameClient::Answer firstEnd = client.Post("game/gameEnd", failed);
  ASSERT_EQ(firstEnd.code, 200);
  // With the clock moved, an answer equal to the first one proves that the stored time is returned
  // and not a newly taken one.
  now += 30;
  Json replayed = failed;
  replayed["is_offline"] = 1;
  EXPECT_EQ(client.Post("game/gameEnd", failed).data, firstEnd.data) << "a retry";
  EXPECT_EQ(client.Post("game/gameEnd", replayed).data["server_clear_time"], firstEnd.data["server_clear_time"])
      << "a replay from the queue";
  EXPECT_EQ(client.Post("game/gameEnd", cleared).data, firstEnd.data) << "a contradicting end of the same play";
  Json offline = cleared;
  offline["is_offline"] = 2;
  offline["start_datetime"] = "2024-03-01T09:15:00";
  EXPECT_EQ(client.Post("game/offlineGameEnd", offline).code, 200) << "the same play, sent offline";

  // An offline play that the server never saw start has no id, so game_id is 0 and the play has to
  // be recognised by its own contents.
  Json unstarted = {{"game_id", 0},
                    {"gid", 3},
                    {"is_clear", 1},
                    {"start_datetime", "2024-03-01T09:15:00"},
                    {"end_datetime", "2024-03-01T09:16:30"}};
  // Posted twice with the same contents it counts as one play. The post after it differs in
  // is_clear alone and is a play of its own.
  for (int post = 0; post < 2; ++post) EXPECT_EQ(client.Post("game/offlineGameEnd", unstarted).code, 200);
  unstarted["is_clear"] = 0;
  EXPECT_EQ(client.Post("game/offlineGameEnd", unstarted).code, 200);

  // Opens the server's database file beside the running server, as the number of ends that arrived
  // is looked up in the table itself.
  Database database(DataFolder::Path() / "backend.db");
  // The five ends are the first one, the retry, the replay from the queue, the contradicting one
  // and the offline one. Two of them claim a clear, yet cleared_at stays NULL because the first
  // end was a failure.
  EXPECT_EQ(
      database.Run("SELECT game_id, end_count, cleared_at IS NOT NULL FROM game_plays WHERE game_id = ?", {gameId}),
      (std::vector<Database::Row>{{std::to_string(gameId), "5", "0"}}))
      << "five ends arrived, and the first is the play's result";
  // Ends without an id are kept in a table of their own. Three posts make two rows, and one of
  // those is a clear.
  EXPECT_EQ(database.Run("SELECT COUNT(*), SUM(is_clear) FROM game_ends").at(0), (Database::Row{"2", "1"}));

  GameClient stranger = Client("tablet");
  stranger.Login();
  // The answer for another player's play is the same 404 as for an id that does not exist.
  EXPECT_EQ(stranger.Post("game/gameEnd", cleared).code, 404) << "another player's play";
  Json unknown = failed;
  unknown["game_id"] = gameId + 100;
  EXPECT_EQ(client.Post("league/gameEnd", unknown).code, 404);
  unknown["game_id"] = 0;
  EXPECT_EQ(client.Post("game/gameEnd", unknown).code, 400) << "only an offline end may have no id";
}

// The client of this test does not log in: the table paths answer without a token. Versions let a
// game fetch just the tables that changed.
TEST_F(GameServer, ServesEachTableWithAVersionThatRisesWhenItsFileChanges) {
  GameClient client = Client("phone");
  const auto versions = [&] {
    std::map<std::string, int> byName;
    for (const Json& entry : client.Post("spec/getSpecDataVersion").data)
      byName[entry["spec_name"].get<std::string>()] = entry["version"].get<int>();
    return byName;
  };
  const std::filesystem::path option = content / "tables" / "option.json";
  Files::Replace(option, R"([{"id":1,"option_id":"LIFE_MAX_COUNT","option_value":"5"}])");
  std::map<std::string, int> before = versions();
  // The list has one entry for each table the server knows, whether or not a file exists for it.
  // Adding or removing a table changes this number here and below.
  EXPECT_EQ(before.size(), 35u);
  EXPECT_EQ(before["option"], 1);
  EXPECT_EQ(before["reward"], 1) << "a table without a file";

  Files::Replace(option, R"([{"id":1,"option_id":"LIFE_MAX_COUNT","option_value":"6"}])");
  std::map<std::string, int> after = versions();
  EXPECT_EQ(after["option"], 2);
  // Puts the expected change back so that a single comparison of the maps covers the remaining 34
  // tables.
  after["option"] = 1;
  EXPECT_EQ(after, before) << "the other tables are unchanged";

  // The unknown name is left out of the answer instead of failing the request. The map_data row
  // does not come from the tables folder but from the level file that SetUp wrote.
  const GameClient::Answer download = client.Post("spec/getSpecData", {{"spec_list", "option,nonsense,map_data"}});
  EXPECT_EQ(
      download.data.dump(),
      R"({"option":[{"id":1,"option_id":"LIFE_MAX_COUNT","option_value":"6"}],"map_data":[{"id":1,"map_type":0}]})");
  const Json all = client.Post("spec/getSpecAllData").data;
  EXPECT_EQ(all.size(), 35u);
  EXPECT_EQ(all["reward"], Json::array());

  // JSON cut off in the middle, as by an interrupted copy. The version stays at 2 and the table is
  // left out of the full download, unlike a table without a file, which is served as an empty
  // list.
  Files::Replace(option, R"([{"id":1,"option_id":"LIFE_)");
  EXPECT_EQ(versions()["option"], 2) << "a torn file keeps the last good version";
  EXPECT_FALSE(client.Post("spec/getSpecAllData").data.contains("option"));
  Start();
  client = Client("phone");
  Files::Replace(option, "[]");
  // The last good contents had version 2 and the empty list differs from them, so the counter goes
  // to 3. A counter kept in memory alone would have begun again at 1.
  EXPECT_EQ(versions()["option"], 3) << "and the counter survives a restart";
}

// Each thread plays one device and records what the server confirmed. After a restart, exactly
// that must be in storage, so a save lost under load or on shutdown shows up as a difference.
TEST_F(GameServer, LosesNoAcknowledgedSaveWithAHundredClientsAtOnce) {
  constexpr int kClients = 100;
  constexpr int kSaves = 5;
  /// What the server acknowledged to one client: the highest sync_version, and the item row of each save.
  struct Acknowledged {
    int signIns = 0;
    std::int64_t syncVersion = -1;
    std::vector<int> items;
  };
  // Sized before the threads start and not resized later. Each thread writes to its own element,
  // so no lock is needed, and join() makes the results visible to the main thread.
  std::vector<Acknowledged> acknowledged(kClients);
  std::vector<std::thread> threads;
  for (int index = 0; index < kClients; ++index)
    threads.emplace_back([&, index] {
      // Every thread has its own client and uses PostFromThread, because Post goes through the
      // HTTP client that the main thread polls, and the main thread is waiting in join().
      GameClient client = Client(fmt::format("device-{}", index));
      const GameClient::Answer login = client.PostFromThread("user/login", {{"auth_platform", "guest"}});
      // Leaves signIns at 0, which the main thread reports as a failure after the join.
      if (login.code != 200) return;
      ++acknowledged[index].signIns;
      // PostFromThread is const and returns the answer without keeping anything, so the id and
      // token are stored by hand for the saves that follow.
      client.uid = login.data["user_info"]["uid"].get<std::int64_t>();
      client.token = login.data["token"].get<std::string>();
      for (int save = 1; save <= kSaves; ++save) {
        // Each delta carries one new item row and the coins of this save, as the game's upload does.
        const Json delta = {{"uid", client.uid},
                            {"sync_version", save},
                            {"coin", index * 100 + save},
                            {"user_item_list", {{{"item_id", save}, {"item_value", index}}}}};
        const GameClient::Answer answer = client.PostFromThread("user/save", {{"user_info", delta}});
        // A save that was not confirmed is not recorded, so the comparison holds the server to its
        // confirmations and to nothing else.
        if (answer.code != 200) continue;
        acknowledged[index].syncVersion = save;
        acknowledged[index].items.push_back(save);
      }
    });
  for (std::thread& thread : threads) thread.join();

  // A new server on the same database, as after a restart of the backend.
  Start();
  for (int index = 0; index < kClients; ++index) {
    SCOPED_TRACE(index);
    const Acknowledged& sent = acknowledged[index];
    ASSERT_EQ(sent.signIns, 1);
    // Required before comparing: if uploads had been refused, the stored and the recorded state
    // could agree and still prove little.
    ASSERT_EQ(sent.syncVersion, kSaves) << "every save was acknowledged";
    const Json stored = StoredSave(fmt::format("device-{}", index));
    EXPECT_EQ(stored["sync_version"], sent.syncVersion);
    EXPECT_EQ(stored["coin"], index * 100 + kSaves);
    std::vector<int> items;
    for (const Json& row : stored["user_item_list"]) {
      items.push_back(row["item_id"].get<int>());
      EXPECT_EQ(row["item_value"], index);
    }
    // The comparison is about which rows survived and not about their order.
    std::ranges::sort(items);
    EXPECT_EQ(items, sent.items);
  }
}

// Sends bodies that fail at successive stages: not JSON, not enciphered, not decipherable, and
// deciphered to something that is no request. The server has to answer each and then serve a
// normal login.
TEST_F(GameServer, AnswersGarbageWithAClearErrorAndGoesOn) {
  GameClient client = Client("phone");
  const GameClient wrongKey(server->Url(), "phone", "another key 16ch");
  // The fourth body is the ciphertext of "{}" from the cipher test: it deciphers properly but
  // lacks the fields of a request. The row with the wrong key expects no particular text, as such
  // a body may fail to decipher or turn into garbage.
  const struct {
    std::string body;
    int status;
    const char* message;
  } refused[] = {
      {"", 400, "request"},
      {"garbage", 400, "request"},
      {R"({"k":"not base64!"})", 400, "does not decipher"},
      {R"({"k":"ogwZBdw7JVnTiOxzzEYOWQ=="})", 400, "request"},
      {R"({"k":12})", 400, "not enciphered"},
      {client.Envelope().dump(), 400, "not enciphered"},
      {wrongKey.Prepare("user/login", wrongKey.Envelope()).body, 400, ""},
      {Json{{"k", client.cipher.Encipher("[1,2]")}}.dump(), 400, "not a request"},
      {Json{{"k", client.cipher.Encipher(std::string(200, '['))}}.dump(), 400, "request"},
  };
  for (const auto& [body, status, message] : refused) {
    // Prepare supplies the address and headers, and its body is thrown away. The request is sent
    // by hand because Read would reduce the reply to its fields, while the text of the raw body is
    // compared here.
    HttpRequest request = client.Prepare("user/login", {});
    request.body = body;
    HttpResponse reply;
    Http::Send(std::move(request), Lifetime(), [&](const HttpResponse& response) { reply = response; });
    Http::WaitUntilIdle();
    StepFrames();
    EXPECT_EQ(reply.status, status) << body.substr(0, 40);
    EXPECT_THAT(reply.body, HasSubstr(message)) << body.substr(0, 40);
  }
  HttpRequest huge = client.Prepare("user/login", {});
  // One byte over the limit. The answer is about the size (413), not about the contents, which are
  // no valid JSON either.
  huge.body = std::string(HttpServer::kMaxBodyBytes + 1, '{');
  EXPECT_EQ(client.Send(std::move(huge)).status, 413);

  EXPECT_EQ(client.Login().code, 200);
  // A save without user_info, sent with a valid token. Whatever the reply says, its data must not
  // repeat that token.
  EXPECT_THAT(client.Send(client.Prepare("user/save", client.Envelope())).data.dump(), Not(HasSubstr(client.token)));
}

// These requests come from a player with a valid token, so they get past the token check and reach
// the code that reads the individual fields.
TEST_F(GameServer, RefusesASignedInPlayersMalformedRequestsAndKeepsTheSave) {
  GameClient client = Client("phone");
  ASSERT_EQ(client.Login().code, 200);
  ASSERT_EQ(client.Post("user/save", {{"user_info", {{"sync_version", 1}, {"coin", 40}}}}).code, 200);
  // Values of the wrong type, out of range or too long: 1099511627776 is 2 to the 40th and does
  // not fit 32 bits, the list has 1001 entries and the nickname 65 characters. Most of the saves
  // carry 41 coins against the stored 40, so a partly applied one would be noticed.
  const struct {
    const char* path;
    Json fields;
  } malformed[] = {
      {"user/save", Json::parse(R"({"user_info":"coins"})")},
      {"user/save", Json::parse(R"({"user_info":{"coin":41}})")},
      {"user/save", Json::parse(R"({"user_info":{"sync_version":"2","coin":41}})")},
      {"user/save", Json::parse(R"({"user_info":{"sync_version":2,"coin":41,"user_item_list":"all"}})")},
      {"user/save", Json::parse(R"({"user_info":{"sync_version":2,"coin":41,"user_item_list":[7]}})")},
      {"game/gameStart", Json::parse(R"({"gid":1099511627776})")},
      {"game/gameStart", {{"init_goal_count_list", std::string(300, '1')}}},
      {"user/setReadUserNotice", Json::parse(R"({"id_list":["first"]})")},
      {"user/setReadUserNotice", {{"id_list", std::vector<int>(1001, 1)}}},
      {"user/setUserNickname", {{"nickname", std::string(65, 'x')}}},
      {"user/setAttendanceReward", Json::parse(R"({"attendance_id":1.5})")},
      {"game/gameEnd", Json::parse(R"({"game_id":"last"})")},
      {"game/gameEnd", Json::parse(R"({"game_id":-1})")},
      {"spec/getSpecData", Json::parse(R"({"spec_list":5})")},
      {"guild/getHelpList", Json::parse(R"({"uid":"me"})")},
  };
  // The fields are laid over the envelope, so a field named like one of the envelope's replaces
  // it. The last case swaps the user id for a text this way.
  for (const auto& [path, fields] : malformed) {
    SCOPED_TRACE(fmt::format("{} {}", path, fields.dump().substr(0, 60)));
    const GameClient::Answer answer = client.Post(path, fields);
    EXPECT_EQ(std::tuple(answer.status, answer.code), std::tuple(400, 400));
  }
  EXPECT_EQ(StoredSave("phone")["coin"], 40) << "no refused save changed the stored one";
  EXPECT_EQ(StoredSave("phone")["sync_version"], 1);
}

// A refused save names the offending field, down to the row, as in user_item_list[0].count, and is
// refused as a whole.
TEST_F(GameServer, RefusesASaveThatBreaksTheRulesOfTheRecordNamingTheFieldAndStoresNoneOfIt) {
  GameClient client = Client("phone");
  ASSERT_EQ(client.Login().code, 200);
  const Json kept = {{"sync_version", 1}, {"coin", 40}, {"user_item_list", {{{"item_id", 4}, {"item_value", 3}}}}};
  ASSERT_EQ(client.Post("user/save", {{"user_info", kept}}).code, 200);
  // A misspelt field such as `coins` is an error, whereas fields that the server keeps itself are
  // ignored elsewhere in this file. The rows with a bad list also carry a valid coin value, which
  // must not be stored on its own.
  const struct {
    const char* delta;
    const char* field;
  } refused[] = {
      {R"({"sync_version":2,"coin":1099511627776})", "user_info.coin"},
      {R"({"sync_version":2,"coin":-5})", "user_info.coin"},
      {R"({"sync_version":2,"coin":"lots"})", "user_info.coin"},
      {R"({"sync_version":2,"coin":1.5})", "user_info.coin"},
      {R"({"sync_version":2,"star":-1})", "user_info.star"},
      {R"({"sync_version":2,"coins":41})", "user_info.coins"},
      {R"({"sync_version":1099511627776})", "user_info.sync_version"},
      {R"({"sync_version":-1})", "user_info.sync_version"},
      {R"({"sync_version":2,"nickname":5})", "user_info.nickname"},
      {R"({"sync_version":2,"need_life_reduce_on_start":1})", "user_info.need_life_reduce_on_start"},
      {R"({"sync_version":2,"coin":41,"user_item_list":[{"item_id":4,"count":1}]})", "user_item_list[0].count"},
      {R"({"sync_version":2,"coin":41,"user_item_list":[{"item_id":4,"item_value":-1}]})",
       "user_item_list[0].item_value"},
      {R"({"sync_version":2,"coin":41,"user_episode_list":[{"episode_id":"one"}]})", "user_episode_list[0].episode_id"},
  };
  for (const auto& [delta, field] : refused) {
    const GameClient::Answer answer = client.Post("user/save", {{"user_info", Json::parse(delta)}});
    EXPECT_EQ(std::tuple(answer.status, answer.code), std::tuple(400, 400)) << delta;
    EXPECT_THAT(answer.message, HasSubstr(field)) << delta;
  }
  const Json stored = StoredSave("phone");
  EXPECT_EQ(stored["sync_version"], 1);
  EXPECT_EQ(stored["coin"], 40);
  EXPECT_EQ(stored["user_item_list"], kept["user_item_list"]);
}

// Uses the store directly with a database file of its own, so the limit can be reached without
// sending a huge request.
TEST_F(GameServer, RefusesASaveThatWouldOutgrowItsLimitNamingTheFieldThatHoldsTheMost) {
  Database database(DataFolder::Path() / "saves.db");
  SaveStore saves(database);
  saves.Create(7, "Ada");
  saves.Set(7, "coin", 40);
  try {
    // The value alone is as long as the limit for the whole record. Together with the fields
    // already there, the save must exceed it.
    saves.Set(7, "user_episode_list", std::string(SaveStore::kMaxRecordBytes, 'x'));
    ADD_FAILURE() << "an outsized save was stored";
  } catch (const Refusal& refusal) {
    // Caught by hand and not with EXPECT_THROW, because both the code and the message of the
    // refusal are checked. The message has to begin with the largest field, so the player's log
    // says what grew.
    EXPECT_EQ(refusal.code, Refusal::kBadRequest);
    EXPECT_THAT(refusal.what(), StartsWith("user_episode_list: the save would grow to"));
  }
  // The refused write leaves the earlier record intact, neither cut short nor emptied.
  EXPECT_EQ(saves.Load(7)["coin"], 40);
  EXPECT_FALSE(saves.Load(7).contains("user_episode_list"));
}

// Without league tables or a guild the answers still have their usual shape, with zeros and empty
// lists, so the game can read them as it does at other times.
TEST_F(GameServer, SaysThatNoContestOrGuildIsRunning) {
  GameClient client = Client("phone");
  client.Login();
  EXPECT_EQ(client.Post("league/getLeagueInfo").data.dump(), R"({"my_ranking":0})");
  EXPECT_EQ(client.Post("competition/setWinStreakRankingReward", {{"year", 2024}}).data["is_reward"], 0);

  // Sent by hand because Read accepts both forms of data and would hide the difference. The raw
  // body shows that the reply holds the record itself and no enciphered "r".
  const HttpResponse plain = [&] {
    HttpResponse reply;
    Http::Send(client.Prepare("guild/getHelpList", client.Envelope()), Lifetime(),
               [&](const HttpResponse& response) { reply = response; });
    Http::WaitUntilIdle();
    StepFrames();
    return reply;
  }();
  EXPECT_EQ(plain.body, R"({"code":200,"msg":"","data":{"help_list":[]}})") << "a guild path answers in plain";
}

TEST_F(GameServer, RanksEveryAccountByLevelsClearedAmongRivalsThatMoveOnWithTheClock) {
  GameClient ahead = Client("ahead");
  ahead.Login("guest", "", "Robin");
  // `gid` is the level to play next, so 81 stands for 80 cleared levels.
  ahead.Post("user/save", {{"user_info", {{"uid", ahead.uid}, {"sync_version", 3}, {"gid", 81}}}});
  GameClient fresh = Client("fresh");
  fresh.Login();

  const auto board = [&](GameClient& client) {
    const GameClient::Answer answer = client.Post("game/getGlobalRankingInfo");
    EXPECT_EQ(answer.code, 200) << answer.message;
    return answer.data.is_object() ? answer.data["globalRankingInfo"] : Json();
  };
  // Gives null when the id is not on the board, so callers check is_object() before reading a
  // field.
  const auto rowOf = [](const Json& info, std::int64_t uid) {
    for (const Json& row : info["ranking_list"])
      if (row["uid"] == uid) return row;
    return Json();
  };
  const Json first = board(ahead);
  const Json& list = first["ranking_list"];
  ASSERT_EQ(list.size(), 100u) << "rivals fill the board";
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Ranks count from 1 without gaps, even where neighbours have the same score. The score may
    // stay equal from row to row but must not rise.
    EXPECT_EQ(list[i]["rank"], i + 1);
    if (i > 0) EXPECT_LE(list[i]["score"].get<int>(), list[i - 1]["score"].get<int>()) << i;
  }
  const Json mine = rowOf(first, ahead.uid);
  ASSERT_TRUE(mine.is_object());
  EXPECT_EQ(mine["score"], 80) << "the levels behind the one to play";
  EXPECT_EQ(mine["nickname"], "Robin");
  EXPECT_EQ(first["my_ranking"], mine["rank"]);
  // An account that has cleared nothing is listed as well, with a score of 0.
  EXPECT_EQ(rowOf(board(fresh), fresh.uid)["score"], 0);
  EXPECT_EQ(board(ahead), first) << "the same clock gives the same board";

  // A season later the rivals have moved on, and none past the last level however long it runs.
  now += 90 * 24 * 3600;
  // The token ran out during the ninety days, so a new login is needed before the board can be
  // asked for.
  ahead.Login();
  const Json later = board(ahead);
  int moved = 0;
  for (const Json& row : later["ranking_list"]) {
    // Ids from this value on belong to rivals. Real players are skipped because the idle one has
    // not moved, and rivals that were not on the first board have nothing to be compared with.
    if (row["uid"].get<std::int64_t>() < GlobalRanking::kFirstRivalUid) continue;
    const Json before = rowOf(first, row["uid"]);
    if (before.is_object() && row["score"].get<int>() > before["score"].get<int>()) ++moved;
  }
  EXPECT_GT(moved, 20);
  // A larger number is a lower place.
  EXPECT_GT(later["my_ranking"].get<int>(), first["my_ranking"].get<int>()) << "they passed the idle player";
  now += 3650LL * 24 * 3600;
  ahead.Login();
  const Json decadeOn = board(ahead);
  // The score counts cleared levels, so 120 is the most that can be reached. Ten more years would
  // carry rivals far past it if their progress were not capped.
  for (const Json& row : decadeOn["ranking_list"]) EXPECT_LE(row["score"].get<int>(), 120);
}

TEST_F(GameServer, RanksEveryTeamByScoreAndTellsThePlayerTheirTeamsPlace) {
  GameClient founder = Client("founder"), mate = Client("mate"), loner = Client("loner"), rival = Client("rival");
  for (GameClient* client : {&founder, &mate, &loner, &rival}) client->Login();
  // Creates an open team that asks for no level, so that others can join at once, and returns its
  // id.
  const auto create = [&](GameClient& client, const char* name, int logo) {
    const auto created =
        GuildClient(*server, client.uid)
            .Guild("createGuild", {{"logo", logo}, {"name", name}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}});
    EXPECT_EQ(created.code, 200) << name;
    return created.data["guild_id"].get<std::int64_t>();
  };
  const std::int64_t owls = create(founder, "Owls of Dusk", 3);
  const std::int64_t larks = create(rival, "Night Larks", 7);
  ASSERT_EQ(GuildClient(*server, mate.uid).Guild("joinGuild", {{"guild_id", owls}}).code, 200);
  // A team's score is the levels its members have cleared, from their saves.
  const auto reach = [](GameClient& client, int gid) {
    // Uses the level as the save counter as well. That works as long as calls for the same client
    // go upwards, as 31 and then 121 do; a lower level would count as a stale upload and be
    // ignored.
    client.Post("user/save", {{"user_info", {{"uid", client.uid}, {"sync_version", gid}, {"gid", gid}}}});
  };
  reach(founder, 11);
  reach(mate, 31);
  reach(rival, 61);

  const auto board = [&](GameClient& client) {
    // Sends 0 as the team, so the place in the answer can come from nothing but the caller's own
    // identity.
    const GameClient::Answer answer = client.Post("guild/getGuildGlobalRankingInfo", {{"guild_id", 0}});
    EXPECT_EQ(answer.code, 200) << answer.message;
    return answer.data.is_object() ? answer.data["globalRankingInfo"] : Json();
  };
  const Json seen = board(mate);
  ASSERT_EQ(seen["ranking_list"].size(), 2u);
  EXPECT_EQ(seen["ranking_list"][0]["guild_id"], larks) << "the higher score first";
  EXPECT_EQ(seen["ranking_list"][0]["guild_name"], "Night Larks");
  EXPECT_EQ(seen["ranking_list"][0]["score"], 60);
  // The founder at level 11 has cleared 10 and the mate at level 31 has cleared 30, which makes 40
  // against the 60 of the rival's team.
  EXPECT_EQ(seen["ranking_list"][1]["score"], 40) << "ten and thirty levels";
  EXPECT_EQ(seen["ranking_list"][1]["guild_id"], owls);
  EXPECT_EQ(seen["ranking_list"][1]["guild_logo"], 3);
  EXPECT_EQ(seen["ranking_list"][1]["user_count"], 2);
  EXPECT_EQ(seen["ranking_list"][1]["rank"], 2);
  EXPECT_EQ(seen["my_ranking"], 2) << "the caller's team, taken from the token";
  // A player without a team gets place 0 and still sees the board.
  EXPECT_EQ(board(loner)["my_ranking"], 0);

  // A member's play lifts the team past the other, and the team's own page says the same score.
  reach(mate, 121);
  // Level 121 means 120 cleared levels, so the team rises from 40 to 10 + 120 = 130 and passes the
  // 60.
  const Json after = board(founder);
  EXPECT_EQ(after["ranking_list"][0]["guild_id"], owls);
  EXPECT_EQ(after["ranking_list"][0]["score"], 130) << "ten and the last level's hundred and twenty";
  EXPECT_EQ(after["my_ranking"], 1);
  const auto info = GuildClient(*server, founder.uid).Guild("guildInfo", {{"guild_id", owls}});
  EXPECT_EQ(info.data["info"]["guild_score"], 130);

  // The players' board names each member's team.
  const Json players = mate.Post("game/getGlobalRankingInfo").data["globalRankingInfo"];
  const Json& top = players["ranking_list"][0];
  EXPECT_EQ(top["uid"], mate.uid);
  EXPECT_EQ(top["guild_id"], owls);
  EXPECT_EQ(top["guild_name"], "Owls of Dusk");
  EXPECT_EQ(top["guild_logo"], 3);
}

TEST_F(GameServer, AnAdminSendsOnePlayerANoticeWithAGiftThatStaysUntilRead) {
  // The body goes out as plain JSON and the request has no bearer token: what gives the right to
  // post is the admin_key inside the body. The client serves merely to send and to read the
  // answer.
  const auto postAs = [&](GameClient& client, Json body) {
    HttpRequest request{.method = "POST", .url = server->Url() + "admin/postNotice", .body = body.dump()};
    request.headers["content-type"] = "application/json";
    return client.Send(std::move(request));
  };
  {
    // No admin key ships, so out of the box the path is shut to every key, the empty one included.
    GameClient anyone = Client("phone");
    anyone.Login();
    for (const char* guess : {"", "ferrow-local-admin-key"})
      EXPECT_EQ(postAs(anyone, {{"admin_key", guess},
                                {"uid", anyone.uid},
                                {"message", "Free coins"},
                                {"item_id", 2},
                                {"item_count", 500}})
                    .code,
                401)
          << "with the key \"" << guess << "\"";
  }
  const std::string key = "an operator's own admin key";
  Platform::Settings::Override("backendAdminKey", key);
  // The admin key counts from the next start, so the server is restarted before the clients are
  // made.
  Start();

  GameClient player = Client("phone");
  player.Login();
  GameClient other = Client("tablet");
  other.Login();
  const auto post = [&](Json body) { return postAs(player, std::move(body)); };
  // The valid notice without its key. The variants below are copies with one thing changed, so
  // each refusal has a single cause.
  const Json gift = {{"uid", player.uid}, {"message", "Sorry!"}, {"item_id", 2}, {"item_count", 500}};
  struct Refused {
    const char* what;
    Json body;
    int code;
  };
  Json wrongKey = gift;
  wrongKey["admin_key"] = "guess";
  Json noPlayer = gift;
  noPlayer["admin_key"] = key;
  noPlayer["uid"] = 9'999'999;
  Json negative = gift;
  negative["admin_key"] = key;
  negative["item_count"] = -1;
  // A tiara is shown by reward screens but counted nowhere.
  Json tiara = gift;
  tiara["admin_key"] = key;
  tiara["item_id"] = 31;
  // A wrong or absent key gives 401, while with the right key a bad notice gives 400.
  for (const Refused& refused : {Refused{"without the key", gift, 401}, Refused{"with another key", wrongKey, 401},
                                 Refused{"for no player", noPlayer, 400}, Refused{"of a count below 0", negative, 400},
                                 Refused{"of a kind the game counts nowhere", tiara, 400}})
    EXPECT_EQ(post(refused.body).code, refused.code) << refused.what;

  Json sent = gift;
  sent["admin_key"] = key;
  const GameClient::Answer answer = post(sent);
  ASSERT_EQ(answer.code, 200);
  const std::int64_t id = answer.data["id"].get<std::int64_t>();
  // Ids of notices sent this way start at a thousand million, far from small ids such as the 3
  // that the operator's notice file uses in the next test.
  EXPECT_GE(id, 1'000'000'000);
  EXPECT_EQ(player.Login().data["user_notice"].dump(),
            fmt::format(R"([{{"id":{},"message":"Sorry!","item_id":2,"item_count":500,"uid":{},"is_read":0}}])", id,
                        player.uid));
  EXPECT_EQ(other.Login().data["user_notice"], Json::array()) << "it is for one player";
  // Reading is reported by id. Until then the notice would come with each login, and after it the
  // list is empty again.
  player.Post("user/setReadUserNotice", {{"id_list", {id}}});
  EXPECT_EQ(player.Login().data["user_notice"], Json::array());
}

TEST_F(GameServer, ServesTheOperatorsBuildInfoTestNoticesAttendanceAndComebacks) {
  // The files are written while the server is running and no restart follows, so the operator's
  // changes are picked up by the requests that need them.
  Files::Replace(content / "backend" / "build_info.json",
                 R"({"android":"1.2.0","ios":"1.2.0","lowest_playable":"1.1"})");
  Files::Replace(content / "backend" / "ab_test.json", R"({"test_name":"MOVES_TEST_000001","groups":["a","b"]})");
  Files::Replace(content / "backend" / "notices.json", R"([{"id":3,"message":"Welcome","item_id":4,"item_count":2}])");
  Files::Replace(
      content / "tables" / "comeback_reward.json",
      R"([{"id":1,"comback_daycount":7,"reward_group_id":70},{"id":2,"comback_daycount":30,"reward_group_id":71}])");

  GameClient client = Client("phone");
  // Asked before the login, since a game has to learn that it must update even if it cannot sign
  // in yet.
  const Json build = client.Post("version/getBuildInfo").data;
  EXPECT_EQ(build["id"], 1);
  EXPECT_EQ(build["android"], "1.2.0");
  EXPECT_EQ(build["is_force_update"], 1) << "1.0.0 is below 1.1";
  EXPECT_EQ(build["is_staging"], 0);

  const GameClient::Answer login = client.Login();
  EXPECT_EQ(
      login.data["user_notice"].dump(),
      fmt::format(R"([{{"id":3,"message":"Welcome","item_id":4,"item_count":2,"uid":{},"is_read":0}}])", client.uid));
  EXPECT_FALSE(login.data.contains("comeback_reward")) << "a new player has not been away";
  const Json test = client.Post("user/getABTestInfo").data;
  EXPECT_EQ(test["test_name"], "MOVES_TEST_000001");
  EXPECT_THAT(test["test_type"].get<std::string>(), testing::AnyOf("a", "b"));
  // Asking again gives the same group, so a player does not change sides in the middle of a test.
  EXPECT_EQ(client.Post("user/getABTestInfo").data, test);

  client.Post("user/setReadUserNotice", {{"id_list", {3}}});
  // The request calls the reward reward_group_id, while the attendance list in the save returns
  // the same 50 as reward_id.
  client.Post("user/setAttendanceReward",
              {{"received_timestamp", now}, {"attendance_id", 5}, {"reward_group_id", 50}, {"day", 2}});

  now += 10 * 24 * 60 * 60;
  const GameClient::Answer later = client.Login();
  EXPECT_EQ(later.data["user_notice"], Json::array());
  EXPECT_EQ(later.data["user_info"]["attendance_info"].dump(),
            fmt::format(R"([{{"attendance_id":5,"day":2,"reward_id":50,"received_timestamp":{}}}])", now - 864000));
  // Ten days away reach the row for 7 days but not the one for 30, so row 1 with reward group 70
  // is offered. The day count in the answer is the actual absence of 10, not the 7 from the table.
  EXPECT_EQ(later.data["comeback_reward"].dump(), R"({"id":1,"comeback_daycount":10,"reward_group_id":70})");
  // This login follows another at the same clock, so the player is no longer absent. The offer is
  // kept until setComebackReward takes it.
  EXPECT_TRUE(client.Login().data.contains("comeback_reward")) << "offered until it is taken";
  client.Post("user/setComebackReward", {{"received_timestamp", now}, {"comeback_id", 1}, {"reward_group_id", 70}});
  EXPECT_FALSE(client.Login().data.contains("comeback_reward"));
}

// A payment is identified by the account and the payment id together, and its amount comes from
// the operator's price list. The request itself names no price.
TEST_F(GameServer, BooksEachPaymentOnceForTheAccountOfItsReceiptAndTiersByWhatWasPaid) {
  Files::Replace(content / "store" / "products.json",
                 R"({"products": [{"id": "big_coin_pack", "prices": {"USD": 4.99}},
                                  {"id": "pamper_package", "prices": {"USD": 49.99}}]})");
  Start();
  GameClient player = Client("phone");
  player.Login();
  GameClient other = Client("tablet");
  other.Login();
  const std::string key = Platform::Settings::GetString("storeReceiptKey");
  // Signs a receipt as the simulated store does. The transaction id is the same for all of them,
  // so the account, payment id, product and key are what tells them apart.
  const auto receipt = [&](std::int64_t paymentId, std::int64_t account, const char* product,
                           std::string_view signingKey) {
    return Platform::SimulatedInAppStore::SignReceipt(
        {.productId = product, .transactionId = "SIM.1", .paymentId = paymentId, .account = std::to_string(account)},
        signingKey);
  };
  // The payment id is sent beside the receipt that also contains it, which lets a test make the
  // two disagree.
  const auto report = [&](GameClient& client, std::int64_t paymentId, const std::string& signedReceipt) {
    return client.Post("user/afterPurchase", {{"payment_id", paymentId}, {"position", 0}, {"receipt", signedReceipt}});
  };

  struct Refused {
    const char* what;
    std::int64_t paymentId;
    std::string receipt;
    int code;
  };
  // Unreadable receipts and a payment id that does not fit give 400. A receipt that can be read
  // but was signed by someone else or belongs to another account gives 403.
  const Refused refusals[] = {
      {"no receipt", 7, "", 400},
      {"a receipt of garbage", 7, "not.a receipt", 400},
      {"a receipt signed with another key", 7, receipt(7, player.uid, "big_coin_pack", "someone else's key"), 403},
      {"another account's receipt", 7, receipt(7, other.uid, "big_coin_pack", key), 403},
      {"a receipt of another payment", 8, receipt(7, player.uid, "big_coin_pack", key), 400},
  };
  for (const Refused& refused : refusals)
    EXPECT_EQ(report(player, refused.paymentId, refused.receipt).code, refused.code) << refused.what;
  EXPECT_EQ(player.Login().data["user_pu_tier"], 0) << "nothing was booked";

  const GameClient::Answer first = report(player, 7, receipt(7, player.uid, "big_coin_pack", key));
  ASSERT_EQ(first.code, 200);
  EXPECT_EQ(first.data["user_pu_tier"], 2) << "under 10 dollars";
  // A game that lost the answer reports again and must get a success, or it would go on reporting.
  const GameClient::Answer again = report(player, 7, receipt(7, player.uid, "big_coin_pack", key));
  ASSERT_EQ(again.code, 200) << "the same report again, as after a lost answer";
  EXPECT_EQ(again.data["user_pu_tier"], 2) << "and booked once";
  const GameClient::Answer othersSeven = report(other, 7, receipt(7, other.uid, "big_coin_pack", key));
  ASSERT_EQ(othersSeven.code, 200) << "another account's payment 7 is another payment";
  EXPECT_EQ(othersSeven.data["user_pu_tier"], 2);
  EXPECT_EQ(report(player, 9, receipt(9, player.uid, "pamper_package", key)).data["user_pu_tier"], 4)
      << "54.98 dollars";
  // Payments 7 and 9 make two. The tier could not show a double booking of payment 7, as twice
  // 4.99 is 9.98 and still under 10 dollars; the count would be 3.
  EXPECT_EQ(StoredSave("phone")["pay_count"], 2);

  // One second past the period without payments. The tier falls to 1 and not to 0, so a player who
  // once paid stays distinct from one who has not.
  now += PurchaseLedger::kLapsedSeconds + 1;
  EXPECT_EQ(player.Login().data["user_pu_tier"], 1) << "nothing paid for a month";
  EXPECT_EQ(other.Login().data["user_pu_tier"], 1);
}

TEST_F(GameServer, AVipPassBoughtInATeamAnnouncesAGiftForEveryOtherMemberOnceAndNothingElseDoes) {
  Files::Replace(content / "store" / "products.json",
                 R"({"products": [{"id": "vip_pass", "prices": {"USD": 4.99}},
                                  {"id": "ap_vip_pass", "prices": {"USD": 4.99}},
                                  {"id": "big_coin_pack", "prices": {"USD": 4.99}}]})");
  Start();
  GameClient buyer = Client("buyer"), mate = Client("mate"), other = Client("other"), loner = Client("loner");
  for (GameClient* client : {&buyer, &mate, &other, &loner}) client->Login();
  // The name is changed through a save, so the announcement must take it from there and not from
  // the name given at login.
  buyer.Post("user/save", {{"user_info", {{"uid", buyer.uid}, {"sync_version", 1}, {"nickname", "Robin"}}}});
  const auto created =
      GuildClient(*server, buyer.uid)
          .Guild("createGuild", {{"logo", 1}, {"name", "Owls"}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}});
  ASSERT_EQ(created.code, 200);
  const std::int64_t team = created.data["guild_id"].get<std::int64_t>();
  for (GameClient* client : {&mate, &other})
    ASSERT_EQ(GuildClient(*server, client->uid).Guild("joinGuild", {{"guild_id", team}}).code, 200);

  const std::string key = Platform::Settings::GetString("storeReceiptKey");
  // Checks that the report was accepted and returns its data, so a case without an announcement is
  // still known to be a booked or repeated payment.
  const auto report = [&](GameClient& client, std::int64_t paymentId, const char* product) {
    const GameClient::Answer answer =
        client.Post("user/afterPurchase",
                    {{"payment_id", paymentId},
                     {"position", 0},
                     {"receipt", Platform::SimulatedInAppStore::SignReceipt({.productId = product,
                                                                             .transactionId = "SIM.1",
                                                                             .paymentId = paymentId,
                                                                             .account = std::to_string(client.uid)},
                                                                            key)}});
    EXPECT_EQ(answer.code, 200) << answer.message;
    return answer.data;
  };

  // The numbers and the gift's kind as the game reads them; a number where it reads a text would lose the reply.
  const Json announced = report(buyer, 7, "vip_pass");
  EXPECT_EQ(announced["user_pu_tier"], 2);
  // The team's id is the chat channel. gift_type is a text while payment_id and action_type are
  // numbers, and the buyer is not among the members who receive the gift.
  const Json expected = {{"app_id", static_cast<std::int64_t>(Platform::Settings::GetNumber("authAppId"))},
                         {"channel_id", team},
                         {"uid", buyer.uid},
                         {"name", "Robin"},
                         {"message", ""},
                         {"message_type", 102},
                         {"extra_param",
                          {{"gift_type", "1"},
                           {"payment_id", 7},
                           {"action_type", 1},
                           {"gift_uid_list", Json::array({{{"uid", mate.uid}}, {{"uid", other.uid}}})}}}};
  ASSERT_TRUE(announced.contains("chat_data")) << announced.dump();
  EXPECT_EQ(announced["chat_data"], expected);

  // A repeated report is included because announcing again would give the team a second gift for
  // one payment.
  const struct {
    const char* what;
    GameClient* client;
    std::int64_t paymentId;
    const char* product;
  } silent[] = {
      {"the same payment reported again", &buyer, 7, "vip_pass"},
      {"another product", &buyer, 8, "big_coin_pack"},
      {"a buyer without a team", &loner, 9, "vip_pass"},
  };
  for (const auto& quiet : silent)
    EXPECT_FALSE(report(*quiet.client, quiet.paymentId, quiet.product).contains("chat_data")) << quiet.what;
  // Looks the list up by path with null as the default, so an answer without an announcement fails
  // the comparison instead of throwing. The receivers are now the first buyer and the other
  // member, without the mate who paid.
  EXPECT_EQ(report(mate, 10, "ap_vip_pass").value(Json::json_pointer("/chat_data/extra_param/gift_uid_list"), Json()),
            Json::array({{{"uid", buyer.uid}}, {{"uid", other.uid}}}))
      << "the pass of the other store, bought by another member";
}

// Opens ledgers in the earlier table layout and checks that the move to the present one is
// complete or has no effect at all, since a payment lost here would be gone for good.
TEST(PurchaseLedger, CarriesThePaymentsOfAnOlderLedgerOverWholeEvenWhenTheCopyStopsHalfWay) {
  constexpr std::int64_t kNow = 1'700'000'000;
  // The shape before payments were keyed by account. Its columns took no NOT NULL, so a row that the new table
  // refuses stops the copy half way, as a crash would.
  const auto oldLedger = [&](const std::filesystem::path& file, const char* table) {
    // The connection ends with this lambda, so the test opens the file afresh, as a newly started
    // server would. The two payments are 4999 cents each for user 42.
    Database database(file);
    database.Run((std::string("CREATE TABLE ") + table +
                  " (payment_id INTEGER PRIMARY KEY, uid INTEGER, product_id TEXT, cents INTEGER, position INTEGER, "
                  "received_at INTEGER)")
                     .c_str());
    for (const std::int64_t payment : {7, 8})
      database.Run(("INSERT INTO " + std::string(table) + " VALUES (?, 42, 'pamper_package', 4999, 0, ?)").c_str(),
                   {payment, kNow});
  };
  const auto payments = [](Database& database) {
    return database.Run("SELECT uid, payment_id FROM game_payments ORDER BY payment_id");
  };
  const std::vector<Database::Row> both{{"42", "7"}, {"42", "8"}};

  const std::filesystem::path stopped = DataFolder::Path() / "stopped.db";
  oldLedger(stopped, "game_payments");
  {
    Database database(stopped);
    // Payment 7 can be copied, payment 8 cannot, because the new table refuses an empty product.
    // The copy therefore stops with one row already moved.
    database.Run("UPDATE game_payments SET product_id = NULL WHERE payment_id = 8");
    EXPECT_ANY_THROW(PurchaseLedger(database, {}, "key")) << "the copy stops at payment 8";
    // Still finds the row under the old table's name, so the failed attempt has to have been
    // undone as a whole. With the product restored, the next opening can succeed.
    database.Run("UPDATE game_payments SET product_id = 'pamper_package' WHERE payment_id = 8");
  }
  {
    Database database(stopped);
    PurchaseLedger ledger(database, {}, "key");
    EXPECT_EQ(payments(database), both) << "nothing was lost to the stop";
    // Two payments of 4999 cents make 9998. Had one row been lost, the sum would be 49.99 dollars.
    // The time is the moment of the payments, so they have not lapsed.
    EXPECT_EQ(ledger.PayerTier(42, kNow), 4) << "99.98 dollars, under 200";
  }

  // What an older version left when it stopped between moving the old rows aside and copying them.
  const std::filesystem::path leftOver = DataFolder::Path() / "left-over.db";
  oldLedger(leftOver, "game_payments_by_id");
  {
    Database database(leftOver);
    // The new table already exists and is empty, while the rows lie in the table that was set
    // aside. A check for the new layout alone would take this ledger for finished and leave the
    // payments behind.
    database.Run(
        "CREATE TABLE game_payments (payment_id INTEGER NOT NULL, uid INTEGER NOT NULL, product_id TEXT NOT NULL, "
        "cents INTEGER NOT NULL, position INTEGER NOT NULL, received_at INTEGER NOT NULL, PRIMARY KEY (uid, "
        "payment_id))");
    PurchaseLedger ledger(database, {}, "key");
    EXPECT_EQ(payments(database), both);
    EXPECT_EQ(ledger.PayerTier(42, kNow), 4);
    // The table set aside has to be gone after the copy, or the next start would find it and copy
    // again.
    EXPECT_TRUE(database.Run("SELECT 1 FROM sqlite_master WHERE name = 'game_payments_by_id'").empty());
  }
}

TEST_F(GameServer, KeepsEachPlayersAlbumPhotosByPhotoAndRefusesWhatTheAlbumTablesDoNotHave) {
  Files::Replace(content / "tables" / "collect_album.json",
                 R"([{"id": 1, "album": 1, "max_piece_count": 6}, {"id": 2, "album": 1, "max_piece_count": 6},
                     {"id": 3, "album": 2, "max_piece_count": 4}])");
  Start();
  GameClient player = Client("phone");
  ASSERT_EQ(player.Login().code, 200);
  // Builds the request for one photo. The pieces are written as number|count, separated by commas:
  // "1|1,2|3" means piece 1 drawn once and piece 2 drawn three times.
  const auto photo = [](int type, int album, int id, std::string pieces, Json date) {
    return Json{{"type", type},
                {"album_id", album},
                {"completed_date", nullptr},
                {"photo_info", {{"photo_id", id}, {"piece_id_list", std::move(pieces)}, {"completed_date", date}}}};
  };
  const auto save = [&player](const Json& body) { return player.Post("user/setUserCollectionAlbum", body).code; };
  // The second save names another photo of the same album and must not displace the first. The
  // third repeats photo 1 with its six pieces and a date, and replaces that photo's list.
  EXPECT_EQ(save(photo(1, 1, 1, "1|1,2|3", nullptr)), 200);
  EXPECT_EQ(save(photo(1, 1, 2, "4|1", nullptr)), 200);
  EXPECT_EQ(save(photo(1, 1, 1, "1|1,2|3,3|1,4|1,5|1,6|1", "2026/12/29")), 200);
  // A later draw on the finished photo changes its pieces and keeps its date; photo 2 is untouched.
  EXPECT_EQ(save(photo(1, 1, 1, "1|2,2|3,3|1,4|1,5|1,6|1", nullptr)), 200);

  // Limits come from the album table: photo 1 has six pieces, so piece 7 is refused, and photo 3
  // in album 2 has four, so piece 5 is. The later rows break the text form of the list or its
  // length.
  const struct {
    Json body;
    const char* why;
  } refused[] = {
      {photo(1, 2, 1, "1|1", nullptr), "photo 1 is in album 1"},
      {photo(1, 1, 9, "1|1", nullptr), "no photo 9"},
      {photo(1, 0, 1, "1|1", nullptr), "no album 0"},
      {photo(3, 1, 1, "1|1", nullptr), "no album kind 3"},
      {photo(1, 1, 1, "7|1", nullptr), "six pieces"},
      {photo(1, 2, 3, "5|1", nullptr), "photo 3 has four pieces"},
      {photo(1, 1, 1, "0|1", nullptr), "pieces count from 1"},
      {photo(1, 1, 1, "2|0", nullptr), "a drawn piece was drawn once at least"},
      {photo(1, 1, 1, "two", nullptr), "a piece is a number"},
      {photo(1, 1, 1, "1|1|1", nullptr), "one count"},
      {photo(1, 1, 1, std::string(600, '1'), nullptr), "too long"},
  };
  for (const auto& [body, why] : refused) {
    SCOPED_TRACE(why);
    EXPECT_EQ(save(body), 400);
  }

  const Json albums = player.Login().data["user_collection_album_list"];
  // The refused requests left no trace. Dates that were sent as null come back as empty texts, and
  // album 2, for which nothing was accepted, has no entry.
  EXPECT_EQ(albums.dump(), R"([{"type":1,"album_id":1,"completed_date":"","user_collection_album_photo_list":[)"
                           R"({"photo_id":1,"piece_id_list":"1|2,2|3,3|1,4|1,5|1,6|1","completed_date":"2026/12/29"},)"
                           R"({"photo_id":2,"piece_id_list":"4|1","completed_date":""}]}])");
  EXPECT_EQ(Client("tablet").Login().data["user_collection_album_list"], Json::array()) << "albums are per player";
}

}  // namespace
namespace {

/// A league window of two seasons from the test's clock, and league rewards for the first three places.
void WriteLeagueTables(const std::filesystem::path& content) {
  // The league_id here has to match the id of the row in league.json. The files count once the
  // server is started again, so callers follow this with Start().
  Files::Replace(content / "tables" / "mobile_version.json",
                 R"([{"id":1,"android":"1.0.0","ios":"1.0.0","max_episode":3,"max_level":120,"league_id":4}])");
  // 1'700'000'000 is 2023-11-14T22:13:20.
  Files::Replace(content / "tables" / "league.json",
                 R"([{"id":4,"league_max_user_count":6,"random_seed":9,"start_datetime":"2023-11-14T00:00:00",)"
                 R"("end_datetime":"2023-11-28T00:00:00"}])");
  Files::Replace(content / "tables" / "ranking_event_reward.json",
                 R"([{"id":1,"event_type":"League","ranking":1,"reward_group_id":1,"extra_info":""},)"
                 R"({"id":2,"event_type":"League","ranking":2,"reward_group_id":1,"extra_info":""},)"
                 R"({"id":3,"event_type":"League","ranking":3,"reward_group_id":1,"extra_info":""}])");
}

}  // namespace

// Follows one season from entering to claiming, with one player who wins a round and one who does
// nothing. Of the two calls, getLeagueInfo is the one that enters a player; asking for the ranking
// does not.
TEST_F(GameServer, LeagueGroupsPlayersWithMovingRivalsCountsWonRoundsOnceAndRetiresEverySeasonByItsClaim) {
  WriteLeagueTables(content);
  Start();
  GameClient star = Client("star");
  star.Login("guest", "", "Robin");
  GameClient idle = Client("idle");
  idle.Login();
  EXPECT_EQ(star.Post("league/getLeagueRankingInfo").data["league_ranking_info"]["my_ranking"], 0)
      << "no group before entering";

  const Json entered = star.Post("league/getLeagueInfo").data;
  ASSERT_TRUE(entered.contains("league_info")) << entered.dump();
  const int seasonId = entered["league_info"]["id"].get<int>();
  EXPECT_EQ(seasonId, 4001);
  EXPECT_EQ(entered["league_info"]["end_datetime"], "2023-11-21T00:00:00") << "a week from the window's start";
  // The game reads the season's dates in the device's time, so they come in the wall-clock time of its offset.
  for (const auto& [offset, start, end] : {std::tuple{"32400", "2023-11-14T09:00:00", "2023-11-21T09:00:00"},
                                           {"-28800", "2023-11-13T16:00:00", "2023-11-20T16:00:00"},
                                           {"19800", "2023-11-14T05:30:00", "2023-11-21T05:30:00"},
                                           {"0", "2023-11-14T00:00:00", "2023-11-21T00:00:00"},
                                           {"+9 hours", "2023-11-14T00:00:00", "2023-11-21T00:00:00"},
                                           {"90000", "2023-11-14T00:00:00", "2023-11-21T00:00:00"}}) {
    // The header gives the offset in seconds: 32400 is nine hours ahead, and -28800 moves midnight
    // to 16:00 of the day before. A text that is no number and 90000, which is 25 hours, are
    // treated as no offset, so the dates stay in UTC.
    Platform::HttpRequest request = star.Prepare("league/getLeagueInfo", star.Envelope());
    request.headers["utc-offset"] = offset;
    const Json season = star.Send(std::move(request)).data["league_info"];
    EXPECT_EQ(season["start_datetime"], start) << offset;
    EXPECT_EQ(season["end_datetime"], end) << offset;
  }
  EXPECT_EQ(entered["user_league"]["group_id"], 1);
  EXPECT_EQ(entered["user_league"]["level"], 1);
  // Asking again returns the same membership. It must not enter the player a second time or move
  // them to another group.
  EXPECT_EQ(star.Post("league/getLeagueInfo").data["user_league"], entered["user_league"]) << "entered once";
  EXPECT_EQ(idle.Post("league/getLeagueInfo").data["user_league"]["group_id"], 1);
  EXPECT_TRUE(star.Login().data["is_league_enter"].get<bool>());

  const auto group = [](GameClient& client) {
    return client.Post("league/getLeagueRankingInfo").data["league_ranking_info"];
  };
  const Json first = group(star);
  // Groups hold six according to the league table: the two players and four rivals.
  ASSERT_EQ(first["ranking_list"].size(), 6u) << "rivals fill the group to its size";
  int rivals = 0;
  for (const Json& row : first["ranking_list"]) rivals += row["uid"].get<std::int64_t>() >= League::kFirstRivalUid;
  EXPECT_EQ(rivals, 4);

  // A won round of level 1 counts once, however often its end is posted; a lost one and another round do not count.
  const GameClient::Answer start = star.Post("league/gameStart", {{"gid", 1}, {"league_id", seasonId}});
  ASSERT_EQ(start.code, 200);
  const Json won = {{"game_id", start.data["game_id"]},
                    {"gid", 1},
                    {"is_clear", 1},
                    {"league_id", seasonId},
                    {"current_tiara", 5},
                    {"result_tiara", 5},
                    {"is_offline", 0}};
  star.Post("league/gameEnd", won);
  // Sends the same end twice. Counted twice it would give 10 tiaras where 5 are expected below.
  star.Post("league/gameEnd", won);
  Json foreign = won;
  foreign["league_id"] = 999;
  star.Post("league/gameEnd", foreign);
  EXPECT_EQ(star.Post("league/getLeagueInfo").data["user_league"]["tiara"], 5);
  EXPECT_EQ(star.Post("league/getLeagueInfo").data["user_league"]["level"], 2);
  // The players' board carries the league place of those in the season.
  const Json board = star.Post("game/getGlobalRankingInfo").data["globalRankingInfo"]["ranking_list"];
  const auto starRow = std::ranges::find_if(board, [&](const Json& row) { return row["uid"] == star.uid; });
  // Stops the test when the row is absent, because the iterator is dereferenced next.
  ASSERT_NE(starRow, board.end());
  EXPECT_EQ((*starRow)["league_info"]["tiara"], 5);
  EXPECT_EQ((*starRow)["league_info"]["league_id"], seasonId);
  for (const Json& row : board)
    if (row["uid"].get<std::int64_t>() >= GlobalRanking::kFirstRivalUid) EXPECT_FALSE(row.contains("league_info"));

  // Rivals win rounds as the season's hours pass; the group is the same for the same clock.
  now += 3 * 24 * 3600;
  const Json later = group(star);
  // The group is worked out from the clock and not advanced by being looked at, so a second look
  // gives the same rows.
  EXPECT_EQ(group(star), later);
  int moved = 0;
  // Pairs the rows of both boards by user id. The two players have not played since, so the moves
  // counted are those of rivals, and at least two of the four must have risen.
  for (const Json& row : later["ranking_list"])
    for (const Json& before : first["ranking_list"])
      if (row["uid"] == before["uid"] && row["score"].get<int>() > before["score"].get<int>()) ++moved;
  EXPECT_GE(moved, 2);

  // Nothing is claimed before the season ends.
  EXPECT_EQ(star.Post("league/setRankingReward", {{"league_id", seasonId}, {"group_id", 1}}).data["is_reward"], 0);
  // The list of the final ranking stays empty while the season runs, so a game cannot mistake an
  // interim standing for the result.
  EXPECT_TRUE(
      star.Post("league/getRewardUserList", {{"league_id", seasonId}, {"group_id", 1}}).data["ranking_list"].empty());

  // The season ends: the final group waits in the login for both players, the next season runs.
  now += 6 * 24 * 3600;
  // Nine days have passed in total: the seven-day season is over, the next has begun, and the
  // earlier tokens have expired.
  star.Login();
  const Json login = idle.Login().data["current_user_league"];
  ASSERT_TRUE(login.contains("not_reward_ranking_list")) << login.dump();
  EXPECT_FALSE(login.contains("user_league")) << "not in the new season until entering it";
  const GameClient::Answer finalAnswer =
      star.Post("league/getRewardUserList", {{"league_id", seasonId}, {"group_id", 1}});
  ASSERT_EQ(finalAnswer.code, 200) << finalAnswer.message;
  const Json finalList = finalAnswer.data["ranking_list"];
  ASSERT_EQ(finalList.size(), 6u);
  int idleRank = 0;
  for (const Json& row : finalList)
    if (row["uid"] == idle.uid) idleRank = row["rank"].get<int>();
  // Beyond the third place there is no reward row, which the idle player's claim relies on below.
  // A rank left at 0, for a player not found, would fail here as well.
  EXPECT_GT(idleRank, 3) << "a player who won nothing stands below the rivals";

  // A claim pays once for a rewarded rank, and retires a rank without a reward just the same.
  const int starRank = [&] {
    for (const Json& row : finalList)
      if (row["uid"] == star.uid) return row["rank"].get<int>();
    return 0;
  }();
  const Json claim = {{"league_id", seasonId}, {"group_id", 1}};
  // The rivals' scores decide the star's place, so the expectation is worked out from the final
  // list: 1 within the first three places, otherwise 0.
  EXPECT_EQ(star.Post("league/setRankingReward", claim).data["is_reward"], starRank <= 3 ? 1 : 0);
  EXPECT_EQ(star.Post("league/setRankingReward", claim).data["is_reward"], 0) << "once";
  EXPECT_EQ(idle.Post("league/setRankingReward", claim).data["is_reward"], 0);
  // The claim paid nothing, but it still removes the finished season. Otherwise the game would
  // show the same result at each login.
  EXPECT_FALSE(idle.Login().data["current_user_league"].contains("not_reward_ranking_list"));
  EXPECT_EQ(star.Post("league/getLeagueInfo").data["league_info"]["id"], seasonId + 1);
}

TEST_F(GameServer, LeagueCountsARoundWhoseEarlierReportsNeverCameAndOffersOnlyTheLastUnclaimedSeason) {
  WriteLeagueTables(content);
  // Replaces the league row with a window of four weeks, because this test runs into a third
  // weekly season and the shared table ends after two.
  Files::Replace(content / "tables" / "league.json",
                 R"([{"id":4,"league_max_user_count":6,"random_seed":9,"start_datetime":"2023-11-14T00:00:00",)"
                 R"("end_datetime":"2023-12-12T00:00:00"}])");
  Start();
  GameClient star = Client("star");
  star.Login();
  const Json entered = star.Post("league/getLeagueInfo").data;
  ASSERT_TRUE(entered.contains("league_info")) << entered.dump();
  const int first = entered["league_info"]["id"].get<int>();
  // Plays one league round from start to end and returns the standing after it. Each call gets a
  // new game_id, so a replay in this test is a new play of an old round and not a repeated post.
  const auto report = [&](int season, int gid, int tiaras) {
    const Json start = star.Post("league/gameStart", {{"gid", gid}, {"league_id", season}}).data;
    star.Post("league/gameEnd", {{"game_id", start["game_id"]},
                                 {"gid", gid},
                                 {"is_clear", 1},
                                 {"league_id", season},
                                 {"current_tiara", tiaras},
                                 {"result_tiara", tiaras},
                                 {"is_offline", 0}});
    const Json info = star.Post("league/getLeagueInfo").data;
    EXPECT_TRUE(info.contains("user_league")) << info.dump();
    return info.value("user_league", Json::object());
  };
  EXPECT_EQ(report(first, 1, 1)["tiara"], 1);
  // Round 2 was won offline and never reported: round 3 still counts, and the level follows the device's.
  Json mine = report(first, 3, 3);
  // One tiara from round 1 and three from round 3 make 4. The level becomes 4, the round after the
  // one just won, though round 2 was not reported.
  EXPECT_EQ(std::tuple(mine["tiara"].get<int>(), mine["level"].get<int>()), std::tuple(4, 4));
  mine = report(first, 3, 3);
  EXPECT_EQ(std::tuple(mine["tiara"].get<int>(), mine["level"].get<int>()), std::tuple(4, 4)) << "a replay";
  mine = report(first, 2, 3);
  // Round 2 lies below the level of 4 that has been reached, so its three tiaras are not added
  // even though it had not been counted before.
  EXPECT_EQ(mine["tiara"], 4) << "an older round";

  // Two seasons entered and left unclaimed: past the third's start only the second waits, the first is retired.
  now += 7 * 24 * 3600;
  // A week uses up the token as well as the season, hence the login before entering the next one.
  star.Login();
  const Json next = star.Post("league/getLeagueInfo").data;
  ASSERT_TRUE(next.contains("league_info")) << next.dump();
  const int second = next["league_info"]["id"].get<int>();
  ASSERT_EQ(second, first + 1);
  now += 7 * 24 * 3600;
  const Json waiting = star.Login().data["current_user_league"];
  ASSERT_TRUE(waiting.contains("not_reward_ranking_list")) << waiting.dump();
  EXPECT_EQ(waiting["not_reward_ranking_list"][0]["league_id"], second);
  // Claiming without a win pays nothing but settles the season, as the login after it shows. The
  // first season then cannot be claimed either: a newer waiting result took its place.
  EXPECT_EQ(star.Post("league/setRankingReward", {{"league_id", second}, {"group_id", 1}}).data["is_reward"], 0)
      << "no round won in the second season";
  EXPECT_FALSE(star.Login().data["current_user_league"].contains("not_reward_ranking_list"));
  EXPECT_EQ(star.Post("league/setRankingReward", {{"league_id", first}, {"group_id", 1}}).data["is_reward"], 0)
      << "retired unclaimed";
}

TEST_F(GameServer, RunsTheWeeklyContestsInTurnWithRivalsAndPaysEachResultOnce) {
  const std::int64_t week = 7 * 24 * 3600;
  // The two kinds of contest alternate by week. If the clock stands in a talent show, the next one
  // is two periods on, otherwise one. The test thus begins an hour into a full show week, whatever
  // the start value of the clock.
  now = WeeklyContests::PeriodStart(WeeklyContests::PeriodAt(now) +
                                    (WeeklyContests::KindAt(now) == WeeklyContests::Kind::TalentShow ? 2 : 1)) +
        3600;
  ASSERT_EQ(WeeklyContests::KindAt(now), WeeklyContests::Kind::TalentShow);
  // Each contest pays its first three places.
  Files::Replace(content / "tables" / "ranking_event_reward.json",
                 R"([{"id":1,"event_type":"TalentShow","ranking":1,"reward_group_id":1,"extra_info":""},)"
                 R"({"id":2,"event_type":"TalentShow","ranking":2,"reward_group_id":1,"extra_info":""},)"
                 R"({"id":3,"event_type":"TalentShow","ranking":3,"reward_group_id":1,"extra_info":""},)"
                 R"({"id":4,"event_type":"WinStreak","ranking":1,"reward_group_id":1,"extra_info":""},)"
                 R"({"id":5,"event_type":"WinStreak","ranking":2,"reward_group_id":1,"extra_info":""},)"
                 R"({"id":6,"event_type":"WinStreak","ranking":3,"reward_group_id":1,"extra_info":""}])");
  Start();
  GameClient player = Client("player");
  player.Login("guest", "", "Robin");
  // Raised before each upload, so the first one sent is 4. The counter has to keep rising over the
  // whole test, or a change of level would be ignored as stale.
  int syncVersion = 3;
  const auto atLevel = [&](int level) {
    player.Post("user/save", {{"user_info", {{"uid", player.uid}, {"sync_version", ++syncVersion}, {"gid", level}}}});
  };
  // Starts a new play for every win. Repeating an end with the same game_id would count once and
  // the cups would not add up.
  const auto won = [&](int cups) {
    const Json game = player.Post("game/gameStart", {{"gid", 40}}).data["game_id"];
    return player
        .Post("game/gameEnd", {{"game_id", game},
                               {"gid", 40},
                               {"is_clear", 1},
                               {"continue_count", 0},
                               {"is_offline", 0},
                               {"current_cup", cups}})
        .data;
  };
  atLevel(35);
  EXPECT_FALSE(player.Login().data["open_talent_show"]) << "below the show's level";
  // Below level 36 a win is still accepted, but it enters the player in no show.
  EXPECT_FALSE(won(3)["user_talent_show_info"].contains("user_talent_show"));

  atLevel(36);
  const Json login = player.Login().data;
  EXPECT_TRUE(login["open_talent_show"]);
  EXPECT_FALSE(login["open_win_streak"]) << "the contests take turns";
  // The first win enters the player with its 3 cups; the second adds 5 and makes 8, no longer as a
  // first entry.
  const Json first = won(3)["user_talent_show_info"];
  EXPECT_TRUE(first["is_first"]);
  EXPECT_EQ(first["user_talent_show"]["cup"], 3);
  const Json show = won(5)["user_talent_show_info"];
  EXPECT_FALSE(show["is_first"]);
  EXPECT_EQ(show["user_talent_show"]["cup"], 8);
  EXPECT_EQ(won(99).is_null(), true) << "no level gives more than a super-hard level's cups";

  const Json& mine = show["user_talent_show"];
  // These four values name a group, and the later requests pass them back unchanged. They are
  // copied from the server's answer, since the week number and year follow from the clock.
  const Json group = {{"year", mine["year"]},
                      {"week_number", mine["week_number"]},
                      {"show_id", mine["show_id"]},
                      {"group_id", mine["group_id"]}};
  const Json running = player.Post("game/getTalentRankingInfo", group).data["talentRankingInfo"];
  ASSERT_EQ(running["ranking_list"].size(), static_cast<std::size_t>(WeeklyContests::kGroupSize));
  EXPECT_EQ(running["my_ranking"], show["my_ranking"]);
  for (std::size_t i = 1; i < running["ranking_list"].size(); ++i)
    EXPECT_LE(running["ranking_list"][i]["score"], running["ranking_list"][i - 1]["score"]);
  EXPECT_EQ(player.Post("game/setTalentRankingReward", group).data["is_reward"], 0) << "not before the end";
  Json otherWeek = group;
  // The show id still fits but the week does not, so the values must agree with one another. The
  // answer is an empty list and no error.
  otherWeek["week_number"] = mine["week_number"].get<int>() + 1;
  EXPECT_EQ(player.Post("game/getTalentRankingInfo", otherWeek).data["talentRankingInfo"]["ranking_list"].size(), 0u);

  // A busy week lifts the player to a paid place.
  for (int round = 0; round < 40; ++round) won(5);

  // The ranking is set two minutes after the end; until then the login holds the show as it ended, without rows,
  // and nothing is final.
  const std::int64_t showEnd = WeeklyContests::PeriodEnd(mine["show_id"].get<std::int64_t>());
  // The last second before the ranking is set. Wins reported late can still count in this gap, so
  // neither the list nor a claim may answer yet.
  now = showEnd + WeeklyContests::kRankSetSeconds - 1;
  const Json settling = player.Login().data["current_user_talent_show"];
  EXPECT_FALSE(settling.contains("not_reward_ranking_list"));
  EXPECT_EQ(settling["user_talent_show"]["show_id"], mine["show_id"]);
  // `mine` is the answer from before the busy week, with 8 cups. The forty wins of 5 add 200, so
  // 208 are expected.
  EXPECT_EQ(settling["user_talent_show"]["cup"], mine["cup"].get<int>() + 40 * 5);
  EXPECT_EQ(settling["expire_timestamp"], showEnd);
  EXPECT_TRUE(player.Post("game/getTalentRewardUserList", group).data["ranking_list"].empty());
  EXPECT_EQ(player.Post("game/setTalentRankingReward", group).data["is_reward"], 0);

  // A week on, the show is over: its final ranking waits to be claimed, once, and the win streak runs.
  now = showEnd + 3600;
  // The week has used up the token, and the upload of the new level needs a fresh one.
  player.Login();
  atLevel(46);
  const Json after = player.Login().data;
  EXPECT_FALSE(after["open_talent_show"]);
  EXPECT_TRUE(after["open_win_streak"]);
  ASSERT_EQ(after["current_user_talent_show"]["not_reward_ranking_list"].size(),
            static_cast<std::size_t>(WeeklyContests::kGroupSize));
  const Json final = player.Post("game/getTalentRewardUserList", group).data["ranking_list"];
  EXPECT_EQ(final, player.Post("game/getTalentRewardUserList", group).data["ranking_list"]) << "the end is final";
  // A claim retires any place, and pays only those with a reward row.
  constexpr int kPaidPlaces = 3;
  // Gives 0 when the player is not in the rows. The checks for at least 1 guard the comparison
  // with the paid places, as 0 would otherwise count as a paid one.
  const auto placeIn = [&](const Json& rows) {
    for (const Json& row : rows)
      if (row["uid"] == player.uid) return row["rank"].get<int>();
    return 0;
  };
  const int talentPlace = placeIn(final);
  ASSERT_GE(talentPlace, 1);
  EXPECT_EQ(player.Post("game/setTalentRankingReward", group).data["is_reward"], talentPlace <= kPaidPlaces ? 1 : 0);
  EXPECT_EQ(player.Post("game/setTalentRankingReward", group).data["is_reward"], 0);
  EXPECT_FALSE(player.Login().data["current_user_talent_show"].contains("not_reward_ranking_list"));

  // One round in the win-streak contest, with the outcome as 1 or 0. The answer carries both the
  // running streak and, after a week's end, its result.
  const auto result = [&](int clear) {
    return player
        .Post("competition/winStreakResult",
              {{"gid", 46}, {"is_clear", clear}, {"is_win_streak", clear}, {"league_id", 0}})
        .data;
  };
  EXPECT_FALSE(result(0).contains("user_win_streak")) << "a loss before the first win enters nobody";
  EXPECT_TRUE(result(1)["is_first"]);
  const Json two = result(1);
  EXPECT_EQ(two["user_win_streak"]["curr_win_streak"], 2);
  EXPECT_GT(two["my_group_ranking"], 0);
  // A loss sets the running streak back to 0 and leaves the best one at 2.
  const Json lost = result(0);
  EXPECT_EQ(lost["user_win_streak"]["curr_win_streak"], 0);
  EXPECT_EQ(lost["user_win_streak"]["best_win_streak"], 2);
  const Json& streak = two["user_win_streak"];
  const Json streakGroup = {{"year", streak["year"]},
                            {"week_number", streak["week_number"]},
                            {"win_streak_id", streak["win_streak_id"]},
                            {"group_id", streak["group_id"]}};
  const Json streakRows = player.Post("competition/getWinStreakRankingInfo", streakGroup)
                              .data["winStreakRankingInfo"]["group_ranking_list"];
  ASSERT_EQ(streakRows.size(), static_cast<std::size_t>(WeeklyContests::kGroupSize));
  EXPECT_EQ(streakRows[0]["win_streak_id"], streak["win_streak_id"]);

  // After its week the result report brings the final ranking; it pays once. A result never claimed is retired by
  // the next one of its kind.
  const std::int64_t streakEnd = WeeklyContests::PeriodEnd(streak["win_streak_id"].get<std::int64_t>());
  now = streakEnd + WeeklyContests::kRankSetSeconds - 1;
  // One second before the ranking is set, the login already shows the player's place but no rows
  // to claim.
  const Json counting = player.Login().data["current_user_win_streak"];
  EXPECT_TRUE(counting["not_reward_ranking_list"].empty()) << "the week's ranking is not set yet";
  EXPECT_GT(counting["my_group_ranking"], 0);
  // Reporting another result in the gap must not bring the final list forward.
  EXPECT_TRUE(result(1)["not_reward_ranking_list"].empty());
  EXPECT_TRUE(player.Post("competition/getWinStreakRewardUserList", streakGroup).data["group_ranking_list"].empty());
  now = streakEnd + 3600;
  player.Login();
  const Json ended = result(1);
  EXPECT_EQ(ended["not_reward_ranking_list"].size(), static_cast<std::size_t>(WeeklyContests::kGroupSize));
  // The final place is the same whether it is read from the result report or from the login, so
  // the game can show either.
  EXPECT_EQ(ended["my_group_ranking"], player.Login().data["current_user_win_streak"]["my_group_ranking"]);
  const int streakPlace = placeIn(ended["not_reward_ranking_list"]);
  ASSERT_GE(streakPlace, 1);
  EXPECT_EQ(player.Post("competition/setWinStreakRankingReward", streakGroup).data["is_reward"],
            streakPlace <= kPaidPlaces ? 1 : 0);
  EXPECT_EQ(player.Post("competition/setWinStreakRankingReward", streakGroup).data["is_reward"], 0);
  EXPECT_FALSE(player.Login().data.contains("current_user_win_streak"));
  // The clock stands in the talent show after the streak week. The cups of the earlier show do not
  // carry over.
  EXPECT_EQ(won(1)["user_talent_show_info"]["is_first"], true) << "a new show, a new entry";
  now += week;
  EXPECT_TRUE(player.Login().data["current_user_talent_show"].contains("not_reward_ranking_list"));
  // Two more weeks pass without a play. A further show has ended meanwhile, and that alone retires
  // the older result.
  now += 2 * week;
  EXPECT_FALSE(player.Login().data["current_user_talent_show"].contains("not_reward_ranking_list"))
      << "the result nobody claimed is retired once a newer week ends";
}

// A team page brings together facts from three places: tiaras from the league, the pass from the
// member's save, and the activity from recent play.
TEST_F(GameServer, ATeamsMembersShowTheirLeagueTiarasTheirPassAndTheTeamHowLatelyItPlayed) {
  WriteLeagueTables(content);
  Start();
  GameClient star = Client("star"), idle = Client("idle");
  star.Login();
  idle.Login();
  // The star wins a league round for five tiaras and holds the VIP pass; the idle member has neither.
  const int seasonId = star.Post("league/getLeagueInfo").data["league_info"]["id"].get<int>();
  const GameClient::Answer start = star.Post("league/gameStart", {{"gid", 1}, {"league_id", seasonId}});
  ASSERT_EQ(start.code, 200);
  star.Post("league/gameEnd", {{"game_id", start.data["game_id"]},
                               {"gid", 1},
                               {"is_clear", 1},
                               {"league_id", seasonId},
                               {"current_tiara", 5},
                               {"result_tiara", 5},
                               {"is_offline", 0}});
  // The pass reaches the server as a field of the save, and the team page has to show it to the
  // other members.
  star.Post("user/save", {{"user_info", {{"uid", star.uid}, {"sync_version", 2}, {"gid", 2}, {"is_season_pass", 1}}}});
  const std::int64_t team =
      GuildClient(*server, star.uid)
          .Guild("createGuild", {{"logo", 3}, {"name", "Owls"}, {"comment", ""}, {"type", 1}, {"minimum_level", 0}})
          .data["guild_id"]
          .get<std::int64_t>();
  ASSERT_EQ(GuildClient(*server, idle.uid).Guild("joinGuild", {{"guild_id", team}}).code, 200);

  // The page is requested by the idle member, so what it shows of the star is what a team mate
  // sees.
  const auto info = [&] { return GuildClient(*server, idle.uid).Guild("guildInfo", {{"guild_id", team}}).data; };
  const auto row = [](const Json& data, std::int64_t uid) {
    for (const Json& member : data["member_list"])
      if (member["uid"] == uid) return member;
    return Json();
  };
  const Json seen = info();
  EXPECT_EQ(row(seen, star.uid)["tiara"], 5);
  EXPECT_EQ(row(seen, star.uid)["is_season_pass"], 1);
  EXPECT_EQ(row(seen, idle.uid)["tiara"], 0);
  EXPECT_EQ(row(seen, idle.uid)["is_season_pass"], 0);
  // Both members logged in today, but one of the two played a round. Logging in alone does not
  // count as activity.
  EXPECT_EQ(seen["info"]["activity"], 1) << "half of the team played today";

  now += 2 * 24 * 3600;
  const Json later = info();
  EXPECT_EQ(later["info"]["activity"], 0) << "nobody played for two days";
  // Activity fades within two days, while tiaras belong to the season and stay until it ends.
  EXPECT_EQ(row(later, star.uid)["tiara"], 5) << "the season still runs";
}

}  // namespace Backend
