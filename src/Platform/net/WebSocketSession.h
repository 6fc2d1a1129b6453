#pragma once

// The websocket client's network side: what the socket's calls and its two kinds of session share. Beast and asio stay
// in this header and the two sources that include it, each of which makes one kind of session, as a stream of either
// kind takes long to compile.

#include "Platform/net/WebSocket.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "Platform/core/FrameLoop.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/net/Address.h"

namespace Platform {
namespace WebSocketNetwork {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using boost::system::error_code;
using Tcp = asio::ip::tcp;

constexpr std::chrono::seconds kConnectTimeLimit{30};
constexpr size_t kLongestMessageBytes = 4 << 20;
/// What a close reports when the closing frame carried no code.
constexpr int kNoStatusCode = 1005;

struct Incoming {
  enum class Kind { Open, Text, Error, Close, Sent };
  Kind kind;
  std::uint64_t attempt = 0;
  std::string text;
  int code = 0;
  /// The HTTP status with which the server turned the upgrade down.
  int refusedStatus = 0;
  std::uint64_t sendId = 0;
  bool isWritten = false;
};

struct Target {
  bool isTls = false;
  std::string host;
  std::string port;
  std::string path;
};

class Session;

}  // namespace WebSocketNetwork

/// What the main thread and the network thread share about one socket.
struct WebSocket::Core {
  /// Main thread only; null once the socket is gone.
  WebSocket* owner = nullptr;
  std::uint64_t attempt = 0;
  std::shared_ptr<WebSocketNetwork::Session> session;
  std::map<std::uint64_t, TaskSource<bool>> sends;
  std::uint64_t nextSend = 0;
  /// Guarded by the hub's lock.
  std::vector<WebSocketNetwork::Incoming> inbox;
};

namespace WebSocketNetwork {

/// The network thread, and the hand-over of events to the main thread.
class Hub {
public:
  Hub() : thread([this] { context.run(); }) {
    FrameLoop::On(FrameLoop::Phase::Results).Subscribe([this] { Deliver(); });
    tls.set_default_verify_paths();
    tls.set_verify_mode(ssl::verify_peer);
  }
  ~Hub() {
    work.reset();
    context.stop();
    thread.join();
    // The sessions' sockets belong to the context, so they go before it.
    for (const auto& weak : cores)
      if (const auto core = weak.lock()) core->session.reset();
  }

  asio::io_context& Context() { return context; }
  ssl::context& Tls() { return tls; }

  void Register(const std::shared_ptr<WebSocket::Core>& core) { cores.push_back(core); }

  /// Any thread.
  void Post(const std::weak_ptr<WebSocket::Core>& weak, Incoming incoming) {
    const std::scoped_lock lock(mutex);
    if (const auto core = weak.lock()) {
      core->inbox.push_back(std::move(incoming));
      woken.notify_all();
    }
  }

  std::vector<Incoming> Take(WebSocket::Core& core) {
    const std::scoped_lock lock(mutex);
    return std::exchange(core.inbox, {});
  }

  bool WaitForEvent(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return woken.wait_for(lock, limit, [this] {
      return std::ranges::any_of(cores, [](const auto& weak) {
        const auto core = weak.lock();
        return core && core->owner && !core->inbox.empty();
      });
    });
  }

private:
  void Deliver() {
    std::erase_if(cores, [](const auto& weak) { return weak.expired(); });
    // A listener may make or destroy sockets, so the list is walked as it was.
    for (const auto& weak : std::vector(cores))
      if (const auto core = weak.lock(); core && core->owner) core->owner->Deliver();
  }

  asio::io_context context;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{context.get_executor()};
  ssl::context tls{ssl::context::tls_client};
  /// Main thread, apart from the look into each inbox under the lock.
  std::vector<std::weak_ptr<WebSocket::Core>> cores;
  std::mutex mutex;
  std::condition_variable woken;
  std::thread thread;
};

inline ProcessState<Hub> hub;

/// One connection attempt and what follows it, on the network thread.
class Session : public std::enable_shared_from_this<Session> {
public:
  virtual ~Session() = default;
  virtual void Start() = 0;
  virtual void Write(std::string text, std::uint64_t id) = 0;
  virtual void Stop(int code) = 0;
};

template <bool kIsTls>
class SessionOf final : public Session {
  using Lowest = beast::tcp_stream;
  using Stream = websocket::stream<std::conditional_t<kIsTls, beast::ssl_stream<Lowest>, Lowest>>;

public:
  SessionOf(Target target, HttpHeaders headers, std::weak_ptr<WebSocket::Core> core, std::uint64_t attempt)
      : target(std::move(target)),
        headers(std::move(headers)),
        core(std::move(core)),
        attempt(attempt),
        stream(MakeStream()) {}

  void Start() override {
    resolver.async_resolve(target.host, target.port,
                           [self = Self()](error_code error, Tcp::resolver::results_type found) {
                             if (error) return self->Fail(error);
                             self->TcpLayer().expires_after(kConnectTimeLimit);
                             self->TcpLayer().async_connect(found, [self](error_code error, const Tcp::endpoint&) {
                               if (error) return self->Fail(error);
                               self->Secure();
                             });
                           });
  }

  void Write(std::string text, std::uint64_t id) override {
    writes.emplace_back(std::move(text), id);
    if (writes.size() == 1 && isOpen) WriteNext();
  }

  void Stop(int code) override {
    // A second close while the first waits for the other side's answer would start a second handshake.
    if (isOver || isClosing) return;
    if (!isOpen) {
      isStopped = true;
      resolver.cancel();
      TcpLayer().cancel();
      return;
    }
    isClosing = true;
    stream.async_close(websocket::close_reason(static_cast<std::uint16_t>(code)),
                       [self = Self(), code](error_code error) {
                         if (error) return self->Fail(error);
                         const int answered = self->stream.reason().code;
                         self->End(answered ? answered : code);
                       });
  }

private:
  std::shared_ptr<SessionOf> Self() { return std::static_pointer_cast<SessionOf>(shared_from_this()); }
  Lowest& TcpLayer() { return beast::get_lowest_layer(stream); }

  Stream MakeStream() {
    if constexpr (kIsTls)
      return Stream(hub->Context(), hub->Tls());
    else
      return Stream(hub->Context());
  }

  void Secure() {
    if constexpr (kIsTls) {
      SSL_set_tlsext_host_name(stream.next_layer().native_handle(), target.host.c_str());
      stream.next_layer().set_verify_callback(ssl::host_name_verification(target.host));
      stream.next_layer().async_handshake(ssl::stream_base::client, [self = Self()](error_code error) {
        if (error) return self->Fail(error);
        self->Upgrade();
      });
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    TcpLayer().expires_never();
    stream.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    stream.set_option(websocket::stream_base::decorator([headers = headers](websocket::request_type& request) {
      for (const auto& [name, value] : headers) request.set(name, value);
    }));
    stream.read_message_max(kLongestMessageBytes);
    stream.async_handshake(upgradeReply, target.host + ':' + target.port, target.path,
                           [self = Self()](error_code error) {
                             if (error == websocket::error::upgrade_declined) return self->Refused();
                             if (error) return self->Fail(error);
                             self->isOpen = true;
                             self->Tell({.kind = Incoming::Kind::Open});
                             self->Read();
                             if (!self->writes.empty()) self->WriteNext();
                           });
  }

  void Read() {
    stream.async_read(buffer, [self = Self()](error_code error, size_t) {
      // Our own close ends in its own handler, with the code that the server answered.
      if (error && self->isClosing) return;
      if (error == websocket::error::closed)
        return self->End(self->stream.reason().code ? self->stream.reason().code : kNoStatusCode);
      if (error) return self->Fail(error);
      if (self->stream.got_text())
        self->Tell({.kind = Incoming::Kind::Text, .text = beast::buffers_to_string(self->buffer.data())});
      self->buffer.consume(self->buffer.size());
      self->Read();
    });
  }

  void WriteNext() {
    stream.text(true);
    stream.async_write(asio::buffer(writes.front().first), [self = Self()](error_code error, size_t) {
      self->Tell({.kind = Incoming::Kind::Sent, .sendId = self->writes.front().second, .isWritten = !error});
      self->writes.pop_front();
      if (error) return self->Fail(error);
      if (!self->writes.empty()) self->WriteNext();
    });
  }

  void Fail(error_code error) {
    if (isOver) return;
    if (!isStopped) Tell({.kind = Incoming::Kind::Error, .text = error.message()});
    End(WebSocket::kAbnormalClosure);
  }

  /// The server answered the upgrade, and not with a websocket: it said no, and its status says why.
  void Refused() {
    if (isOver) return;
    const int status = static_cast<int>(upgradeReply.result_int());
    if (!isStopped)
      Tell({.kind = Incoming::Kind::Error,
            .text = fmt::format("the server refused the connection with status {}", status),
            .refusedStatus = status});
    End(WebSocket::kAbnormalClosure);
  }

  void End(int code) {
    if (std::exchange(isOver, true)) return;
    error_code ignored;
    TcpLayer().socket().close(ignored);
    Tell({.kind = Incoming::Kind::Close, .code = code});
  }

  void Tell(Incoming incoming) {
    incoming.attempt = attempt;
    hub->Post(core, std::move(incoming));
  }

  Target target;
  HttpHeaders headers;
  std::weak_ptr<WebSocket::Core> core;
  std::uint64_t attempt;
  Tcp::resolver resolver{hub->Context()};
  Stream stream;
  beast::flat_buffer buffer;
  websocket::response_type upgradeReply;
  std::deque<std::pair<std::string, std::uint64_t>> writes;
  bool isOpen = false;
  bool isStopped = false;
  bool isClosing = false;
  bool isOver = false;
};

/// A session over TLS, made in WebSocketTls.cpp.
std::shared_ptr<Session> MakeTlsSession(Target target, HttpHeaders headers, std::weak_ptr<WebSocket::Core> core,
                                        std::uint64_t attempt);

}  // namespace WebSocketNetwork
}  // namespace Platform
