#include "Platform/device/Browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/device/Desktop.h"

namespace Platform {
namespace {

ProcessState<Browser::Opener> standIn;

bool IsAllowed(std::string_view address) {
  const std::string lower = Text::ToLower(address);
  return (lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("mailto:")) &&
         std::ranges::none_of(address, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool StartDesktopOpener(std::string address) {
  char program[] = "xdg-open";
  // The argument list needs writable characters, hence the array and the address taken by value.
  char* const arguments[] = {program, address.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) return false;
  // The opener may live as long as the browser that it starts.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace

// The warnings leave the address out: it may carry the player's id.
bool Browser::Open(std::string_view address) {
  if (!IsAllowed(address)) {
    Log::Warning("Refused to open something that is not a web or mail address");
    return false;
  }
  const std::string text(address);
  const bool isOpened = *standIn ? (*standIn)(text) : IsOnDesktop() && StartDesktopOpener(text);
  if (!isOpened) Log::Warning("No program could be started to open an address");
  return isOpened;
}

void Browser::SetStandIn(Opener opener) { *standIn = std::move(opener); }

}  // namespace Platform
