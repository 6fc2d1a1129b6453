/*
 * Sorts a finished request into the outcomes that the service clients tell apart, looking at the
 * transport error first and at the HTTP status only when there was none, so a 404 becomes a
 * `ProtocolError`.
 */
#include "Tamblin.Network/Feature/RequestResult.h"

#include <stdexcept>

namespace Tamblin::Network::Feature {

using Platform::HttpError;

RequestResult ResultOf(const Platform::HttpResponse& reply) {
  switch (reply.error) {
    case HttpError::None: return reply.IsSuccess() ? RequestResult::Success : RequestResult::ProtocolError;
    case HttpError::BadRequest: throw std::invalid_argument("the address or a header of the request is not allowed");
    case HttpError::ReplyTooLarge: return RequestResult::DataProcessingError;
    case HttpError::Offline:
    case HttpError::ConnectionFailed:
    case HttpError::TimedOut: return RequestResult::ConnectionError;
  }
  return RequestResult::ConnectionError;
}

}  // namespace Tamblin::Network::Feature
