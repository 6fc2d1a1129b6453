/*
 * Builds the service's URLs and sends event JSON to them over HTTP. Post converts a record and
 * passes the text to RequestPost, which retries, while RequestPostImmediately sends once. Both
 * give up before sending when the URL is empty or the device is offline, and nothing is kept for
 * later.
 */
#include "Tamblin.Analytics/Feature/NetDispatcher.h"

#include "Platform/core/Routine.h"
#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/Settings.h"
#include "Tamblin.Auth/TmblAuth.h"

namespace Tamblin::Analytics::Feature {

using namespace Platform;

namespace {

/// The service answers in a few bytes; a longer reply, or one that takes longer, is a failed try.
constexpr size_t kMaxReplyBytes = 64 << 10;

std::string BaseUrl() {
  std::string base = Settings::GetString("analyticsUrl");
  if (base.empty()) base = Settings::GetString("serverUrl");
  // The paths begin with a slash, so a base ending in one would give "//index.php".
  if (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

HttpRequest PostOf(std::string url, std::string body) {
  HttpRequest request{.method = "POST", .url = std::move(url), .body = std::move(body)};
  request.headers["Content-Type"] = "application/json";
  // The service keeps an event under its user only when the post carries that user's token.
  if (const auto& auth = Auth::TmblAuth::AuthData()) request.headers["Authorization"] = auth->BearerJWT;
  request.timeoutSeconds = static_cast<float>(Settings::GetNumber("analyticsTimeoutSeconds"));
  request.maxReplyBytes = kMaxReplyBytes;
  return request;
}

/// Empty when no service is named.
std::string EndpointUrl(std::string_view path) {
  const std::string base = BaseUrl();
  return base.empty() ? base : base + std::string(path);
}

}  // namespace

std::string NetDispatcher::EventUrl() { return EndpointUrl("/index.php"); }
std::string NetDispatcher::SpecUrl() { return EndpointUrl("/spec.php"); }

void NetDispatcher::Post(const Data::ReqBase& record, const Util::ParamMap* customParams, Success success,
                         int maxTryCount) {
  RequestPost(EventUrl(), TmblEventJson::ConvertJson(record, customParams), std::move(success), maxTryCount);
}

// The texts are taken by value because the coroutine goes on after its caller has returned, and
// references could dangle by then.
Task<> NetDispatcher::RequestPost(std::string url, std::string paramsJson, Success success, int maxTryCount) {
  if (url.empty() || !Reachability::IsReachable()) co_return;
  // A count of 0 or less sends nothing.
  for (int tries = 0; tries < maxTryCount;) {
    ++tries;
    // The request is built again for each try, so a retry carries the user token held at that
    // moment; url and paramsJson are copied, since a later try may need them.
    const HttpResponse reply = co_await Http::Send(PostOf(url, paramsJson));
    if (reply.IsSuccess()) {
      if (success) success(reply.body);
      co_return;
    }
    co_await RealSeconds(1);
  }
}

Task<> NetDispatcher::RequestPostImmediately(std::string url, std::string paramsJson) {
  if (url.empty() || !Reachability::IsReachable()) co_return;
  // With a single try the texts are not needed again and can be moved.
  co_await Http::Send(PostOf(std::move(url), std::move(paramsJson)));
}

}  // namespace Tamblin::Analytics::Feature
