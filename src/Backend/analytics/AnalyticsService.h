#pragma once

#include "Backend/Database.h"
#include "Backend/Routes.h"
#include "Backend/auth/AuthService.h"

namespace Backend {

/// Receives the game's analytics events and keeps each one as a row of `analytics_events`, and tells the game how to
/// batch them. Of an event it understands only its name and user id; the app token it carries is never kept. An event
/// is kept under its user id only when the post carries that user's token of the authentication service, in the
/// "Authorization" header; anyone else's events are kept without a user.
class AnalyticsService {
public:
  /// What "spec.php" answers.
  struct Settings {
    /// Seconds between batch posts.
    double delay = 1;
    /// The batch size that posts at once.
    int buffer = 10;
    /// Tries per batch post.
    int tries = 2;
    /// 0 all events off, 1 all on, 2 only the end-of-operation ones.
    int enabled = 1;
  };

  /// More events than this in one post are refused.
  static constexpr size_t kMaxEventsPerPost = 1000;

  AnalyticsService(Database& database, const Settings& settings, const AuthService& auth);
  void AddRoutes(Routes& routes);

private:
  Reply Receive(const Request& request);
  Reply Answer(const Request& request) const;

  Database& database;
  Settings settings;
  const AuthService& auth;
};

}  // namespace Backend
