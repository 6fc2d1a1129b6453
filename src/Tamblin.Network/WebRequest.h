#pragma once

#include "Platform/core/Task.h"
#include "Platform/net/Http.h"
#include "Tamblin.Network/Feature/FeatureGet.h"
#include "Tamblin.Network/Feature/FeaturePost.h"

namespace Tamblin::Network {

/// The small HTTP client of the service clients. It neither retries, nor times out on its own, nor reads the body:
/// that is the callers' policy. A transport failure or an error status never throws; it completes the task with
/// `Success` false. Main thread only; the tasks complete on the main thread, and requests share no state.
class WebRequest {
public:
  static Platform::Task<ResponsePost> Post(std::string url, std::optional<std::string> json = std::nullopt,
                                           std::optional<CustomHeader> customHeader = std::nullopt) {
    return Feature::FeaturePost::Post(std::move(url), std::move(json), std::move(customHeader));
  }

  static Platform::Task<ResponseGet> Get(std::string url) { return Feature::FeatureGet::Get(std::move(url)); }

  static Platform::Task<ResponseGetTexture> GetTexture(std::string url) {
    return Feature::FeatureGet::GetTexture(std::move(url));
  }

  /// Whether a finished platform request succeeded.
  static bool IsSuccess(const Platform::HttpResponse& reply) {
    return reply.error == Platform::HttpError::None && reply.IsSuccess();
  }
};

}  // namespace Tamblin::Network
