/*
 * Gathers facts about the machine from the kernel, the firmware's product name and SDL, once, and
 * keeps them for later calls. The id alone is lasting: it is read from the data folder, or made
 * and written there.
 */
#include "Platform/device/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>
#include <memory>
#include <random>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"

namespace Platform {
namespace {

constexpr size_t kIdDigits = 32;

ProcessState<std::optional<DeviceInfo>> current;

// Each draw adds eight digits, so four draws make 32. The zero padding matters: a shorter piece
// would upset the length that `KeptId` checks.
std::string NewId() {
  std::random_device entropy;
  std::string id;
  while (id.size() < kIdDigits) id += fmt::format("{:08x}", entropy());
  return id;
}

/// In a file of its own, so that the player's account is still found after the preferences are lost.
std::string KeptId() {
  // Made before anything can fail, so that there is an id to return even if the folder cannot be
  // read or written.
  const std::string fresh = NewId();
  try {
    const std::filesystem::path path = DataFolder::File("device-id");
    if (const std::optional<std::string> text = Files::Read(path)) {
      const std::string_view id = Text::Trim(*text);
      // White space around the id is forgiven, but it must be exactly 32 lower case digits.
      // Anything else is moved aside and then replaced by the fresh id.
      if (id.size() == kIdDigits && id.find_first_not_of("0123456789abcdef") == id.npos) return std::string(id);
      Log::Warning("{}: not a device id; set aside as {}", path.string(), Files::SetAside(path).filename().string());
    }
    Files::Replace(path, fresh);
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Warning("The device id will last for this run only: {}", error.what());
  }
  return fresh;
}

std::string ProductName() {
  std::string name;
  // If the file cannot be opened, `name` stays empty and the answer is "PC".
  std::getline(std::ifstream("/sys/class/dmi/id/product_name"), name);
  return Text::IsBlank(name) ? "PC" : std::string(Text::Trim(name));
}

DeviceInfo Gather() {
  utsname system{};
  uname(&system);
  // Cut below at the first character that is neither digit nor dot: "6.1.0-18-amd64" gives
  // "6.1.0".
  const std::string_view release = system.release;
  // SDL returns a list in order of preference, freed as one block. Only its first entry is used,
  // and a null language there means that the list is empty.
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locale(SDL_GetPreferredLocales(), SDL_free);
  return {.id = KeptId(),
          .model = ProductName(),
          .systemName = system.sysname,
          .systemVersion = std::string(release.substr(0, release.find_first_not_of("0123456789."))),
          .language = locale && locale->language ? locale->language : "en",
          .country = locale && locale->country ? locale->country : "US",
          .appVersion = FERROW_VERSION,
          .memoryMegabytes = SDL_GetSystemRAM(),
          .processorCount = SDL_GetCPUCount()};
}

}  // namespace

DeviceInfo& DeviceInfo::Current() {
  // The outer `*` reaches the process-long state, the inner optional tells whether it has been
  // filled.
  if (!*current) *current = Gather();
  return **current;
}

}  // namespace Platform
