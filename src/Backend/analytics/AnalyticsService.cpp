/*
 * Takes posted analytics events into one database table and answers a second route with the
 * batching settings. A post is parsed and checked as a whole, then its token is verified once, and
 * only then does a transaction write the events under one shared post number. A malformed post is
 * thus refused with 400 before any row is written. The constructor makes the table the inserts
 * rely on. The route handlers capture `this`, so the service must outlive the routes.
 */
#include "Backend/analytics/AnalyticsService.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Platform/core/Json.h"

namespace Backend {

using namespace Platform;

namespace {

Reply Refused(std::string_view fault) { return Envelope(400, 400, fault); }

/// The event as it is kept: every member but the token, and its user only when the post proved it.
std::string Kept(const JsonReader& event, bool isAttributed) {
  Json kept = event.Tree();
  kept.erase("token");
  if (!isAttributed) kept.erase("custom_user_id");
  return kept.dump();
}

}  // namespace

AnalyticsService::AnalyticsService(Database& database, const Settings& settings, const AuthService& auth)
    : database(database), settings(settings), auth(auth) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS analytics_events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')), event_name TEXT NOT NULL, "
      "custom_user_id INTEGER, post INTEGER NOT NULL, event TEXT NOT NULL)");
}

void AnalyticsService::AddRoutes(Routes& routes) {
  routes["POST /index.php"] = [this](const Request& request) { return Receive(request); };
  routes["POST /spec.php"] = [this](const Request& request) { return Answer(request); };
}

Reply AnalyticsService::Receive(const Request& request) {
  std::vector<JsonReader> events;
  try {
    const JsonReader body = JsonReader::Parse(request.body, "request");
    events = body.IsArray() ? body.Elements() : std::vector{body};
    // The limit refuses the whole post rather than cutting it short: 1000 events pass, 1001 keep
    // none.
    if (events.size() > kMaxEventsPerPost) return Refused("too many events in one post");
    // These checks read the same members as the insert loop further down, so a wrong type ends
    // here as a 400 instead of in the middle of the transaction.
    for (const JsonReader& event : events) {
      if (!event.IsObject()) event.Fail("not an event");
      event["event_name"].Text();
      if (const std::optional<JsonReader> user = event.Find("custom_user_id")) user->Integer();
    }
  } catch (const FormatError& error) {
    return Refused(error.what());
  }

  // Stays empty without the header or when the token fails. An empty optional equals no user id,
  // so the events are then kept without a user, not refused.
  std::optional<std::int64_t> poster;
  if (const auto token = request.headers.find("authorization"); token != request.headers.end())
    poster = auth.Verify(token->second, auth.Now());

  // All or none of a batch, so that a retried batch is not kept twice in part.
  database.Run("BEGIN");
  try {
    // One above the highest post kept: 1 for an empty table, 8 after post 7. It is read once,
    // before the inserts, so that the events of a batch share it.
    const std::int64_t post =
        std::stoll(database.Run("SELECT COALESCE(MAX(post), 0) + 1 FROM analytics_events").at(0).at(0));
    for (const JsonReader& event : events) {
      const std::optional<JsonReader> user = event.Find("custom_user_id");
      const bool isAttributed = user && poster == user->Integer();
      const std::string kept = Kept(event, isAttributed);
      if (isAttributed)
        database.Run("INSERT INTO analytics_events (event_name, custom_user_id, post, event) VALUES (?, ?, ?, ?)",
                     {event["event_name"].Text(), user->Integer(), post, kept});
      else
        database.Run("INSERT INTO analytics_events (event_name, post, event) VALUES (?, ?, ?)",
                     {event["event_name"].Text(), post, kept});
    }
    database.Run("COMMIT");
  } catch (...) {
    database.Run("ROLLBACK");
    throw;
  }
  return {.body = fmt::format(R"({{"received":{}}})", events.size())};
}

Reply AnalyticsService::Answer(const Request& request) const {
  try {
    JsonReader::Parse(request.body, "request")["token"].Text();
  } catch (const FormatError& error) {
    return Refused(error.what());
  }
  Json answer;
  answer["delay"] = settings.delay;
  answer["buffer"] = settings.buffer;
  answer["try"] = settings.tries;
  answer["enabled"] = settings.enabled;
  return {.body = answer.dump()};
}

}  // namespace Backend
