#pragma once

#include <string>
#include <string_view>

namespace Platform::Address {

/// A host that names this machine by its loopback address: 127.0.0.0/8, "localhost" or "[::1]". Names that only
/// resolve there do not count, as what they resolve to may change under us.
bool IsLoopbackHost(std::string_view host);

/// The server an address reaches, as "scheme://host:port" in lower case, with a websocket scheme given as its web
/// twin ("ws" as "http", "wss" as "https") and the scheme's port when none is written; "" for a text that names no
/// server. Two addresses with the same origin reach the same server over the same kind of connection.
std::string Origin(std::string_view url);

/// Whether the text can stand as a method or as the name of a header.
bool IsToken(std::string_view text);

/// A line break in a header value would let whoever wrote it add headers, or a whole request, of their own.
bool IsOneLine(std::string_view text);

}  // namespace Platform::Address
