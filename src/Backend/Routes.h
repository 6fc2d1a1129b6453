#pragma once

#include <cstdint>
#include <string_view>

#include "Backend/HttpServer.h"

namespace Backend {

/// What answers each method and path, by a key such as "POST /tool/loadData". Every service adds its own.
using Routes = std::map<std::string, HttpServer::Handler>;

/// The {"code", "msg", "data"} envelope that the services answer in, with `dataJson` as its data, under that HTTP
/// status.
Reply Envelope(int status, int code, std::string_view message, std::string_view dataJson = "null");

/// Unix seconds of the system clock.
std::int64_t SystemNow();

}  // namespace Backend
