/*
 * Reads and writes the system clipboard on a real desktop and a string in memory elsewhere,
 * choosing anew at each call.
 */
#include "Platform/device/Clipboard.h"

#include <SDL.h>

#include <memory>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/device/Desktop.h"

namespace Platform {
namespace {

ProcessState<std::string> inMemory;

}  // namespace

std::string Clipboard::Get() {
  if (!IsOnDesktop()) return *inMemory;
  // SDL allocates this text, so it is freed with `SDL_free` once the returned string has copied
  // it.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Clipboard::Set(std::string text) {
  if (!IsOnDesktop())
    *inMemory = std::move(text);
  else if (SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warning("Could not copy to the clipboard: {}", SDL_GetError());
}

}  // namespace Platform
