#pragma once

#include <mutex>
#include <vector>

#include "Backend/HttpServer.h"

/// A local server that gives every request the same reply, and keeps the requests.
class ListeningServer {
public:
  explicit ListeningServer(Backend::Reply reply = {})
      : http(0, [this, reply](const Backend::Request& request) {
          const std::lock_guard lock(mutex);
          requests.push_back(request);
          return reply;
        }) {}

  const std::string& Url() const { return http.Url(); }
  std::vector<Backend::Request> Requests() {
    const std::lock_guard lock(mutex);
    return requests;
  }

private:
  std::mutex mutex;
  std::vector<Backend::Request> requests;
  Backend::HttpServer http;
};
