/*
 * Checks the chat client from its pure parts up to a live connection: JSON conversion, the
 * connection settings, the sign-in that fills them, the day-first header, the word filter, and
 * last a channel against a backend run inside the test. The settings and the chat's word filter
 * are reached through static calls, so they are shared state, and several tests count on finding
 * none of it set when they begin. A channel takes its app id, token, uid and address from that
 * state, so these must be in place before CreateGuildChat. The OpenChannel fixture follows that
 * order and then steps frames until the network has delivered what a test waits for.
 */
#include "Tamblin.Chat/TmblChat.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Backend/KnownPlayer.h"
#include "Backend/Server.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Task.h"
#include "Platform/core/Worker.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "Tamblin.Auth/TmblAuth.h"
#include "Tamblin.Chat/Feature/BadWordFilter.h"
#include "Tamblin.Chat/Feature/ChatConvert.h"
#include "Tamblin.Chat/Feature/ChatImpl.h"
#include "Tamblin.Guild/TamblinGuild.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

using namespace Platform;
using namespace Tamblin::Chat;
using Feature::ChatConvert;
using Platform::Json;

// The action is matched without regard to case, and an unknown or missing one gives INVALID
// instead of an exception.
TEST(ChatConvert, ReadsActionsByTheirFieldsAndWritesThemInOrder) {
  EXPECT_EQ(ChatConvert::ParseReceiveType(Json{{"action", "RECEIVED"}}), EnumAction::RECEIVED);
  EXPECT_EQ(ChatConvert::ParseReceiveType(Json{{"action", "Received"}}), EnumAction::RECEIVED);
  EXPECT_EQ(ChatConvert::ParseReceiveType(Json{{"action", "shout"}}), EnumAction::INVALID);
  EXPECT_EQ(ChatConvert::ParseReceiveType(Json::object()), EnumAction::INVALID);

  // A null is read like a missing field: the name becomes empty, and the rest fall back to 0, -1
  // and the text {}.
  const ReceiveMessage bare = ChatConvert::ParseReceivedMessage(Json{{"name", nullptr}});
  EXPECT_EQ(std::tuple(bare.timestamp, bare.message_type, bare.name, bare.extra_param), std::tuple(0, -1, "", "{}"));
  // All 64 bits arrive: a stamp past 2^53 is no double.
  const ReceiveMessage big = ChatConvert::ParseReceivedMessage(Json::parse(R"({"timestamp":9007199254740993})"));
  // The value is 2^53 + 1. A pass through a double would round it to 9007199254740992.
  EXPECT_EQ(big.timestamp, 9007199254740993);
  // Only null and missing fields get a default. Text where a number belongs throws, which is also
  // what makes a history item unreadable below.
  EXPECT_THROW(ChatConvert::ParseReceivedMessage(Json{{"uid", "five"}}), Platform::FormatError);

  // One unreadable item is left out and the page still arrives.
  const ReceiveHistory page = ChatConvert::ParseReceivedHistory(
      Json::parse(R"({"isLastPage":false,"lastItemTime":5,"items":[{"timestamp":7},{"uid":"x"},{"timestamp":6}]})"));
  // Three items came in and the one with uid "x" is dropped, so two remain.
  ASSERT_TRUE(page.items);
  EXPECT_EQ(page.items->size(), 2u);
  // With no items field, items stays unset, which a caller can tell apart from a page that arrived
  // with an empty list.
  EXPECT_FALSE(ChatConvert::ParseReceivedHistory(Json::object()).items);

  // The comparison is on the exact text, so order counts: action, app_id and uid come first and
  // the caller's own parameters follow in the order given.
  EXPECT_EQ(ChatConvert::MessageToActionParam("1", EnumAction::HISTORY, 5, {{"channel_id", "9"}, {"lastItemTime", 3}}),
            R"({"action":"history","app_id":"1","uid":5,"channel_id":"9","lastItemTime":3})");
  // The extra parameter is nested as an object, not as quoted text, and message is written as an
  // empty string although none was passed.
  EXPECT_EQ(ChatConvert::MessageToJsonExtraParam("1", EnumAction::BROADCAST, "9", 5, "Ann", 100, Json{{"k", 1}}),
            R"({"action":"broadcast","message_type":100,"app_id":"1","channel_id":"9","uid":5,"name":"Ann",)"
            R"("message":"","extra_param":{"k":1}})");
}

TEST(TmblChat, MakesAChannelOnlyWithEverySetting) {
  const ExpectedLog refused("[Chat]");
  EXPECT_FALSE(TmblChat::IsPossibleConnectChat(EnumChannel::GUILD));
  EXPECT_EQ(TmblChat::CreateGuildChat("Ann", "9"), nullptr);
  TmblChat::SetAppId("1");
  TmblChat::SetToken("t");
  TmblChat::SetUID(5);
  // All four settings are present now, but the scheme is http, so a channel is still not possible.
  TmblChat::SetGuildWebSocketUrl("http://127.0.0.1/");
  EXPECT_FALSE(TmblChat::IsPossibleConnectChat(EnumChannel::GUILD));
  {
    const ExpectedLog badAddress("[Chat] WebSocketUrl 오류 : http://127.0.0.1/");
    EXPECT_EQ(TmblChat::CreateGuildChat("Ann", "9"), nullptr);
  }
  // Nothing has to listen on this port. Creating a channel opens no connection, which is why the
  // state below is CLOSED until someone calls Connect.
  TmblChat::SetGuildWebSocketUrl("ws://127.0.0.1:1/chat/guild");
  EXPECT_TRUE(TmblChat::IsPossibleConnectChat(EnumChannel::GUILD));
  // The name and the channel id are arguments, not settings, so an empty one still gives nullptr
  // while IsPossibleConnectChat says true.
  EXPECT_EQ(TmblChat::CreateGuildChat("", "9"), nullptr);
  EXPECT_EQ(TmblChat::CreateGuildChat("Ann", ""), nullptr);
  // Each refusal above wrote its line to the error log.

  const auto chat = std::dynamic_pointer_cast<Feature::ChatImpl>(TmblChat::CreateGuildChat("Ann", "9"));
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->SocketState(), EnumChatSocketState::CLOSED);
  // The token was set as a bare "t"; the Bearer prefix is added when the headers are built.
  EXPECT_EQ(chat->Headers().ValueOr("Authorization"), "Bearer t");
  EXPECT_EQ(chat->Headers().ValueOr("channel"), "9");
}

TEST(TmblChatAuthEvent, FollowsEachSignInAndForgetsTheTokenWhenItIsCleared) {
  // The chat address in the sign-in reply is held against this setting, so its host and port must
  // agree with the reply below.
  Settings::Override("serverUrl", "http://127.0.0.1:9/");
  // Both calls come before the sign-in, whose values then turn up in TmblChat and TamblinGuild
  // with no further call from here.
  TmblChatAuthEvent::RuntimeInit();
  Tamblin::Guild::TamblinGuild::RuntimeInit();
  // The addresses are found by option_id in the list, and the numeric app_id 7 becomes the text
  // "7".
  ASSERT_TRUE(Tamblin::Auth::TmblAuth::SetAuthJson(R"({"code":200,"data":{"app_id":7,"jwt":"j","spec_option":[
      {"option_id":"chat_guild_wss_url","option_value":"ws://127.0.0.1:9/chat/guild"},
      {"option_id":"guild_push_url","option_value":"http://127.0.0.1:9"}]}})"));
  EXPECT_EQ(std::tuple(TmblChat::AppId(), TmblChat::Token(), TmblChat::GuildWebSocketUrl()),
            std::tuple("7", "j", "ws://127.0.0.1:9/chat/guild"));
  EXPECT_EQ(Tamblin::Guild::TamblinGuild::Headers().ValueOr("Authorization"), "Bearer j");
  EXPECT_EQ(Tamblin::Guild::TamblinGuild::PushUrl(), "http://127.0.0.1:9");

  Tamblin::Auth::TmblAuth::ClearAuth();
  EXPECT_EQ(std::tuple(TmblChat::AppId(), TmblChat::Token(), TmblChat::GuildWebSocketUrl()), std::tuple("", "", ""));
  EXPECT_TRUE(Tamblin::Guild::TamblinGuild::Headers().empty()) << "no request may go out as the previous player";
  EXPECT_EQ(Tamblin::Guild::TamblinGuild::PushUrl(), "");

  // The token goes only to a server that the game's settings name, whatever the sign-in's reply points at.
  for (const char* elsewhere : {"wss://chat.example.com/chat/guild", "ws://127.0.0.1:10/chat/guild",
                                "ws://127.0.0.1:9@chat.example.com/chat/guild", "wss://127.0.0.1:9/chat/guild"}) {
    const ExpectedLog refused("[Chat] the chat address names a server of nobody's settings");
    // Doubled braces are fmt's escape for literal ones, so only the single {} takes the address.
    ASSERT_TRUE(
        Tamblin::Auth::TmblAuth::SetAuthJson(fmt::format(R"({{"code":200,"data":{{"app_id":7,"jwt":"j","spec_option":[
        {{"option_id":"chat_guild_wss_url","option_value":"{}"}}]}}}})",
                                                         elsewhere)));
    // The sign-in itself succeeds; just the chat address is left empty, and that alone makes a
    // channel impossible.
    EXPECT_EQ(TmblChat::GuildWebSocketUrl(), "") << elsewhere;
    EXPECT_FALSE(TmblChat::IsPossibleConnectChat(EnumChannel::GUILD)) << elsewhere;
  }
}

TEST(ChatImpl, TheDayFirstHeaderIsOneUntilAConnectionOpensThatUtcDay) {
  const std::string key = Feature::ChatImpl::LastConnectedKey(5);
  EXPECT_EQ(key, "LastConnectedChatGuild_5");
  // This moment is 20451 whole days and 33600 seconds after the epoch, which is 09:20:00 UTC on 29
  // December 2025.
  Platform::Clock::Set(Platform::DateTime::FromUnixSeconds(1'767'000'000));
  // With no time stored for this player, the day counts as not yet begun.
  EXPECT_EQ(Feature::ChatImpl::DayFirst(5), "1");
  const auto now = std::chrono::sys_seconds(std::chrono::seconds(1'767'000'000));
  Preferences::SetString(key, Feature::ChatImpl::FormatConnectedTime(now));
  EXPECT_EQ(Preferences::GetString(key), "12/29/2025 09:20:00");
  EXPECT_EQ(Feature::ChatImpl::DayFirst(5), "0");
  // Exactly one day later the stored date is 29 December and the clock says the 30th, so the
  // answer turns back to "1".
  Platform::Clock::Set(Platform::DateTime::FromUnixSeconds(1'767'000'000 + 86400));
  EXPECT_EQ(Feature::ChatImpl::DayFirst(5), "1");
  // A stored text that cannot be read gives "0", unlike a missing one, which gives "1".
  Preferences::SetString(key, "not a time");
  EXPECT_EQ(Feature::ChatImpl::DayFirst(5), "0");
}

TEST(BadWordFilter, ANameCheckFirstLeavesTheChatItsOwnFilters) {
  using Feature::BadWordFilter;
  EXPECT_EQ(BadWordFilter::ReplaceAll("shit", false, BadWordFilter::DefaultSourceNames), "shit") << "none made yet";
  // A name is checked with every check on: simple matching and addresses too.
  EXPECT_TRUE(BadWordFilter::IsBadWord("Bigshit"));
  EXPECT_TRUE(BadWordFilter::IsBadWord("visit.me"));
  EXPECT_FALSE(BadWordFilter::IsBadWord("Sunny Marigold"));
  // The name checks have loaded the shared word service before the chat's own filter exists.
  // Creating that filter must still work, and must not take over the stricter checks used for
  // names, as SimpleCheck shows below.
  ASSERT_TRUE(Platform::WordFilter::IsServiceLoaded());

  BadWordFilter::CreateBadWordFilter();
  EXPECT_TRUE(BadWordFilter::IsCreated());
  // Each letter is replaced by one star, so the text keeps its length.
  EXPECT_EQ(BadWordFilter::ReplaceAll("oh shit", false, BadWordFilter::DefaultSourceNames), "oh ****");

  EXPECT_FALSE(BadWordFilter::SimpleCheck());
  // SetSource changes two things at once: the language's list comes last among the sources, and
  // simple matching is on for Korean but off for German.
  BadWordFilter::SetSource(Feature::ToSystemLanguage("ko-KR"));
  EXPECT_EQ(BadWordFilter::SourceNames(), (std::vector<std::string>{"english", "_global", "_emoji", "korean"}));
  EXPECT_TRUE(BadWordFilter::SimpleCheck());
  BadWordFilter::SetSource(Feature::ToSystemLanguage("de"));
  EXPECT_EQ(BadWordFilter::SourceNames().back(), "german");
  EXPECT_FALSE(BadWordFilter::SimpleCheck());
}

/// A channel of a seeded guild on a local backend, open and past its enter reply.
class OpenChannel : public testing::Test {
protected:
  // The order matters: the guild and its member exist before the connection, every setting is in
  // place before CreateGuildChat, and the handler is subscribed before Connect so that no early
  // message is missed.
  void SetUp() override {
    Backend::Server::Options options{.dataFolder = DataFolder::Path()};
    options.mates = {.chatEverySeconds = 0, .askLivesEverySeconds = 0, .helpsPerRequest = 0, .vipPassAfterSeconds = 0};
    server.emplace(options);
    std::int64_t guild = 0;
    // The store is used on the server's own thread. The lambda writes to the local guild by
    // reference and the id is read afterwards, so the call has to finish before it returns.
    server->OnServerThread([&](Backend::GuildStore& store, Backend::ChatService&) {
      guild = store.FindByName("Sunny Orchard")->id;
      store.AddMember(guild, {.uid = 5, .nickname = "Ann"});
    });
    TmblChat::SetAppId("1");
    TmblChat::SetToken(Backend::AuthTokenFor(*server, 5));
    TmblChat::SetUID(5);
    TmblChat::SetGuildWebSocketUrl("ws://" + server->Url().substr(7) + "chat/guild");
    TmblChat::SetBadWordFilter();
    chat = TmblChat::CreateGuildChat("Ann", std::to_string(guild));
    chat->OnMessage.Subscribe([this](const ReceiveMessage& message) { messages.push_back(message); });
    chat->Connect();
    ASSERT_TRUE(StepUntilNetwork([&] { return chat->isInitCreateChat; }));
  }

  // Drains the worker on each pass before looking at the task, so a send that does part of its
  // work there can move on with the frames.
  EnumSendResult Result(Platform::Task<EnumSendResult> task) {
    EXPECT_TRUE(StepUntilNetwork([&] {
      Platform::Worker::WaitUntilIdle();
      return task.IsDone();
    }));
    return task.Result();
  }

  // Declared before chat, so it is destroyed after it: the fixture lets go of the channel while
  // the backend still runs.
  std::optional<Backend::Server> server;
  std::shared_ptr<IChat> chat;
  std::vector<ReceiveMessage> messages;
};

TEST_F(OpenChannel, SendsFilteredLinesWithinTheLimitAndOnlyWhileOpen) {
  EXPECT_EQ(Result(chat->SendMessage(EnumMessage::MESSAGE, "")), EnumSendResult::ERROR_MESSAGE_EMPTY);
  // 201 is the first length refused; 200 passes below. The count is in UTF-16 units, so the 600
  // bytes of the next line are within the limit.
  EXPECT_EQ(Result(chat->SendMessage(EnumMessage::MESSAGE, std::string(201, 'a'))),
            EnumSendResult::ERROR_MESSAGE_LIMIT_LENGTH);
  // 200 units of UTF-16, in three bytes each.
  std::string longest;
  for (int index = 0; index < 200; ++index) longest += "가";
  EXPECT_EQ(Result(chat->SendMessage(EnumMessage::MESSAGE, longest)), EnumSendResult::SUCCESS);

  EXPECT_EQ(Result(chat->SendMessage(EnumMessage::MESSAGE, "you shit, see evil.example.com")), EnumSendResult::SUCCESS);
  // Sent lines come back through OnMessage, the sender's own included, so this waits for both
  // successful sends and reads the later one.
  ASSERT_TRUE(StepUntilNetwork([&] { return messages.size() >= 2 && messages.back().uid == 5; }));
  // The address has 16 characters and becomes 16 stars, while the comma after the first word
  // stays.
  EXPECT_EQ(messages.back().message, "you ****, see ****************");

  chat->Close();
  ASSERT_TRUE(StepUntilNetwork([&] { return chat->SocketState() == EnumChatSocketState::CLOSED; }));
  // On an open socket this empty text gave ERROR_MESSAGE_EMPTY, so the socket is checked before
  // the text.
  EXPECT_EQ(Result(chat->SendMessage(EnumMessage::MESSAGE, "")), EnumSendResult::ERROR_SOCKET_NOT_OPEN);
  EXPECT_EQ(Result(chat->SendCustomMessage(100, Json::object())), EnumSendResult::ERROR_SOCKET_NOT_OPEN);
}

}  // namespace
