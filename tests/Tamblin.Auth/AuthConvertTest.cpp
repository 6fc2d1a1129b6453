/*
 * Checks the conversions around the token exchange: joining the service address, writing the
 * request body and reading the reply. They are tested as plain functions with neither network nor
 * stored state. A reply is either read into an AuthData or refused as a whole, whereas a faulty
 * entry in its option list costs that entry alone.
 */
#include "Tamblin.Auth/AuthConvert.h"

#include <gtest/gtest.h>

namespace {

using Tamblin::Auth::AuthConvert;
using Tamblin::Auth::AuthData;

TEST(AuthConvert, CombinesAddressPartsWithSingleSlashes) {
  // Slashes and backslashes are trimmed where two parts meet and one slash is put between them. A
  // missing part in the middle is skipped, a missing first part leaves a leading slash. The last
  // part keeps its closing slash, but an address standing alone loses its own.
  const struct {
    std::vector<std::optional<std::string>> parts;
    std::string combined;
  } cases[] = {
      {{}, ""},
      {{"http://a/", "auth"}, "http://a/auth"},
      {{"http://a\\//", "//\\auth/"}, "http://a/auth/"},
      {{std::nullopt, "auth"}, "/auth"},
      {{"http://a", std::nullopt, "b"}, "http://a/b"},
      {{"http://a//"}, "http://a"},
  };
  for (const auto& [parts, combined] : cases) EXPECT_EQ(AuthConvert::CombineUri(parts), combined);
}

TEST(AuthConvert, WritesTheExchangeBodyCompactInItsOrder) {
  // The id is 2^53 + 1, which a double cannot hold, so it has to stay an integer all the way into
  // the text.
  EXPECT_EQ(AuthConvert::CreateAuthParamJson("t\"k", 9007199254740993),
            R"({"token":"t\"k","extra_param":{"uid":9007199254740993}})");
}

TEST(AuthConvert, ReadsAReplyAndSkipsIncompleteOptions) {
  const std::optional<AuthData> read = AuthConvert::CreateAuthData(R"({"code":200,"data":{"app_id":7,"jwt":"abc",
      "spec_option":[{"option_id":"a","option_value":"1"},{"option_id":"a","option_value":"2"},
                     {"option_id":"b"},{"option_id":null,"option_value":"x"},{"option_id":"n","option_value":5}]}})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->AppId, 7);
  EXPECT_EQ(read->BearerJWT, "Bearer abc");
  // The repeated "a" is listed once and its later value wins. "b" has no value and the null id no
  // name, so both are skipped, while the number 5 is kept as a text.
  EXPECT_EQ(read->GetAllSpecOptionId(), (std::vector<std::string>{"a", "n"}));
  EXPECT_EQ(read->GetSpecOptionValue("a"), "2");
  EXPECT_EQ(read->GetSpecOptionValue("n"), "5");
  EXPECT_EQ(read->GetSpecOptionValue(""), std::nullopt);
  EXPECT_EQ(read->GetSpecOptionValue(std::nullopt), std::nullopt);
  EXPECT_EQ(read->GetSpecOptionValue("b"), std::nullopt);

  // Neither "code" nor any option is needed, but the list itself must be present, as the refused
  // replies below show.
  const std::optional<AuthData> bare =
      AuthConvert::CreateAuthData(R"({"data":{"app_id":7,"jwt":"abc","spec_option":[]}})");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->GetAllSpecOptionId().empty());
}

TEST(AuthConvert, RefusesRepliesThatAreNotTheExchangeFormat) {
  // Broken JSON, missing fields, wrong types and a number too large for an integer are all refused
  // without an exception reaching the caller.
  const std::string refused[] = {
      "",
      "garbage",
      R"({"data":{"app_id":7,"jwt":"abc","spec_option":[)",
      R"({"nodata":{}})",
      R"({"data":{"jwt":"abc","spec_option":[]}})",
      R"({"data":{"app_id":"seven","jwt":"abc","spec_option":[]}})",
      R"({"data":{"app_id":1e20,"jwt":"abc","spec_option":[]}})",
      R"({"data":{"app_id":7,"jwt":null,"spec_option":[]}})",
      R"({"data":{"app_id":7,"jwt":"abc","spec_option":{}}})",
      R"({"data":{"app_id":7,"jwt":"abc"}})",
      R"([1,2])",
  };
  for (const std::string& reply : refused) EXPECT_FALSE(AuthConvert::CreateAuthData(reply)) << reply;
}

TEST(AuthConvert, KeepsOnlyAddressesTheGameMayConnectTo) {
  const std::optional<AuthData> read = AuthConvert::CreateAuthData(R"({"data":{"app_id":1,"jwt":"j","spec_option":[
      {"option_id":"chat_guild_wss_url","option_value":"wss://chat.test/guild"},
      {"option_id":"chat_global_wss_url","option_value":"ws://127.0.0.1:9/global"},
      {"option_id":"guild_push_url","option_value":"http://push.test/"},
      {"option_id":"other_url","option_value":"file:///etc/passwd"},
      {"option_id":"plain","option_value":"file:///kept"}]}})");
  ASSERT_TRUE(read);
  // Options whose id ends in "_url" have their value checked: the unencrypted address is kept for
  // the local machine but dropped for another host, and the file address is dropped. "plain" is no
  // such id, so its value is not looked at. The ids come back sorted, not in reply order.
  EXPECT_EQ(read->GetAllSpecOptionId(),
            (std::vector<std::string>{"chat_global_wss_url", "chat_guild_wss_url", "plain"}));
}

}  // namespace
