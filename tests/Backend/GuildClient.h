#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Backend/KnownPlayer.h"
#include "Backend/Server.h"
#include "Platform/Prelude.h"
#include "Platform/core/Json.h"
#include "Platform/net/Http.h"
#include "Platform/net/WebSocket.h"
#include "Platform/storage/DataFolder.h"
#include "support/platform/Frames.h"

namespace Backend {

/// A server whose mates answer at once and otherwise keep still, unless a test scripts them.
inline Server::Options QuietMates(GuildMates::Script script = {.chatEverySeconds = 0,
                                                               .askLivesEverySeconds = 0,
                                                               .answerSeconds = 0,
                                                               .helpsPerRequest = 0,
                                                               .acceptJoins = true,
                                                               .vipPassAfterSeconds = 0}) {
  Server::Options options{.dataFolder = DataFolder::Path()};
  options.mates = script;
  return options;
}

/// One player of the guild service and its chat, over real HTTP and a real websocket, as the game speaks them.
class GuildClient {
public:
  /// `database` is the server's, when the server has a folder of its own.
  GuildClient(const Server& server, std::int64_t uid,
              const std::filesystem::path& database = Platform::DataFolder::File("backend.db"))
      : server(server), uid(uid) {
    token = AuthTokenFor(server, uid, database);
  }

  struct Answer {
    int status = 0;
    int code = 0;
    Platform::Json data;
  };

  Answer Post(const std::string& path, Platform::Json body) const {
    Platform::HttpRequest request{.method = "POST", .url = server.Url() + path, .body = body.dump()};
    request.headers["Authorization"] = "Bearer " + token;
    Platform::HttpResponse response;
    Http::Send(request, Lifetime(), [&](const Platform::HttpResponse& reply) { response = reply; });
    Http::WaitUntilIdle();
    StepFrames();
    Answer answer{.status = response.status};
    const Platform::Json reply = Platform::Json::parse(response.body, nullptr, false);
    if (reply.is_object()) {
      answer.code = reply.value("code", 0);
      answer.data = reply.value("data", Platform::Json());
    }
    return answer;
  }

  Answer Guild(const std::string& operation, Platform::Json body) const {
    if (!body.contains("uid")) body["uid"] = uid;
    return Post("guilds/guild/" + operation, std::move(body));
  }

  /// A membership change, with its notice relayed as the game relays it.
  Answer Change(const std::string& operation, Platform::Json body) const {
    Answer answer = Guild(operation, std::move(body));
    if (answer.code == 200) EXPECT_EQ(Post("push/guildNotice", answer.data["chat_data"]).code, 200);
    return answer;
  }

  std::int64_t GuildNamed(const std::string& name) const {
    const Answer found = Guild("searchGuild", {{"search_name", name}});
    for (const auto& row : found.data)
      if (row["name"] == name) return row["guild_id"];
    return 0;
  }

  /// Opens the guild's channel and waits for the enter reply.
  bool Enter(std::int64_t guild) {
    heard.clear();
    socket = std::make_unique<WebSocket>(
        "ws://" + server.Url().substr(7) + "chat/guild",
        HttpHeaders{{"Authorization", "Bearer " + token}, {"channel", std::to_string(guild)}, {"app_id", "1"}});
    socket->OnMessage.Subscribe([this](const std::string& text) { heard.push_back(Platform::Json::parse(text)); });
    socket->OnOpen.Subscribe(
        [this] { socket->Send(Platform::Json{{"action", "enter"}, {"app_id", "1"}, {"uid", uid}}.dump()); });
    socket->Connect();
    this->guild = guild;
    return StepUntilNetwork([&] { return Last("enter") || socket->State() == WebSocketState::Closed; }) &&
           Last("enter");
  }

  void Send(Platform::Json action) {
    action["action"] = action.value("action", "broadcast");
    if (!action.contains("channel_id")) action["channel_id"] = std::to_string(guild);
    action["app_id"] = "1";
    action["uid"] = uid;
    socket->Send(action.dump());
  }

  /// The latest of the actions heard with that name, if there is one.
  const Platform::Json* Last(std::string_view action) const {
    for (auto heard = this->heard.rbegin(); heard != this->heard.rend(); ++heard)
      if ((*heard)["action"] == action) return &*heard;
    return nullptr;
  }

  /// Waits for a received message that the predicate picks.
  const Platform::Json* Await(const std::function<bool(const Platform::Json&)>& pick) {
    const Platform::Json* found = nullptr;
    const auto look = [&] {
      for (const auto& message : heard)
        if ((message["action"] == "received" || message["action"] == "error") && pick(message)) found = &message;
      return found != nullptr;
    };
    return StepUntilNetwork(look, 5) ? found : nullptr;
  }

  const Server& server;
  std::int64_t uid;
  std::string token;
  std::int64_t guild = 0;
  std::unique_ptr<WebSocket> socket;
  std::vector<Platform::Json> heard;
};

}  // namespace Backend
