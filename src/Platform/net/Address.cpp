/*
 * Judges addresses and header text from their characters alone, with no name look-up, so the same
 * text gets the same answer on every machine.
 */
#include "Platform/net/Address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

#include "Platform/core/Text.h"

namespace Platform::Address {

bool IsLoopbackHost(std::string_view host) {
  const std::string lower = Text::ToLower(host);
  in_addr number{};
  if (inet_pton(AF_INET, lower.c_str(), &number) == 1) return ntohl(number.s_addr) >> 24 == IN_LOOPBACKNET;
  return lower == "localhost" || lower == "[::1]" || lower == "::1";
}

std::string Origin(std::string_view url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == url.npos || schemeEnd == 0) return {};
  std::string scheme = Text::ToLower(url.substr(0, schemeEnd));
  if (scheme == "ws") scheme = "http";
  if (scheme == "wss") scheme = "https";
  if (scheme != "http" && scheme != "https") return {};
  std::string_view authority = url.substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Whoever is named before an "@" is a user, not the server.
  if (authority.find('@') != authority.npos) return {};
  std::string_view host = authority;
  std::string_view port;
  const size_t colon = authority.rfind(':');
  // A "]" after the last colon means that the colon is part of an IPv6 host. So "[::1]" stays
  // whole, while "[::1]:8080" splits into "[::1]" and "8080".
  if (colon != authority.npos && authority.find(']', colon) == authority.npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return {};
  if (port.empty()) port = scheme == "https" ? "443" : "80";
  if (!std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; })) return {};
  return scheme + "://" + Text::ToLower(host) + ":" + std::string(port);
}

bool IsToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](unsigned char c) {
    return c > ' ' && c < 0x7F &&
           std::string_view("\"(),/:;<=>?@[\\]{}").find(static_cast<char>(c)) == std::string_view::npos;
  });
}

bool IsOneLine(std::string_view text) {
  return std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace Platform::Address
