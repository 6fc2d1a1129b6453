#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Ferrow/common/device/MMPAdapter.h"
#include "Ferrow/common/device/MMPConnectManager.h"
#include "Platform/storage/Settings.h"

namespace {

/// A part of the secret, which is a 32-bit number. Its value is never logged.
std::uint32_t SecretPart(std::string_view key) {
  const double value = Settings::GetNumber(key);
  if (value < 0 || value > UINT32_MAX || value != static_cast<double>(static_cast<std::uint32_t>(value)))
    throw FormatError(fmt::format("settings: {} is not a 32-bit number", key));
  return static_cast<std::uint32_t>(value);
}

}  // namespace

MMPAdapter::MMPAdapter() { eventKeys = {Settings::GetString("attributionLoginToken")}; }

void MMPAdapter::Init() {
  AttributionConfig config{.appToken = Settings::GetString("attributionAppToken"),
                           .environment = AttributionEnvironment::Production,
                           .allowSuppressLogLevel = false,
                           .logLevel = AttributionLogLevel::Info};
  config.appSecret =
      AttributionSecret{.secretId = static_cast<std::int64_t>(Settings::GetNumber("attributionSecretId")),
                        .info = {SecretPart("attributionSecret1"), SecretPart("attributionSecret2"),
                                 SecretPart("attributionSecret3"), SecretPart("attributionSecret4")}};
  config.sendInBackground = false;
  config.eventBufferingEnabled = false;
  config.launchDeferredDeepLink = true;

  AttributionService& service = Attribution::Service();
  service.AddSessionCallbackParameter("user_id", DeviceIdHolderWrapper::DeviceId());
  service.Start(std::move(config));
  for (const std::string& token : eventKeys)
    preparedEvents.push_back(std::make_shared<const AttributionEvent>(AttributionEvent{token}));
}

void MMPAdapter::SendEvent(EventName eventName) {
  const auto index = static_cast<size_t>(eventName);
  if (index < preparedEvents.size()) Attribution::Service().TrackEvent(preparedEvents[index]);
}

void MMPConnectManager::Init() {
  MMPConnect = std::make_unique<MMPAdapter>();
  MMPConnect->Init();
}

void MMPConnectManager::SendEvent(MMPBase::EventName eventName) {
  if (MMPConnect) MMPConnect->SendEvent(eventName);
}
