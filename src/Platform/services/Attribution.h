#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Object.h"
#include "Platform/core/OrderedMap.h"

namespace Platform {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

/// Signs the reports, so that nobody else can send them in the game's name. Never log it.
struct AttributionSecret {
  std::int64_t secretId = 0;
  std::array<std::uint32_t, 4> info{};
};

/// How the attribution service is started. The token and the secret belong to the game's account: never log them.
struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  /// Whether `Suppress` may silence the service's log.
  bool allowSuppressLogLevel = false;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  std::optional<AttributionSecret> appSecret;
  bool sendInBackground = true;
  bool eventBufferingEnabled = true;
  bool launchDeferredDeepLink = true;
};

/// One kind of report, by the token that the account gave it.
struct AttributionEvent {
  std::string eventToken;
};

/// The mobile measurement service: it reports the app's installs, sessions and chosen events to the game's account.
class AttributionService : public Object {
public:
  /// Attached to every report of a start or use of the app.
  virtual void AddSessionCallbackParameter(std::string key, std::string value) = 0;
  virtual void Start(AttributionConfig config) = 0;
  virtual void TrackEvent(std::shared_ptr<const AttributionEvent> event) = 0;
};

/// Stands in for the service: it notes what it is told and sends nothing anywhere.
class SimulatedAttribution : public AttributionService {
public:
  void AddSessionCallbackParameter(std::string key, std::string value) override {
    sessionParameters[std::move(key)] = std::move(value);
  }
  void Start(AttributionConfig config) override { started = std::move(config); }
  void TrackEvent(std::shared_ptr<const AttributionEvent> event) override { tracked.push_back(std::move(event)); }

  std::optional<AttributionConfig> started;
  OrderedMap<std::string, std::string> sessionParameters;
  std::vector<std::shared_ptr<const AttributionEvent>> tracked;
};

namespace Attribution {

/// The installed service, or a stand-in.
AttributionService& Service();
void Install(std::unique_ptr<AttributionService> service);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedAttribution& Simulate();

}  // namespace Attribution
}  // namespace Platform
