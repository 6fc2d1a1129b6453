/*
 * Judges by SDL's current video driver, which is null until video has been started.
 */
#include "Platform/device/Desktop.h"

#include <SDL_video.h>

#include <string_view>

namespace Platform {

bool IsOnDesktop() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && driver != std::string_view("offscreen") && driver != std::string_view("dummy");
}

}  // namespace Platform
