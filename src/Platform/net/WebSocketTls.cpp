// The websocket client's sessions over TLS.

#include "Platform/net/WebSocketSession.h"

namespace Platform::WebSocketNetwork {

std::shared_ptr<Session> MakeTlsSession(Target target, HttpHeaders headers, std::weak_ptr<WebSocket::Core> core,
                                        std::uint64_t attempt) {
  // The session calls shared_from_this, so a shared_ptr must own it from the outset; it touches no
  // network until Start is called.
  return std::make_shared<SessionOf<true>>(std::move(target), std::move(headers), std::move(core), attempt);
}

}  // namespace Platform::WebSocketNetwork
