/*
 * Collects form fields by name and turns them into a request body and a POST that carries it.
 */
#include "Ferrow/common/utils/WebForm.h"

void WebForm::AddField(std::string_view name, std::string_view value) { fields[std::string(name)] = value; }

std::string WebForm::Encode() const {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    // Escaping each side separately leaves the joining "=" and "&" as the only separators.
    body += Platform::Http::Escape(name) + '=' + Platform::Http::Escape(value);
  }
  return body;
}

Platform::HttpRequest WebForm::ToPost(std::string url) const {
  Platform::HttpRequest request{.method = "POST", .url = std::move(url), .body = Encode()};
  request.headers["Content-Type"] = "application/x-www-form-urlencoded";
  return request;
}
