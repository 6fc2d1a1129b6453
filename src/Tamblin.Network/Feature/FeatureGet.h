#pragma once

#include <string>

#include "Platform/core/Task.h"
#include "Tamblin.Network/Response.h"

namespace Tamblin::Network::Feature {

class FeatureGet {
public:
  /// The body as bytes, kept only on success.
  static Platform::Task<ResponseGet> Get(std::string url);
};

}  // namespace Tamblin::Network::Feature
