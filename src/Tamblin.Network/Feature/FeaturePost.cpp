/*
 * Builds a JSON POST, lets the caller's headers override the default one, sends it and reports the
 * reply with its text. Headers are checked while the request is being built, so a bad one ends the
 * task before the network is touched.
 */
#include "Tamblin.Network/Feature/FeaturePost.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Tamblin.Network/Feature/RequestResult.h"

namespace Tamblin::Network::Feature {

using namespace Platform;

namespace {

constexpr std::string_view kContentType = "Content-Type";

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

void SetHeader(HttpHeaders& headers, const std::string& name, const std::string& value) {
  // A CR or LF would end the header line early and turn the rest of the value into a line of its
  // own.
  if (HasLineBreak(name) || HasLineBreak(value))
    throw std::invalid_argument("a header name or value holds a line break");
  for (auto& [present, presentValue] : headers)
    if (SameName(present, name)) {
      // The loop must stop here, because erasing changes the map it walks. One match is enough:
      // later headers all pass through here, so no two names differ only in case.
      headers.erase(present);
      break;
    }
  headers[name] = value;
}

}  // namespace

Task<ResponsePost> FeaturePost::Post(std::string url, std::optional<std::string> json,
                                     std::optional<CustomHeader> customHeader) {
  HttpRequest request{.method = "POST", .url = std::move(url)};
  request.body = json && !json->empty() ? std::move(*json) : "{}";
  request.headers[std::string(kContentType)] = "application/json";
  if (customHeader)
    for (const auto& [name, value] : *customHeader)
      if (!name.empty() && !value.empty()) SetHeader(request.headers, name, value);

  const HttpResponse reply = co_await Http::Send(std::move(request));
  ResponsePost response;
  response.Success = ResultOf(reply) == RequestResult::Success;
  response.ResponseCode = reply.status;
  response.Text = reply.body;
  co_return response;
}

}  // namespace Tamblin::Network::Feature
