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
