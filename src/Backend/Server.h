#pragma once

#include <mutex>
#include <optional>

#include "Backend/Database.h"
#include "Backend/Routes.h"
#include "Backend/analytics/AnalyticsService.h"
#include "Backend/auth/AuthService.h"
#include "Backend/game/GameService.h"
#include "Backend/guild/ChatService.h"
#include "Backend/guild/GuildMates.h"
#include "Backend/guild/GuildService.h"
#include "Backend/guild/GuildStore.h"
#include "Backend/signin/SignInService.h"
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
    ToolService::Settings tool = ToolService::Settings::FromSettings();
    AuthService::Settings auth = AuthService::Settings::FromSettings();
    AnalyticsService::Settings analytics;
    GameService::Settings game = GameService::Settings::FromSettings();
    /// The guild chat's pages and the wait between a member's life requests.
    ChatService::Settings chat;
    GuildMates::Script mates;
    /// A guild that is gone answers the info fetch with a refusal rather than as the empty guild.
    bool isGoneGuildRefused = false;
    /// Milliseconds since the epoch, for the guilds and their chat.
    std::function<std::int64_t()> now = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
    SignInService::Settings signIn;
  };

  /// Throws when the database cannot be opened or the port is taken.
  explicit Server(const Options& options);

  /// Ends in a slash.
  const std::string& Url() const { return http->Url(); }
  /// For checking its tokens, between requests.
  const AuthService& Auth() const { return auth; }

  /// Runs on the server's thread and waits for it to end. For tests, which look into the guilds and the chat.
  void OnServerThread(std::function<void(GuildStore& store, ChatService& chat)> work);

private:
  Reply Dispatch(const Request& request) const;
  void Tick();
  /// A team's score: the levels that its members have cleared, each counted up to the game's last level.
  int TeamScore(std::int64_t guild);

  Database database;
  SignInService signIn;
  ToolService tool;
  AuthService auth;
  AnalyticsService analytics;
  GameService game;
  GuildStore guildStore;
  ChatService chat;
  GuildService guilds;
  GuildMates mates;
  Routes routes;
  /// Work for the server's thread, run at its next tick.
  std::mutex postedMutex;
  std::vector<std::function<void()>> posted;
  /// Last, so that its thread has ended before the services go.
  std::optional<HttpServer> http;
};

}  // namespace Backend
