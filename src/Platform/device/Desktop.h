#pragma once

namespace Platform {

/// Whether the program shows a window on a real desktop. One that does not, such as a test, leaves the user's
/// clipboard and browser alone.
bool IsOnDesktop();

}  // namespace Platform
