/*
 * Carries one request through a curl easy handle and gathers its reply. The constructor checks the
 * address, headers and method before the handle joins the multi handle, and a refusal ends the
 * transfer there. While curl runs, header lines and body pieces arrive through two callbacks that
 * draw on one byte budget. Finish or Fail then settles the response and releases curl's objects;
 * from then on the null `easy` marks the transfer as over.
 */
#include "Platform/net/HttpTransfer.h"

#include "Platform/core/Text.h"
#include "Platform/net/Address.h"

namespace Platform {
namespace {

using Address::IsOneLine;
using Address::IsToken;

constexpr float kLongestTimeoutSeconds = 3600;

// curl allocates the text, so it is copied and given back. A part that the address lacks comes out
// empty.
std::string PartOf(CURLU* address, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(address, part, &text, 0) != CURLUE_OK) return {};
  std::string copy = Text::ToLower(text);
  curl_free(text);
  return copy;
}

}  // namespace

HttpTransfer::HttpTransfer(const HttpRequest& request, CURLM* multi)
    : multi(multi), allowedBytes(request.maxReplyBytes) {
  if (!easy || !address) throw std::bad_alloc();
  if (!SetAddress(request.url) || !SetHeaders(request.headers) || !SetMethod(request.method, request.body)) {
    Fail(HttpError::BadRequest);
    return;
  }
  // To curl 0 means no limit, so the shortest is 1 ms.
  const float seconds = std::min(kLongestTimeoutSeconds, request.timeoutSeconds);
  // A request for 7200 seconds is cut to 3,600,000 ms, and a negative one is raised to 1 ms.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.f, seconds * 1000)));
  // curl may otherwise time name look-ups with signals, which do not suit a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Giving up must not hold the frame until a slow name look-up has ended.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  // curl now holds this object's address, here and in the two callbacks' data, so the transfer
  // must stay where it was built.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  // Joining comes last, when every option is set.
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) Fail(HttpError::ConnectionFailed);
}

HttpTransfer& HttpTransfer::Of(CURL* easy) {
  char* transfer = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
  return *reinterpret_cast<HttpTransfer*>(transfer);
}

void HttpTransfer::Finish(CURLcode result) {
  // This must be asked first: a callback that refuses bytes makes curl stop with a write error,
  // which would otherwise count as ConnectionFailed.
  if (isTooLarge) return Fail(HttpError::ReplyTooLarge);
  if (result == CURLE_OPERATION_TIMEDOUT) return Fail(HttpError::TimedOut);
  if (result != CURLE_OK) return Fail(HttpError::ConnectionFailed);
  long status = 0;
  // Read before Leave, which frees the handle.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  Leave();
}

void HttpTransfer::Fail(HttpError error) {
  if (IsOver()) return;
  Leave();
  // Replacing the whole response also drops the headers and body that had already come.
  response = {.error = error};
}

size_t HttpTransfer::OnHeader(char* bytes, size_t, size_t count, void* transfer) {
  HttpTransfer& self = *static_cast<HttpTransfer*>(transfer);
  // Any return other than `count` makes curl abort the transfer.
  if (!self.Admit(count)) return 0;
  const std::string_view line(bytes, count);
  const size_t colon = line.find(':');
  // A status line opens a new set of headers, as when an interim 100 reply comes before the final
  // one, so those gathered so far are dropped. Other lines split at their first colon, which
  // leaves later colons in the value; a repeated name keeps its last value.
  if (line.starts_with("HTTP/"))
    self.response.headers.clear();
  else if (colon != line.npos)
    self.response.headers[Text::ToLower(line.substr(0, colon))] = Text::Trim(line.substr(colon + 1));
  return count;
}

size_t HttpTransfer::OnBody(char* bytes, size_t, size_t count, void* transfer) {
  HttpTransfer& self = *static_cast<HttpTransfer*>(transfer);
  if (!self.Admit(count)) return 0;
  self.response.body.append(bytes, count);
  return count;
}

bool HttpTransfer::SetAddress(const std::string& url) {
  // curl connects by the very parse that is checked here, so no odd spelling can mean one host to us and another to it.
  if (!IsOneLine(url) || curl_url_set(address, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  curl_easy_setopt(easy, CURLOPT_CURLU, address);
  const bool isLoopback = Address::IsLoopbackHost(PartOf(address, CURLUPART_HOST));
  if (isLoopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");
  const std::string scheme = PartOf(address, CURLUPART_SCHEME);
  return scheme == "https" || (scheme == "http" && isLoopback);
}

bool HttpTransfer::SetHeaders(const HttpHeaders& headers) {
  // Otherwise curl asks leave to send a large body, and waits a second for servers that never answer that.
  headerLines = curl_slist_append(headerLines, "Expect:");
  for (const auto& [name, value] : headers) {
    if (!IsToken(name) || !IsOneLine(value)) return false;
    // "Name;" is how curl spells a header with an empty value.
    headerLines = curl_slist_append(headerLines, (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  // curl keeps the pointer and does not copy the list, so it has to live as long as the handle.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines);
  return true;
}

bool HttpTransfer::SetMethod(const std::string& method, const std::string& body) {
  // This changes only the word that is sent. HEAD also needs NOBODY, or curl would wait for a body
  // that never comes.
  curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (method != "GET" || !body.empty()) {
    // The size has to be set before the copy, because curl copies that many bytes at once; a body
    // with nulls in it stays whole. An empty body takes this path too unless the method is GET or
    // HEAD.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.data());
  }
  return IsToken(method);
}

// Headers and body share the budget. With 10 bytes left, a piece of 4 leaves 6, and a piece of 7
// is then refused.
bool HttpTransfer::Admit(size_t count) {
  isTooLarge = count > allowedBytes;
  if (!isTooLarge) allowedBytes -= count;
  return !isTooLarge;
}

// The easy handle leaves the multi handle before it is freed, and the address and header list it
// points to go after it. Each pointer is nulled, so a second call, as from the destructor, finds
// nothing left to free.
void HttpTransfer::Leave() {
  if (easy) curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(std::exchange(easy, nullptr));
  curl_url_cleanup(std::exchange(address, nullptr));
  curl_slist_free_all(std::exchange(headerLines, nullptr));
}

}  // namespace Platform
