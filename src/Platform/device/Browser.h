#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

/// Hands an address to the player's browser or mail program.
namespace Browser {

/// Returns whether the address was taken.
using Opener = std::function<bool(const std::string& address)>;

/// Only "https://", "http://" and "mailto:" addresses without spaces or control characters are opened. Returns false,
/// with a warning, for any other, or when no program could be started.
bool Open(std::string_view address);

/// Until shutdown, `Open` calls this instead of starting a program. With no window, none is ever started.
void SetStandIn(Opener opener);

}  // namespace Browser
}  // namespace Platform
