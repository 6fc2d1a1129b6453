/*
 * Serves a scripted reply over a real socket on this machine. Clients can connect as soon as the
 * constructor has run, but they wait in the backlog until Answer accepts one on another thread.
 * The request it read comes back through `heard`.
 */
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include <future>
#include <string>

#include "Platform/core/Log.h"

/// A loopback socket that takes connections but says nothing until it is told to.
class LoopbackServer {
public:
  LoopbackServer() {
    // The port is left at zero, so the system picks a free one; `getsockname` then writes it back
    // for the URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(listener, generic, size) == 0 && listen(listener, 8) == 0 &&
                getsockname(listener, generic, &size) == 0);
    url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
  }
  ~LoopbackServer() {
    // Wakes a thread still blocked in `accept`, which the wait below would otherwise hang on. The
    // descriptor is closed last, as that thread uses it.
    shutdown(listener, SHUT_RDWR);
    if (heard.valid()) heard.wait();
    close(listener);
  }

  /// Reads one request up to `ending`, replies and hangs up.
  void Answer(std::string reply, std::string ending = "\r\n\r\n") {
    heard = std::async(std::launch::async, [=, this] {
      const int connection = accept(listener, nullptr, nullptr);
      std::string request;
      for (char byte; !request.ends_with(ending) && read(connection, &byte, 1) == 1;) request += byte;
      send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(connection);
      return request;
    });
  }

  std::string url;
  std::future<std::string> heard;

private:
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
};
