#pragma once

#include <optional>

#include "Backend/Database.h"
#include "Backend/Routes.h"
#include "Backend/analytics/AnalyticsService.h"
#include "Backend/auth/AuthService.h"
#include "Backend/game/GameService.h"
#include "Backend/tool/ToolService.h"
#include "Platform/storage/Content.h"

namespace Backend {

/// The local stand-in for every remote service. It is answering once it has been made, and until it is destroyed.
class Server {
public:
  struct Options {
    /// Must exist; `backend.db` is kept in it.
    std::filesystem::path dataFolder;
    std::filesystem::path shippedLevels = Platform::Content::Folder() / "levels";
    /// Holds the design tables in "tables/" and the game server's live decisions in "backend/".
    std::filesystem::path content = Platform::Content::Folder();
    /// 0 takes any that is free.
    std::uint16_t port = 0;
    AuthService::Settings auth = AuthService::Settings::FromSettings();
    AnalyticsService::Settings analytics;
    GameService::Settings game = GameService::Settings::FromSettings();
  };

  /// Throws when the database cannot be opened or the port is taken.
  explicit Server(const Options& options);

  /// Ends in a slash.
  const std::string& Url() const { return http->Url(); }

private:
  Reply Dispatch(const Request& request) const;

  Database database;
  ToolService tool;
  AuthService auth;
  AnalyticsService analytics;
  GameService game;
  Routes routes;
  /// Last, so that its thread has ended before the services go.
  std::optional<HttpServer> http;
};

}  // namespace Backend
