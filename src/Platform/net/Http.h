#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/core/Describe.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Task.h"

namespace Platform {

using HttpHeaders = OrderedMap<std::string, std::string>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::string body;
  /// For the whole exchange, by the machine's clock.
  float timeoutSeconds = 30;
  size_t maxReplyBytes = 16 << 20;
};

/// Why no reply came.
DESCRIBED_ENUM(HttpError, None,
               /// Never sent: the address, method or a header is not allowed.
               BadRequest, Offline, ConnectionFailed, TimedOut, ReplyTooLarge)

struct HttpResponse {
  bool IsSuccess() const { return error == HttpError::None && status >= 200 && status < 300; }

  HttpError error = HttpError::None;
  /// 0, with no headers and no body, when there is an error.
  int status = 0;
  /// Their names are in lower case.
  HttpHeaders headers;
  std::string body;
};

/// Requests that never block a frame. TLS is verified, plain http is for loopback only, and redirects are not followed.
namespace Http {

using Callback = std::function<void(const HttpResponse&)>;

/// `callback` runs once, in a later Results phase and never inside this call, unless `owner` is gone by then. The
/// request is carried through even so.
void Send(HttpRequest request, Lifetime owner, Callback callback);
Task<HttpResponse> Send(HttpRequest request);

/// Percent-encodes a text for use inside an address.
std::string Escape(std::string_view text);

/// The requests that still wait for the network.
int InFlightCount();
/// Blocks until there are none, so that the next frame delivers every reply. For tests.
void WaitUntilIdle();

}  // namespace Http
}  // namespace Platform
