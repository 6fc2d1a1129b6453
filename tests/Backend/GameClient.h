#pragma once

#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>

#include "Backend/game/PayloadCipher.h"
#include "Platform/Prelude.h"
#include "Platform/core/Json.h"
#include "Platform/net/Http.h"
#include "support/platform/Frames.h"

namespace Backend {

/// Speaks the game server's envelope over real HTTP, the way the game does: the envelope keys in every request, the
/// body enciphered as {"k"} (plain on "guild/" paths), the token as a bearer header, and the reply's {"r"} deciphered.
class GameClient {
public:
  struct Answer {
    int status = 0;
    int code = 0;
    std::string message;
    /// The deciphered reply record; null unless the code is 200.
    Platform::Json data;
  };

  GameClient(std::string serverUrl, std::string deviceId, std::string cipherKey = "Tumbrels47$$%%QX")
      : serverUrl(std::move(serverUrl)), deviceId(std::move(deviceId)), cipher(cipherKey) {}

  /// The request as the game builds it, without sending it.
  Platform::Json Envelope(Platform::Json fields = Platform::Json::object()) const {
    Platform::Json body = {{"platform", "android"},
                           {"device_id", deviceId},
                           {"user_version", "1.0.0"},
                           {"auth_platform", "guest"},
                           {"uid", uid},
                           {"timestamp", std::time(nullptr)}};
    for (const auto& [key, value] : fields.items()) body[key] = value;
    return body;
  }

  /// The HTTP request of a post, for sending many at once.
  Platform::HttpRequest Prepare(const std::string& path, const Platform::Json& body) const {
    Platform::HttpRequest request{.method = "POST", .url = serverUrl + path};
    request.headers["content-type"] = "application/json";
    if (!token.empty()) request.headers["authorization"] = "Bearer " + token;
    request.body =
        path.starts_with("guild/") ? body.dump() : Platform::Json{{"k", cipher.Encipher(body.dump())}}.dump();
    return request;
  }

  Answer Read(const Platform::HttpResponse& response) const {
    Answer answer{.status = response.status};
    const Platform::Json envelope = Platform::Json::parse(response.body, nullptr, false);
    if (!envelope.is_object()) return answer;
    answer.code = envelope.value("code", 0);
    if (envelope.contains("msg") && envelope["msg"].is_string()) answer.message = envelope["msg"].get<std::string>();
    const Platform::Json& data = envelope["data"];
    if (data.is_object() && data.contains("r"))
      answer.data = Platform::Json::parse(cipher.Decipher(data["r"].get<std::string>()).value_or("null"));
    else
      answer.data = data;
    return answer;
  }

  Answer Post(const std::string& path, Platform::Json fields = Platform::Json::object()) {
    return Send(Prepare(path, Envelope(std::move(fields))));
  }

  Answer Send(Platform::HttpRequest request) const {
    Platform::HttpResponse reply;
    Platform::Http::Send(std::move(request), Platform::Lifetime(),
                         [&](const Platform::HttpResponse& response) { reply = response; });
    Platform::Http::WaitUntilIdle();
    StepFrames();
    return Read(reply);
  }

  /// Posts on a connection of its own and waits for the answer, so that it may be called from any thread; `Post` goes
  /// through the game's HTTP client, which only the main thread polls.
  Answer PostFromThread(const std::string& path, Platform::Json fields = Platform::Json::object()) const {
    const Platform::HttpRequest request = Prepare(path, Envelope(std::move(fields)));
    Platform::HttpResponse response;
    const std::string_view address = std::string_view(serverUrl).substr(serverUrl.rfind(':') + 1);
    std::uint16_t port = 0;
    std::from_chars(address.data(), address.data() + address.size(), port);
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(connection, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
      std::string message = fmt::format("POST /{} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n", path);
      for (const auto& [name, value] : request.headers) message += fmt::format("{}: {}\r\n", name, value);
      message += fmt::format("Content-Length: {}\r\n\r\n{}", request.body.size(), request.body);
      for (size_t sent = 0; sent < message.size();) {
        const ssize_t count = send(connection, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) break;
        sent += count;
      }
      std::string reply;
      char chunk[4096];
      for (ssize_t count; (count = read(connection, chunk, sizeof chunk)) > 0;) reply.append(chunk, count);
      // "HTTP/1.1 200 OK", headers, a blank line and the body; the server closes the connection after one reply.
      if (const size_t end = reply.find("\r\n\r\n"); reply.starts_with("HTTP/1.1 ") && end != reply.npos) {
        std::from_chars(reply.data() + 9, reply.data() + 12, response.status);
        response.body = reply.substr(end + 4);
      }
    }
    close(connection);
    return Read(response);
  }

  /// The simulated sign-in service's id of the account of that name, and its assertion of it.
  std::pair<std::string, std::string> SignInWith(const std::string& service, const std::string& account) const {
    Platform::HttpRequest request{.method = "POST", .url = serverUrl + "signin"};
    request.body = Platform::Json{{"service", service}, {"account", account}}.dump();
    Platform::HttpResponse reply;
    Platform::Http::Send(std::move(request), Platform::Lifetime(),
                         [&](const Platform::HttpResponse& response) { reply = response; });
    Platform::Http::WaitUntilIdle();
    StepFrames();
    const Platform::Json envelope = Platform::Json::parse(reply.body, nullptr, false);
    // Refused: the account as named, and nothing to prove it.
    if (!envelope.is_object() || !envelope["data"].is_object()) return {account, ""};
    return {envelope["data"].value("user_id", ""), envelope["data"].value("assertion", "")};
  }

  /// Signs in and keeps the user id and token, as the game does after a login reply. A social account is named by its
  /// name at the simulated sign-in service, which vouches for it first.
  Answer Login(std::string platform = "guest", std::string account = "", std::string nickname = "Player") {
    std::string authId = account;
    std::string assertion;
    if (platform != "guest" && !account.empty()) std::tie(authId, assertion) = SignInWith(platform, account);
    Platform::HttpRequest request = Prepare("user/login", Envelope({{"auth_platform", platform},
                                                                    {"auth_id", authId},
                                                                    {"nickname", nickname},
                                                                    {"push_id", ""},
                                                                    {"offline_last_level_clear_time", 0}}));
    if (!assertion.empty()) request.headers["sign-in-assertion"] = assertion;
    Answer answer = Send(std::move(request));
    if (answer.code == 200) {
      uid = answer.data["user_info"]["uid"].get<std::int64_t>();
      token = answer.data["token"].get<std::string>();
    }
    return answer;
  }

  /// Asks the authentication service for a token for this player, proving the id with the login token, as the game
  /// does; empty when it is refused.
  std::string AuthToken() const {
    Platform::HttpRequest request{.method = "POST", .url = serverUrl + "auth"};
    request.headers["authorization"] = "Bearer " + token;
    request.body = Platform::Json{{"token", "ferrow-local-app-token"}, {"extra_param", {{"uid", uid}}}}.dump();
    Platform::HttpResponse reply;
    Platform::Http::Send(std::move(request), Platform::Lifetime(),
                         [&](const Platform::HttpResponse& response) { reply = response; });
    Platform::Http::WaitUntilIdle();
    StepFrames();
    const Platform::Json answer = Platform::Json::parse(reply.body, nullptr, false);
    return reply.status == 200 ? answer["data"]["jwt"].get<std::string>() : std::string();
  }

  std::string serverUrl;
  std::string deviceId;
  PayloadCipher cipher;
  std::int64_t uid = 0;
  std::string token;
};

}  // namespace Backend
