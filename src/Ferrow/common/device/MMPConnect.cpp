/*
 * Connects the game to the attribution service. The manager creates the adapter, whose `Init`
 * reads the account from the settings, starts the service and prepares one event for each token;
 * `SendEvent` then picks an event by its enum value.
 */
#include <limits>

#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Ferrow/common/device/MMPAdapter.h"
#include "Ferrow/common/device/MMPConnectManager.h"
#include "Platform/core/Json.h"
#include "Platform/storage/Settings.h"

namespace {

/// A whole number of the account's secret. Its value is never logged.
template <class T>
T SecretSetting(std::string_view key) {
  const double value = Settings::GetNumber(key);
  // Both bounds are exact doubles; anything in between converts without loss once it is whole.
  constexpr auto kLowest = static_cast<double>(std::numeric_limits<T>::min());
  // Halving first keeps the limit exact: for 32 bits unsigned, 2147483647 + 1 doubled is
  // 4294967296, the first value too large.
  constexpr double kBeyond = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
  // The range test comes first because casting a double outside the range is undefined; its
  // negated form also rejects NaN. 1.5 fails the second test, as it casts to 1.
  if (!(value >= kLowest && value < kBeyond) || value != static_cast<double>(static_cast<T>(value)))
    throw FormatError(fmt::format("settings: {} is not a whole number of the secret's size", key));
  return static_cast<T>(value);
}

}  // namespace

MMPAdapter::MMPAdapter() { eventKeys = {Settings::GetString("attributionLoginToken")}; }

void MMPAdapter::Init() {
  AttributionConfig config{.appToken = Settings::GetString("attributionAppToken"),
                           .environment = AttributionEnvironment::Production,
                           .allowSuppressLogLevel = false,
                           .logLevel = AttributionLogLevel::Info};
  // A faulty secret throws here, before the service is touched.
  config.appSecret = AttributionSecret{
      .secretId = SecretSetting<std::int64_t>("attributionSecretId"),
      .info = {SecretSetting<std::uint32_t>("attributionSecret1"), SecretSetting<std::uint32_t>("attributionSecret2"),
               SecretSetting<std::uint32_t>("attributionSecret3"), SecretSetting<std::uint32_t>("attributionSecret4")}};
  config.sendInBackground = false;
  config.eventBufferingEnabled = false;
  config.launchDeferredDeepLink = true;

  AttributionService& service = Attribution::Service();
  service.AddSessionCallbackParameter("user_id", DeviceIdHolderWrapper::DeviceId());
  service.Start(std::move(config));
  // Events keep the order of `eventKeys`, so `login`, 0, finds the first token.
  for (const std::string& token : eventKeys)
    preparedEvents.push_back(std::make_shared<const AttributionEvent>(AttributionEvent{token}));
}

void MMPAdapter::SendEvent(EventName eventName) {
  const auto index = static_cast<size_t>(eventName);
  if (index < preparedEvents.size()) Attribution::Service().TrackEvent(preparedEvents[index]);
}

void MMPConnectManager::Init() {
  // If `Init` throws, the adapter stays without prepared events and ignores `SendEvent`.
  MMPConnect = std::make_unique<MMPAdapter>();
  MMPConnect->Init();
}

void MMPConnectManager::SendEvent(MMPBase::EventName eventName) {
  if (MMPConnect) MMPConnect->SendEvent(eventName);
}
