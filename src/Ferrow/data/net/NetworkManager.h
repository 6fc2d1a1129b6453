#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/core/Task.h"

/// How one request to the game server travels. The default is what nearly every path wants: an enciphered body to the
/// build's game-server address.
struct RequestOptions {
  /// The body is enciphered.
  bool encryptData = true;
  /// The body goes plain although `encryptData` is set (the guild paths).
  bool isPassword = false;
  /// To the live server whatever the build info says (build info only).
  bool isExceptStageServer = false;
};

/// The game's only way to its game server. Every request is one POST of a JSON body, enciphered for nearly every
/// path, to the server's base address followed by a path such as "user/login"; it carries the bearer token of the
/// last login, and ends in exactly one of its two callbacks, on the main thread, in the order the replies arrive.
/// A request that fails in transport is handed to the offline queue, which keeps only the level reports.
///
/// Only code 200 in the reply envelope is a success. A reply that cannot be read, whose enciphered record does not
/// decipher, or whose record does not read as the type asked for, is a failure: the caller never gets a record made
/// up of defaults. The client shows nothing to the player; each caller decides what the player sees.
class NetworkManager {
public:
  NetworkManager() = delete;

  using Success = std::function<void()>;
  using Failure = std::function<void()>;

  using Options = RequestOptions;

  /// Posts `req` and hands the reply record to `successCallBack`.
  template <class T, class Req>
  static void Request(std::string endPointUrl, const Req& req, std::function<void(T)> successCallBack,
                      Failure failCallBack, Options options = {}) {
    Send(std::move(endPointUrl), Platform::ToJson(req), options, true, ReadAs<T>(std::move(successCallBack)),
         std::move(failCallBack));
  }

  /// The same for a reply that hands over no record.
  template <class Req>
  static void Request(std::string endPointUrl, const Req& req, Success successCallBack, Failure failCallBack,
                      Options options = {}) {
    Send(std::move(endPointUrl), Platform::ToJson(req), options, true, Untyped(std::move(successCallBack)),
         std::move(failCallBack));
  }

  /// Posts a JSON text as it is, to the build's game-server address whatever `isExceptStageServer` says; the offline
  /// queue's replay. Never queues, and on a staging build fails at once without sending.
  static void RequestJsonString(std::string endPointUrl, std::string jsonString, Success successCallBack,
                                Failure failCallBack, Options options);

  /// Keeps the token and the platform of a login; every later request carries the token.
  static void SetNetworkInfo(std::string resToken, std::string resAuthPlatform);
  static const std::string& token() { return state->token; }
  static void token(std::string value) { state->token = std::move(value); }
  static const std::string& auth_platform() { return state->auth_platform; }
  static void auth_platform(std::string value) { state->auth_platform = std::move(value); }

  /// Time-out of one attempt, in seconds.
  static int& defaultTimeout() { return state->defaultTimeout; }
  /// How often an attempt that could not connect or timed out is repeated.
  static int& defaultReties() { return state->defaultReties; }
  /// Seconds between two attempts, of real time.
  static int& defaultSecondDelay() { return state->defaultSecondDelay; }
  /// The largest reply that is read; a larger one is a failure.
  static size_t& maxReplyBytes() { return state->maxReplyBytes; }

  /// Inside a failure callback: the code with which the server refused the request (its reply's code, or the HTTP
  /// status of an answer that was not a success); none when no answer of the server's came. Callers that keep a
  /// request for later use it to tell a refusal for good from a failure that may pass.
  static std::optional<int> RefusalCode() { return state->refusalCode; }

  /// The body of a request: the JSON text itself, or `{"k":"<cipher text>"}`.
  static std::string Body(const std::string& json, bool encryptData, bool isPassword);
  /// The reply record's text from an envelope's data part: the deciphered "r" when the data is an object with a
  /// non-empty "r", else the data itself. Throws `FormatError` when "r" does not decipher.
  static std::string RecordText(const Platform::JsonReader& data);

private:
  /// Reads the reply record from the envelope's data part, absent or not, and returns the call that hands it over;
  /// nothing when the reply lacks the record it needs. Throws when the record cannot be read.
  using Reader = std::function<std::optional<std::function<void()>>(const std::optional<Platform::JsonReader>& data)>;

  template <class T>
  static Reader ReadAs(std::function<void(T)> success) {
    return [success = std::move(success)](
               const std::optional<Platform::JsonReader>& data) -> std::optional<std::function<void()>> {
      if (!data || data->IsNull()) return std::nullopt;
      auto record = std::make_shared<T>(Platform::FromJson<T>(RecordText(*data), "game server reply"));
      return [success, record] {
        if (success) success(std::move(*record));
      };
    };
  }
  static Reader Untyped(Success success);

  static void Send(std::string endPointUrl, std::string json, Options options, bool isQueuedOnFailure, Reader reader,
                   Failure fail);
  static Platform::Task<> Exchange(std::string url, std::string endPointUrl, std::string json, bool encryptData,
                                   bool isPassword, bool isQueuedOnFailure, Reader reader, Failure fail);

  struct State {
    int defaultTimeout = 30;
    int defaultReties = 3;
    int defaultSecondDelay = 2;
    size_t maxReplyBytes = 16 << 20;
    std::string token;
    std::string auth_platform;
    std::optional<int> refusalCode;
  };
  static inline Platform::ProcessState<State> state;
};
