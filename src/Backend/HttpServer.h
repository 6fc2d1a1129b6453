#pragma once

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

/// Answers HTTP on the loopback address, on a thread of its own, for as long as it exists.
class HttpServer {
public:
  /// Runs on the server's thread, for one request at a time. An exception becomes status 500 and a line on stderr.
  using Handler = std::function<Reply(const Request&)>;

  /// A larger request is refused unread, with status 413.
  static constexpr size_t kMaxBodyBytes = 512 << 10;

  /// Port 0 takes any that is free. Throws when it cannot listen.
  HttpServer(std::uint16_t port, Handler handler);
  ~HttpServer();

  /// Ends in a slash.
  const std::string& Url() const { return url; }

private:
  class Listener;

  std::unique_ptr<Listener> listener;
  std::string url;
};

}  // namespace Backend
