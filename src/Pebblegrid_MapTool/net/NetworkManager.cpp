/*
 * Sends posts to the tool server and turns each outcome into one callback. A request is built as
 * JSON or as a form, sent by the Send routine with retries, and judged by Deliver. A Reader made
 * beforehand knows how to turn a successful reply into the call to make.
 */
#include "Pebblegrid_MapTool/net/NetworkManager.h"

#include "Pebblegrid_MapTool/net/GameSettings.h"
#include "Platform/core/Text.h"

namespace Pebblegrid {
namespace {

/// One reply holds every level of a map type.
constexpr size_t kMaxReplyBytes = 64 << 20;

HttpRequest Post(std::string_view endPointUrl, const char* contentType, std::string body) {
  HttpRequest request{.method = "POST",
                      .url = GameSettings::Instance().ServerURL() + std::string(endPointUrl),
                      .body = std::move(body),
                      .timeoutSeconds = NetworkManager::defaultTimeout,
                      .maxReplyBytes = kMaxReplyBytes};
  request.headers["Content-Type"] = contentType;
  return request;
}

// Only failures without an answer count. A reply with an error status, such as 503, goes to
// Deliver at once.
bool IsWorthRetrying(HttpError error) {
  return error == HttpError::Offline || error == HttpError::ConnectionFailed || error == HttpError::TimedOut;
}

void ReportFailure(const Action& fail, std::string_view reason) {
  if (fail) Contain("failure callback", fail);
  Log::Error("Network Error : {}", reason);
}

}  // namespace

void NetworkManager::Request(std::string_view endPointUrl, Action success, Action fail) {
  Request(endPointUrl, ReqBase(), std::move(success), std::move(fail));
}

void NetworkManager::Request(std::string_view endPointUrl, Form form, Action success, Action fail) {
  StartRoutine(Send(FormPost(endPointUrl, std::move(form)), WithoutData(std::move(success)), std::move(fail)));
}

NetworkManager::Reader NetworkManager::WithoutData(Action success) {
  // The reply's data is ignored. An empty success callback gives an empty action, which Deliver
  // skips.
  return [success](const JsonReader&) { return success; };
}

HttpRequest NetworkManager::JsonPost(std::string_view endPointUrl, std::string json) {
  return Post(endPointUrl, "application/json", std::move(json));
}

HttpRequest NetworkManager::FormPost(std::string_view endPointUrl, Form form) {
  // These two assignments replace any fields of the same names that the caller put in the form.
  form["platform"] = ReqBase::GetStoreMarket();
  form["device_id"] = *DeviceId;
  std::vector<std::string> pairs;
  for (const auto& [name, value] : form) pairs.push_back(Http::Escape(name) + '=' + Http::Escape(value));
  return Post(endPointUrl, "application/x-www-form-urlencoded", Text::Join(pairs, "&"));
}

// The parameters are taken by value because the coroutine outlives the call that started it. With
// three retries there are at most four attempts, so if all time out the failure comes after about
// 4 * 30 + 3 * 2 = 126 seconds.
Routine NetworkManager::Send(HttpRequest request, Reader read, Action fail) {
  HttpResponse response = co_await Http::Send(request);
  for (int retry = 0; retry < defaultReties && IsWorthRetrying(response.error); ++retry) {
    co_await RealSeconds(defaultSecondDelay);
    response = co_await Http::Send(request);
  }
  Deliver(response, read, fail);
}

void NetworkManager::Deliver(const HttpResponse& response, const Reader& read, const Action& fail) {
  if (response.error != HttpError::None) return ReportFailure(fail, EnumName(response.error));
  if (!response.IsSuccess()) return ReportFailure(fail, fmt::format("status {}", response.status));

  // Failure is the default, so a refusal code needs only the warning. The data is read only after
  // the code has shown success.
  Action outcome = fail;
  try {
    const JsonReader reply = JsonReader::Parse(response.body, "reply");
    if (const int code = Read<Response<>>(reply).code; code == Response<>::kSuccess)
      outcome = read(reply);
    else
      Log::Warning("Network Server Error : {}", code);
  } catch (const FormatError& error) {
    return ReportFailure(fail, error.what());
  }
  // Runs outside the try block, so a FormatError thrown by the callback is not reported as an
  // unreadable reply.
  if (outcome) outcome();
}

}  // namespace Pebblegrid
