// The only file that includes Beast, which is slow to compile.

#include "Backend/HttpServer.h"

#include <fmt/format.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <charconv>
#include <deque>
#include <thread>

#include "Platform/core/Text.h"

namespace Backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace Text = Platform::Text;
using boost::system::error_code;
using Tcp = asio::ip::tcp;

// Covers a whole exchange: reading the request, writing the reply and waiting for the client to
// close.
constexpr std::chrono::seconds kExchangeTimeLimit{30};
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};
constexpr size_t kMaxMessageBytes = 64 << 10;

/// A percent sign that begins no escape stands for itself.
std::string Unescape(std::string_view text) {
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    unsigned char byte = text[at] == '+' ? ' ' : text[at];
    if (byte == '%' && at + 2 < text.size()) {
      const char* digits = text.data() + at + 1;
      unsigned char escaped = 0;
      // Both digits must parse: "a%20b" becomes "a b" and skips to the "b", while "%2x" stops
      // after one digit and keeps its percent sign.
      if (std::from_chars(digits, digits + 2, escaped, 16).ptr == digits + 2) {
        byte = escaped;
        at += 2;
      }
    }
    plain += static_cast<char>(byte);
  }
  return plain;
}

/// What comes before the first separator, and what comes after.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
  // Without a separator the first part is the whole text and the second is empty. Later separators
  // stay in the second part: "k=a=b" gives "k" and "a=b".
  const size_t at = text.find(separator);
  return {text.substr(0, at), at == text.npos ? std::string_view() : text.substr(at + 1)};
}

Request ToRequest(http::request<http::string_body> message) {
  // Both views point into the message's target, which stays in place when the body is moved out
  // below. The path is not decoded.
  const auto [path, query] = Cut(message.target(), '?');
  Request request{.method = message.method_string(), .path = std::string(path), .body = std::move(message.body())};
  for (const std::string& parameter : Text::Split(query, '&', Text::Empties::Skip)) {
    const auto [name, value] = Cut(parameter, '=');
    // Decoding comes after splitting, so that "%26" or "%3D" inside a value does not act as a
    // separator. Of repeated names the last one wins.
    request.query[Unescape(name)] = Unescape(value);
  }
  for (const auto& header : message) request.headers[Text::ToLower(header.name_string())] = header.value();
  return request;
}

/// One websocket connection. The operation that is pending keeps it alive, and so does whoever holds it to send.
class Peer final : public SocketPeer, public std::enable_shared_from_this<Peer> {
public:
  // Starts the handshake on a socket handed over by Exchange. Texts sent before it completes wait
  // in `writes`, and the completion handler starts the first of them.
  void Accept(Tcp::socket socket, const http::request<http::string_body>& request, SocketSession accepted) {
    stream.emplace(std::move(socket));
    session = std::move(accepted);
    stream->set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    stream->read_message_max(kMaxMessageBytes);
    stream->async_accept(request, [self = shared_from_this()](error_code error) {
      if (error) return self->End();
      self->isOpen = true;
      self->Read();
      if (!self->writes.empty()) self->WriteNext();
    });
  }

  void Send(std::string text) override {
    if (isOver || !stream) return;
    writes.push_back(std::move(text));
    // Beast allows one write at a time, and the front of `writes` is the text in flight. A size of
    // 1 means that nothing was pending; otherwise the handler in WriteNext gets to the new text in
    // its turn. Appending to a deque does not move its elements, so the buffer being written stays
    // valid.
    if (writes.size() == 1 && isOpen) WriteNext();
  }

  void Close(int code) override {
    // The exchange comes last, so `isClosing` is set only when a close really starts, and a second
    // call does nothing.
    if (isOver || !stream || !isOpen || std::exchange(isClosing, true)) return;
    stream->async_close(websocket::close_reason(static_cast<std::uint16_t>(code)),
                        [self = shared_from_this()](error_code) {});
  }

  /// Cuts the connection with no closing handshake, as a failing network would.
  void Drop() override {
    // End is not called from here: the pending read fails on the closed socket and calls it.
    error_code ignored;
    if (stream) beast::get_lowest_layer(*stream).close(ignored);
  }

  /// The stream belongs to the server's context, so it must go before that does.
  void Release() {
    // Called once the server's thread has been joined, since it touches what that thread uses.
    // With `isOver` set, a later Send or Close by someone who still holds the peer returns at
    // once.
    isOver = true;
    session = {};
    stream.reset();
  }

private:
  void Read() {
    stream->async_read(buffer, [self = shared_from_this()](error_code error, size_t) {
      if (error) return self->End();
      if (self->stream->got_text() && self->session.onText) {
        // An exception that left this handler would come out of `context.run()` and end the
        // server's thread, and the process with it.
        try {
          self->session.onText(beast::buffers_to_string(self->buffer.data()));
        } catch (const std::exception& thrown) {
          fmt::print(stderr, "backend: {}\n", thrown.what());
        }
      }
      // A binary message gets here too, ignored but consumed. Without this the next message would
      // be appended to the old one.
      self->buffer.consume(self->buffer.size());
      if (!self->isOver) self->Read();
    });
  }

  void WriteNext() {
    stream->text(true);
    stream->async_write(asio::buffer(writes.front()), [self = shared_from_this()](error_code error, size_t) {
      // A failed read may have run End in the meantime, which empties `writes`; popping an empty
      // deque is undefined.
      if (self->isOver) return;
      self->writes.pop_front();
      if (error) return self->End();
      if (!self->writes.empty()) self->WriteNext();
    });
  }

  void End() {
    // A read and a write may both fail on one broken connection, but `onClose` must run once.
    if (std::exchange(isOver, true)) return;
    writes.clear();
    if (const auto onClose = std::move(session.onClose)) onClose();
    session = {};
  }

  std::optional<websocket::stream<Tcp::socket>> stream;
  SocketSession session;
  beast::flat_buffer buffer;
  std::deque<std::string> writes;
  bool isOpen = false;
  bool isClosing = false;
  bool isOver = false;
};

/// One request and its reply. The operation that is pending keeps it alive.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
  Exchange(Tcp::socket accepted, const HttpServer::Handler& handler, const HttpServer::Upgrade& upgrade,
           std::vector<std::weak_ptr<Peer>>& peers)
      : socket(std::move(accepted)),
        deadline(socket.get_executor(), kExchangeTimeLimit),
        handler(handler),
        upgrade(upgrade),
        peers(peers) {}

  void Begin() {
    // The timer holds the exchange weakly, or each finished one would linger until its limit. On
    // expiry, closing the socket makes the pending operation fail, and the exchange runs out by
    // itself.
    deadline.async_wait([weak = weak_from_this()](error_code error) {
      if (const auto self = weak.lock(); self && !error) self->socket.close(error);
    });
    parser.body_limit(HttpServer::kMaxBodyBytes);
    http::async_read(socket, buffer, parser, [self = shared_from_this()](error_code error, size_t) {
      // Without an `upgrade` callback, an upgrade request goes to the handler like any other.
      if (!error && self->upgrade && websocket::is_upgrade(self->parser.get())) return self->Upgrade();
      self->Send(self->Answer(error));
    });
  }

private:
  Reply Answer(error_code readError) {
    if (readError) return {.status = readError == http::error::body_limit ? 413 : 400};
    try {
      return handler(ToRequest(parser.release()));
    } catch (const std::exception& error) {
      fmt::print(stderr, "backend: {}\n", error.what());
      return {.status = 500};
    }
  }

  void Upgrade() {
    const http::request<http::string_body> message = parser.release();
    auto peer = std::make_shared<Peer>();
    SocketSession session;
    try {
      // The message is copied here because Accept still needs it for the handshake. If the
      // callback throws, `onText` stays empty and the refusal below goes out as an ordinary reply
      // on the socket, which has not been moved yet.
      session = upgrade(ToRequest(message), peer);
    } catch (const std::exception& error) {
      fmt::print(stderr, "backend: {}\n", error.what());
      session.refusal = {.status = 500};
    }
    if (!session.onText) return Send(session.refusal);
    deadline.cancel();
    // Entries of finished connections are dropped whenever a new one is added, so the list does
    // not grow with every connection ever made.
    std::erase_if(peers, [](const auto& weak) { return weak.expired(); });
    peers.push_back(peer);
    peer->Accept(std::move(socket), message, std::move(session));
  }

  void Send(Reply reply) {
    response.result(reply.status);
    response.set(http::field::content_type, "application/json");
    // One request to a connection. The response is a member because the write refers to it until
    // it completes.
    response.keep_alive(false);
    response.body() = std::move(reply.body);
    response.prepare_payload();
    http::async_write(socket, response, [self = shared_from_this()](error_code error, size_t) {
      self->socket.shutdown(Tcp::socket::shutdown_send, error);
      self->Drain();
    });
  }

  /// Closing with bytes unread would reset the connection, and a refused client might never see why.
  void Drain() {
    socket.async_read_some(asio::buffer(discarded), [self = shared_from_this()](error_code error, size_t) {
      if (!error) self->Drain();
    });
  }

  // Declared before `deadline`, which is built from its executor.
  Tcp::socket socket;
  asio::steady_timer deadline;
  // These references are to members of the Listener, which stops its context and joins its thread
  // before they go.
  const HttpServer::Handler& handler;
  const HttpServer::Upgrade& upgrade;
  std::vector<std::weak_ptr<Peer>>& peers;
  boost::beast::flat_buffer buffer;
  http::request_parser<http::string_body> parser;
  http::response<http::string_body> response;
  std::array<char, 4096> discarded{};
};

}  // namespace

class HttpServer::Listener {
public:
  Listener(std::uint16_t port, Handler handler, Upgrade upgrade, std::function<void()> tick,
           std::chrono::milliseconds tickInterval)
      : handler(std::move(handler)), upgrade(std::move(upgrade)), tick(std::move(tick)), tickInterval(tickInterval) {
    try {
      acceptor = Tcp::acceptor(context, {asio::ip::address_v4::loopback(), port});
    } catch (const boost::system::system_error& error) {
      throw std::runtime_error(fmt::format("cannot listen on port {}: {}", port, error.code().message()));
    }
    // Read back from the socket, since port 0 lets the system choose.
    boundPort = acceptor.local_endpoint().port();
    // The first accept is queued before the thread starts, because `run()` returns at once when
    // there is no work. `this->tick` is the member; the parameter of that name has been moved
    // from.
    Accept();
    if (this->tick) Tick();
    thread = std::jthread([this] { context.run(); });
  }
  ~Listener() {
    // The order matters: stop ends `run()`, join waits for the handler in progress, and only then
    // may this thread touch the peers. Others may hold a peer for longer than the context exists.
    context.stop();
    thread.join();
    for (const auto& weak : peers)
      if (const auto peer = weak.lock()) peer->Release();
  }

  std::uint16_t Port() const { return boundPort; }

private:
  void Accept() {
    acceptor.async_accept([this](error_code error, Tcp::socket socket) {
      if (error) return AcceptLater();
      // After Begin returns, the handler of the pending read is what keeps the exchange alive.
      std::make_shared<Exchange>(std::move(socket), handler, upgrade, peers)->Begin();
      Accept();
    });
  }

  /// With no file descriptor to spare, trying again at once would spin.
  void AcceptLater() {
    retry.expires_after(kAcceptRetryDelay);
    retry.async_wait([this](error_code) { Accept(); });
  }

  void Tick() {
    ticker.expires_after(tickInterval);
    ticker.async_wait([this](error_code error) {
      if (error) return;
      try {
        tick();
      } catch (const std::exception& thrown) {
        fmt::print(stderr, "backend: {}\n", thrown.what());
      }
      // Armed again after the call returns, so its duration adds to the interval: a tick of 10 ms
      // at an interval of 50 comes about every 60.
      Tick();
    });
  }

  Handler handler;
  Upgrade upgrade;
  std::function<void()> tick;
  std::chrono::milliseconds tickInterval;
  // Declared before the acceptor and the timers, which are built on it and must be destroyed
  // first.
  asio::io_context context;
  Tcp::acceptor acceptor{context};
  asio::steady_timer retry{context};
  asio::steady_timer ticker{context};
  std::vector<std::weak_ptr<Peer>> peers;
  std::uint16_t boundPort = 0;
  /// Last, so that it is joined before anything that it uses goes.
  std::jthread thread;
};

HttpServer::HttpServer(std::uint16_t port, Handler handler) : HttpServer(port, std::move(handler), {}) {}

HttpServer::HttpServer(std::uint16_t port, Handler handler, Upgrade upgrade, std::function<void()> tick,
                       std::chrono::milliseconds tickInterval)
    : listener(std::make_unique<Listener>(port, std::move(handler), std::move(upgrade), std::move(tick), tickInterval)),
      url(fmt::format("http://127.0.0.1:{}/", listener->Port())) {}

// Defined here because destroying the unique_ptr needs the complete Listener.
HttpServer::~HttpServer() = default;

}  // namespace Backend
