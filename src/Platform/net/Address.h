#pragma once

#include <string_view>

namespace Platform::Address {

/// A host that names this machine by its loopback address: 127.0.0.0/8, "localhost" or "[::1]". Names that only
/// resolve there do not count, as what they resolve to may change under us.
bool IsLoopbackHost(std::string_view host);

/// Whether the text can stand as a method or as the name of a header.
bool IsToken(std::string_view text);

/// A line break in a header value would let whoever wrote it add headers, or a whole request, of their own.
bool IsOneLine(std::string_view text);

}  // namespace Platform::Address
