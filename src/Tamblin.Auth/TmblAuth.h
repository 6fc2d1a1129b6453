#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Tamblin.Auth/AuthData.h"
#include "Tamblin.Auth/EnumServer.h"

namespace Tamblin::Auth {

using AuthEventHandler = std::function<void(const AuthData&)>;
using AuthClearEventHandler = std::function<void()>;
using UserIdEventHandler = std::function<void(std::int64_t)>;

/// An event that also calls a new listener at once while there is a current result, after adding it, so the listener
/// may remove itself from inside that call.
class AuthEvent : public Event<const AuthData&> {
public:
  Subscription Subscribe(AuthEventHandler handler);
  template <class Owner, class Class, class Method>
  Subscription Subscribe(Owner* owner, Method Class::* method) {
    const Subscription added = Event::Subscribe(owner, method);
    if (const std::optional<AuthData>& current = Current()) ((*owner).*method)(*current);
    return added;
  }

private:
  static const std::optional<AuthData>& Current();
};

/// The player's user id and the access token that the authentication service gives for it. Setting a user id starts
/// an exchange of the app token and that id for a signed token and the server's options, once the game server's login
/// token for that id is known, which proves the id to the service; it retries on its own and never makes a frame wait.
/// Nothing is stored on the device. Main thread only.
class TmblAuth {
public:
  /// Absent when the app carries no authentication settings.
  static std::optional<std::string> Token();
  static std::int64_t UID();
  static EnumServer Server();
  static const std::optional<Tamblin::Auth::AuthData>& AuthData();

  /// Only chooses the address of later exchanges.
  static void SetServer(EnumServer server);
  /// A new id raises `OnUID`, drops the previous user's token and, for a player whose login token is known, starts an
  /// exchange; 0 logs out. A reply to an exchange of an earlier id is never applied.
  static void SetUID(std::int64_t uid);
  /// Keeps the game server's login token of user `uid`, which goes with every exchange for that id (as the header
  /// "Authorization"). When it is the current user's and no token has been given yet, the exchange starts now.
  static void SetLoginToken(std::int64_t uid, std::string loginToken);
  /// Drops the token, raising `OnAuthClear`, when there is one.
  static void ClearAuth();
  /// Whether exchanges are made at all: the app carries the settings, they are on, and they name a service.
  static bool HasService();

  /// Reads a reply of the service. An unreadable one leaves no token, and raises `OnAuthClear` if there was one.
  static bool SetAuthJson(const std::optional<std::string>& json);

  static inline ProcessState<AuthEvent> OnAuth;
  static inline ProcessState<Event<>> OnAuthClear;
  static inline ProcessState<Event<std::int64_t>> OnUID;

  static constexpr int kMaxTries = 10;
  static constexpr float kRetrySeconds = 5;

private:
  /// Starts the exchange for the current user, in place of any under way, when there is one to start.
  static void StartExchange();
  static Routine Exchange(std::int64_t uid, std::uint64_t exchange);
};

}  // namespace Tamblin::Auth
