#include "Ferrow/data/net/NetworkManager.h"

#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/net/PayloadCipher.h"
#include "Ferrow/data/net/Response.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/net/Http.h"
#include "Platform/services/PlatformSignIn.h"
#include "Platform/services/SocialLogin.h"

using namespace Platform;

namespace {

/// Why a request ended without a success.
enum class Ending { Success, Refused, Transport, Unreadable };

bool IsWorthRepeating(HttpError error) {
  return error == HttpError::Offline || error == HttpError::ConnectionFailed || error == HttpError::TimedOut;
}

constexpr std::string_view kLoginPath = "user/login";

/// The sign-in service's proof of the account that a login names, which the server checks; empty for a guest, or when
/// the service has none for that account.
std::string SignInAssertion(const std::string& loginJson) {
  try {
    const JsonReader login = JsonReader::Parse(loginJson, "login");
    const std::string& platform = login["auth_platform"].Text();
    const std::string& account = login["auth_id"].Text();
    if (platform == "facebook") {
      const std::optional<SocialAccessToken> token = SocialLogin::Service().CurrentAccessToken();
      return token && token->userId == account ? token->tokenString : std::string();
    }
    if (platform == "apple") return PlatformSignIn::Service().AssertionOf(account);
  } catch (const FormatError&) {
    // A login without an account to prove.
  }
  return {};
}

}  // namespace

void NetworkManager::SetNetworkInfo(std::string resToken, std::string resAuthPlatform) {
  state->token = std::move(resToken);
  state->auth_platform = std::move(resAuthPlatform);
}

std::string NetworkManager::Body(const std::string& json, bool encryptData, bool isPassword) {
  if (!encryptData || isPassword) return json;
  return "{\"k\":\"" + NetworkAES128Encryption::EncryptString(json) + "\"}";
}

std::string NetworkManager::RecordText(const JsonReader& data) {
  if (data.IsObject())
    if (const std::optional<JsonReader> r = data.Find("r"); r && r->IsText() && !r->Text().empty())
      return NetworkAES128Encryption::DecryptString(r->Text());
  return data.Dump();
}

NetworkManager::Reader NetworkManager::Untyped(Success success) {
  return [success = std::move(success)](const std::optional<JsonReader>& data) -> std::optional<std::function<void()>> {
    // The record is dropped, but one that does not decipher means the reply is not our server's.
    if (data && !data->IsNull()) RecordText(*data);
    return success ? success : [] {};
  };
}

void NetworkManager::RequestJsonString(std::string endPointUrl, std::string jsonString, Success successCallBack,
                                       Failure failCallBack, Options options) {
  if (GameConfig::IsStagingBuild()) {
    if (failCallBack) failCallBack();
    return;
  }
  Exchange(GameConfig::gameServerURL() + endPointUrl, std::move(endPointUrl), std::move(jsonString),
           options.encryptData, options.isPassword, false, Untyped(std::move(successCallBack)),
           std::move(failCallBack));
}

void NetworkManager::Send(std::string endPointUrl, std::string json, Options options, bool isQueuedOnFailure,
                          Reader reader, Failure fail) {
  const std::string base = options.isExceptStageServer ? GameConfig::LIVE_SERVER() : GameConfig::gameServerURL();
  Exchange(base + endPointUrl, std::move(endPointUrl), std::move(json), options.encryptData, options.isPassword,
           isQueuedOnFailure, std::move(reader), std::move(fail));
}

Task<> NetworkManager::Exchange(std::string url, std::string endPointUrl, std::string json, bool encryptData,
                                bool isPassword, bool isQueuedOnFailure, Reader reader, Failure fail) {
  HttpRequest request{.method = "POST", .url = std::move(url)};
  request.headers["Content-Type"] = "application/json; charset=utf-8";
  // The address is always the game server's own (live or the checked staging one), so the token goes nowhere else.
  if (!state->token.empty()) request.headers["Authorization"] = "Bearer " + state->token;
  // The server writes the league's dates in the device's own wall-clock time, which the game reads them in.
  request.headers["Utc-Offset"] =
      std::to_string(static_cast<long long>(Clock::Zone().OffsetAt(Clock::UtcNow()).TotalSeconds()));
  if (endPointUrl == kLoginPath)
    if (std::string assertion = SignInAssertion(json); !assertion.empty())
      request.headers["Sign-In-Assertion"] = std::move(assertion);
  try {
    request.body = Body(json, encryptData, isPassword);
  } catch (const std::exception& error) {
    // Without its key the installation cannot talk to the server at all; the request still ends in its failure.
    Log::Error("game server: cannot encipher the request to {}: {}", endPointUrl, error.what());
    if (fail) fail();
    co_return;
  }
  request.timeoutSeconds = static_cast<float>(state->defaultTimeout);
  request.maxReplyBytes = state->maxReplyBytes;

  HttpResponse reply;
  for (int attempt = 0;; ++attempt) {
    reply = co_await Http::Send(request);
    if (!IsWorthRepeating(reply.error) || attempt >= state->defaultReties) break;
    co_await RealSeconds(static_cast<float>(state->defaultSecondDelay));
  }

  Ending ending = Ending::Transport;
  std::optional<int> refusalCode;
  std::function<void()> deliver;
  if (reply.IsSuccess()) {
    try {
      const JsonReader envelope = JsonReader::Parse(reply.body, "game server reply");
      const auto response = Read<Response>(envelope);
      if (response.code != 200) {
        ending = Ending::Refused;
        refusalCode = response.code;
      } else {
        // A typed reply without data is a transport failure, as one that is no envelope at all.
        ending = Ending::Unreadable;
        if (std::optional<std::function<void()>> read = reader(envelope.Find("data"))) {
          deliver = std::move(*read);
          ending = Ending::Success;
        } else {
          ending = Ending::Transport;
          Log::Warning("game server: the reply to {} has no data", endPointUrl);
        }
      }
    } catch (const std::exception& error) {
      Log::Warning("game server: the reply to {} cannot be read: {}", endPointUrl, error.what());
    }
  } else if (reply.error != HttpError::None) {
    Log::Info("game server: {} failed: {}", endPointUrl, EnumName(reply.error));
  } else {
    Log::Info("game server: {} answered status {}", endPointUrl, reply.status);
    refusalCode = reply.status;
  }

  if (ending == Ending::Success) {
    deliver();
    co_return;
  }
  // Only a request that never reached an answer of the server's may be tried again later; an answer that the server
  // gave, readable or not, would be sent twice.
  if (ending == Ending::Transport && isQueuedOnFailure)
    PacketContainer::AddUnSendedPacket(endPointUrl, json, encryptData, isPassword);
  if (!fail) co_return;
  state->refusalCode = refusalCode;
  fail();
  state->refusalCode.reset();
}
