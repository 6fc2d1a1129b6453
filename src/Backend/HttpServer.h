#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Backend {

struct Request {
  std::string method;
  std::string path;
  /// Names and values are decoded.
  std::map<std::string, std::string> query;
  /// Their names are in lower case.
  std::map<std::string, std::string> headers;
  std::string body;
};

struct Reply {
  int status = 200;
  /// JSON, or nothing.
  std::string body;
};

/// One websocket connection, for use on the server's thread only.
class SocketPeer {
public:
  virtual ~SocketPeer() = default;
  /// Queued behind the texts before it; dropped once the connection is over.
  virtual void Send(std::string text) = 0;
  virtual void Close(int code) = 0;
  /// Cuts the connection without a closing handshake, as a failing network would.
  virtual void Drop() = 0;
};

/// What becomes of a request to upgrade to a websocket. Without `onText` the upgrade is refused with `refusal`.
struct SocketSession {
  std::function<void(const std::string&)> onText;
  /// Once, when the connection is over for any reason.
  std::function<void()> onClose;
  Reply refusal{.status = 404};
};

/// Answers HTTP on the loopback address, on a thread of its own, for as long as it exists.
class HttpServer {
public:
  /// Runs on the server's thread, for one request at a time. An exception becomes status 500 and a line on stderr.
  using Handler = std::function<Reply(const Request&)>;

  /// Decides on an upgrade request, on the server's thread. `peer` is the connection that it would become.
  using Upgrade = std::function<SocketSession(const Request&, const std::shared_ptr<SocketPeer>& peer)>;

  /// A larger request is refused unread, with status 413.
  static constexpr size_t kMaxBodyBytes = 512 << 10;

  /// Port 0 takes any that is free. Throws when it cannot listen.
  HttpServer(std::uint16_t port, Handler handler);
  /// Also takes websocket upgrades, and calls `tick` on the server's thread every `tickInterval`.
  HttpServer(std::uint16_t port, Handler handler, Upgrade upgrade, std::function<void()> tick = {},
             std::chrono::milliseconds tickInterval = std::chrono::milliseconds(100));
  ~HttpServer();

  /// Ends in a slash.
  const std::string& Url() const { return url; }

private:
  class Listener;

  std::unique_ptr<Listener> listener;
  std::string url;
};

}  // namespace Backend
