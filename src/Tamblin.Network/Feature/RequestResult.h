#pragma once

#include "Platform/net/Http.h"

namespace Tamblin::Network::Feature {

/// How a platform request ended, in the terms the service clients use.
enum class RequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

/// A reply with an HTTP error status is a protocol error; one too large to keep is a data-processing error. Throws
/// `std::invalid_argument` for a request that the platform refused to send, since that is the caller's mistake.
RequestResult ResultOf(const Platform::HttpResponse& reply);

}  // namespace Tamblin::Network::Feature
