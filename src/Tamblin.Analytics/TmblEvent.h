#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/core/Describe.h"
#include "Tamblin.Analytics/Util/ParamMap.h"

namespace Tamblin::Analytics {

/// Which value of the switch lets an event through: end-of-operation events pass at 1 and 2, the others only at 1.
DESCRIBED_ENUM(EnumEventState, EndOperation, Operation)

DESCRIBED_ENUM(EnumAdType, rewarded, interstitial)

/// The analytics service's client. Fixed-form events are posted one by one as they are reported; custom events are
/// batched. Until `AppEventInitialize` has run, and whenever the switch refuses an event, reports are dropped.
class TmblEvent {
public:
  TmblEvent() = delete;

  static constexpr const char* kKeyEnabled = "AnalyticsAppEnabled-1234";
  static constexpr const char* kKeyAppStart = "AnalyticsAppStart-1234";
  static constexpr const char* kKeyDeviceSpecInfo = "AnalyticsDeviceSpecInfo-1234";

  /// Once, before the first scene: counts the start, sends the device facts until the service has taken them, starts
  /// the session loop and fetches the service's settings.
  static void AppEventInitialize();
  static bool Initialized();

  static int GetState();
  /// Takes effect for the next report, and is kept for the next start.
  static void SetState(int value);
  static bool HasState(EnumEventState kind);

  static int AppStartCount();
  static const std::string& ScreenView();
  static void SetScreenView(std::string screen);

  static void ReportUserInfo(std::int64_t uid);
  static void ReportProgress(int step, bool isFirstPlay);
  static void ReportAdImpression(EnumAdType type);
  static void ReportInAppPurchase(const std::string& order_id, const std::string& product_id,
                                  const std::string& currency_code, double currency_price, const std::string& receipt);
  /// Buffered; the fixed parameters and these join "event_params" as text, these winning.
  static void ReportCustom(const std::string& eventName,
                           const std::optional<Util::CustomParams>& customParams = std::nullopt);
  static void ReportPlayCount(const std::string& type);
  static void ReportLoadingProgress(int step, float cumulativeSuccessResponseTime, int cumulativeSuccessCount,
                                    int cumulativeFailCount);
  /// Posts the buffered custom events at once, with no retry.
  static void FlushBuffer();

  static void SetCustomFixedValue(std::string_view paramName, const Util::ParamValue& value);
  static void RemoveCustomFixedValue(std::string_view paramName);
  static void RemoveAllCustomFixedValue();
  static const Util::ParamMap& DictCustomFixedValue();

  /// Stamps records with this user id in place of the signed-in one.
  static void SetUID(std::int64_t uid);
  /// A change of the signed-in user: a non-zero id is reported once the authentication service has given its token,
  /// which the post carries so that the service keeps the event under that id.
  static void OnUID(std::int64_t uid);

  static std::string Token();
  static std::int64_t UID();
};

}  // namespace Tamblin::Analytics
