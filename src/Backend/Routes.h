#pragma once

#include "Backend/HttpServer.h"

namespace Backend {

/// What answers each method and path, by a key such as "POST /tool/loadData". Every service adds its own.
using Routes = std::map<std::string, HttpServer::Handler>;

}  // namespace Backend
