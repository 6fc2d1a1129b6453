#pragma once

#include <functional>

#include "Platform/core/Task.h"
#include "Tamblin.Analytics/Feature/TmblEventJson.h"

namespace Tamblin::Analytics::Feature {

/// Posts to the analytics service. Nothing is sent while the device is offline, and what fails every try is dropped.
class NetDispatcher {
public:
  NetDispatcher() = delete;

  using Success = std::function<void(const std::string& reply)>;

  /// The event endpoint and the settings endpoint under the setting "analyticsUrl", or "serverUrl" when it is empty.
  static std::string EventUrl();
  static std::string SpecUrl();

  /// The body is made at once, so the record may go back to its pool right after.
  static void Post(const Data::ReqBase& record, const Util::ParamMap* customParams, Success success, int maxTryCount);
  /// Tries up to `maxTryCount` times, a second apart; `success` gets the reply of the first that succeeds.
  static Platform::Task<> RequestPost(std::string url, std::string paramsJson, Success success, int maxTryCount);
  /// One try, and its result is not looked at.
  static Platform::Task<> RequestPostImmediately(std::string url, std::string paramsJson);
};

}  // namespace Tamblin::Analytics::Feature
