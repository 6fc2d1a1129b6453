#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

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

  /// Signs in and keeps the user id and token, as the game does after a login reply.
  Answer Login(std::string platform = "guest", std::string authId = "", std::string nickname = "Player") {
    Answer answer = Post("user/login", {{"auth_platform", platform},
                                        {"auth_id", authId},
                                        {"nickname", nickname},
                                        {"push_id", ""},
                                        {"offline_last_level_clear_time", 0}});
    if (answer.code == 200) {
      uid = answer.data["user_info"]["uid"].get<std::int64_t>();
      token = answer.data["token"].get<std::string>();
    }
    return answer;
  }

  std::string serverUrl;
  std::string deviceId;
  PayloadCipher cipher;
  std::int64_t uid = 0;
  std::string token;
};

}  // namespace Backend
