#pragma once

#include <optional>
#include <string>

#include "Platform/core/OrderedMap.h"
#include "Platform/core/Task.h"
#include "Tamblin.Network/Response.h"

namespace Tamblin::Network {

/// Extra headers of a request, sent in this order.
using CustomHeader = Platform::OrderedMap<std::string, std::string>;

namespace Feature {

class FeaturePost {
public:
  /// Sends `json` ("{}" when absent or empty) as the body. Headers with an empty name or value are skipped; one named
  /// like "Content-Type" in any case replaces it. A name or value holding CR or LF fails the task before anything is
  /// sent, as does an address the platform refuses.
  static Platform::Task<ResponsePost> Post(std::string url, std::optional<std::string> json,
                                           std::optional<CustomHeader> customHeader);
};

}  // namespace Feature
}  // namespace Tamblin::Network
