#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "Platform/core/Event.h"
#include "Platform/core/Task.h"
#include "Platform/net/Http.h"

namespace Platform {

/// The states of a websocket, numbered as the service clients report them.
DESCRIBED_ENUM(WebSocketState, Connecting = 0, Open = 1, Closing = 2, Closed = 3)

/// A websocket client. The network work runs on a thread of the platform; every event is raised on the main thread, in
/// the Results phase of a frame, and never inside a call of this class. Plain "ws" is for loopback only, and "wss"
/// verifies the server's certificate and name. The same object may connect again once it is closed.
///
/// Destroying it drops the connection at once and raises nothing more.
class WebSocket {
public:
  /// The closing code of an orderly close; any other code means the connection failed or was cut.
  static constexpr int kNormalClosure = 1000;
  /// What a close reports when no closing frame came.
  static constexpr int kAbnormalClosure = 1006;

  /// Headers that could not be sent are left out; see `SetHeader`.
  WebSocket(std::string url, const HttpHeaders& headers = {});
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;
  ~WebSocket();

  /// Adds a header, or replaces the one of that name, for the next connection. Refuses (returns false) a name that is
  /// not a token or a value that holds a line break, which would let its writer add headers of their own.
  bool SetHeader(const std::string& name, const std::string& value);
  const HttpHeaders& Headers() const { return headers; }

  /// Only from Closed. A connection that cannot be made raises `OnError` and then `OnClose` with a code other than
  /// 1000.
  void Connect();
  /// Closes with this code when open, gives up a connection under way, and does nothing when closed.
  void Close(int code = kNormalClosure);
  /// Completes with true once the text is written, or with false when the socket is not open or the write failed.
  Task<bool> Send(std::string text);

  WebSocketState State() const { return state; }
  const std::string& Url() const { return url; }
  /// The HTTP status with which the server turned down the last connection attempt, such as 403; 0 when it was not
  /// turned down (it opened, is under way, or failed for some other reason).
  int RefusedStatus() const { return refusedStatus; }

  Event<> OnOpen;
  Event<std::string> OnError;
  /// The closing code.
  Event<int> OnClose;
  Event<std::string> OnMessage;

  /// Blocks until some socket has an event for the next frame, or the time is up. For tests and the driver, whose
  /// frames do not wait on the wall clock.
  static bool WaitForEvent(std::chrono::milliseconds limit);

  struct Core;
  /// Raises what has arrived. For the platform's network thread hand-over only.
  void Deliver();

private:
  std::string url;
  HttpHeaders headers;
  WebSocketState state = WebSocketState::Closed;
  int refusedStatus = 0;
  std::shared_ptr<Core> core;
};

}  // namespace Platform
