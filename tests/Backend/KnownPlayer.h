#pragma once

#include <fmt/format.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "Backend/Database.h"
#include "Backend/Server.h"
#include "Platform/storage/DataFolder.h"

namespace Backend {

/// A token of the authentication service for `uid`, made an account of the game server first, as if it had signed in
/// with that id: the services take only tokens of players that exist.
inline std::string AuthTokenFor(const Server& server, std::int64_t uid,
                                const std::filesystem::path& database = Platform::DataFolder::File("backend.db")) {
  Database(database).Run(
      "INSERT OR IGNORE INTO game_accounts (uid, login_key, push_id, created_at, last_access_at) "
      "VALUES (?, ?, '', 0, 0)",
      {uid, std::string_view(fmt::format("test:{}", uid))});
  return server.Auth().Sign(uid, std::time(nullptr));
}

}  // namespace Backend
