/*
 * Builds the services' common JSON reply and reads the system clock.
 */
#include "Backend/Routes.h"

#include <fmt/format.h>

#include <chrono>

#include "Platform/core/Record.h"

namespace Backend {

Reply Envelope(int status, int code, std::string_view message, std::string_view dataJson) {
  // `dataJson` goes in as it is, so it must already be valid JSON.
  return {.status = status,
          .body = fmt::format(R"({{"code":{},"msg":{},"data":{}}})", code, Platform::ToJson(message), dataJson)};
}

std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace Backend
