#pragma once

// Private to the HTTP client: nothing else may see curl.
#include <curl/curl.h>

#include "Platform/net/Http.h"

namespace Platform {

/// One request on its way, and as much of its reply as has come.
class HttpTransfer {
public:
  /// Joins `multi`, which must outlive it. A request that may not be sent is over at once.
  HttpTransfer(const HttpRequest& request, CURLM* multi);
  HttpTransfer(const HttpTransfer&) = delete;
  ~HttpTransfer() { Leave(); }

  /// The transfer that a handle of curl's belongs to.
  static HttpTransfer& Of(CURL* easy);

  void Finish(CURLcode result);
  /// Does nothing to a transfer that is over.
  void Fail(HttpError error);

  bool IsOver() const { return !easy; }
  const HttpResponse& Response() const { return response; }

private:
  static size_t OnHeader(char* bytes, size_t, size_t count, void* transfer);
  static size_t OnBody(char* bytes, size_t, size_t count, void* transfer);

  bool SetAddress(const std::string& url);
  bool SetHeaders(const HttpHeaders& headers);
  bool SetMethod(const std::string& method, const std::string& body);
  /// Takes bytes off what the reply may still use. Returns false when there are not enough.
  bool Admit(size_t count);
  void Leave();

  CURLM* multi;
  CURL* easy = curl_easy_init();
  CURLU* address = curl_url();
  curl_slist* headerLines = nullptr;
  size_t allowedBytes;
  bool isTooLarge = false;
  HttpResponse response;
};

}  // namespace Platform
