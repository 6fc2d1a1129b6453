#pragma once

#include <string>

#include "Platform/core/Task.h"
#include "Tamblin.Network/Response.h"

namespace Tamblin::Network::Feature {

class FeatureGet {
public:
  /// The body as bytes, kept only on success.
  static Platform::Task<ResponseGet> Get(std::string url);
  /// The body decoded as a picture, kept only on success. A body that is no picture counts as a failed download.
  static Platform::Task<ResponseGetTexture> GetTexture(std::string url);
};

}  // namespace Tamblin::Network::Feature
