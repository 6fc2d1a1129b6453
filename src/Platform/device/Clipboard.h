#pragma once

#include <string>

namespace Platform {

/// The system's clipboard while there is a window; otherwise a text kept in memory.
namespace Clipboard {

std::string Get();
void Set(std::string text);

}  // namespace Clipboard
}  // namespace Platform
