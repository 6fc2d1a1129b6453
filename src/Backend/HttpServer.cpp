// The only file that includes Beast, which is slow to compile.

#include "Backend/HttpServer.h"

#include <fmt/format.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <thread>

#include "Platform/core/Text.h"

namespace Backend {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace Text = Platform::Text;
using boost::system::error_code;
using Tcp = asio::ip::tcp;

constexpr std::chrono::seconds kExchangeTimeLimit{30};
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

/// A percent sign that begins no escape stands for itself.
std::string Unescape(std::string_view text) {
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    unsigned char byte = text[at] == '+' ? ' ' : text[at];
    if (byte == '%' && at + 2 < text.size()) {
      const char* digits = text.data() + at + 1;
      unsigned char escaped = 0;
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
  const size_t at = text.find(separator);
  return {text.substr(0, at), at == text.npos ? std::string_view() : text.substr(at + 1)};
}

Request ToRequest(http::request<http::string_body> message) {
  const auto [path, query] = Cut(message.target(), '?');
  Request request{.method = message.method_string(), .path = std::string(path), .body = std::move(message.body())};
  for (const std::string& parameter : Text::Split(query, '&', Text::Empties::Skip)) {
    const auto [name, value] = Cut(parameter, '=');
    request.query[Unescape(name)] = Unescape(value);
  }
  for (const auto& header : message) request.headers[Text::ToLower(header.name_string())] = header.value();
  return request;
}

/// One request and its reply. The operation that is pending keeps it alive.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
  Exchange(Tcp::socket accepted, const HttpServer::Handler& handler)
      : socket(std::move(accepted)), deadline(socket.get_executor(), kExchangeTimeLimit), handler(handler) {}

  void Begin() {
    deadline.async_wait([weak = weak_from_this()](error_code error) {
      if (const auto self = weak.lock(); self && !error) self->socket.close(error);
    });
    parser.body_limit(HttpServer::kMaxBodyBytes);
    http::async_read(socket, buffer, parser,
                     [self = shared_from_this()](error_code error, size_t) { self->Send(self->Answer(error)); });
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

  void Send(Reply reply) {
    response.result(reply.status);
    response.set(http::field::content_type, "application/json");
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

  Tcp::socket socket;
  asio::steady_timer deadline;
  const HttpServer::Handler& handler;
  boost::beast::flat_buffer buffer;
  http::request_parser<http::string_body> parser;
  http::response<http::string_body> response;
  std::array<char, 4096> discarded{};
};

}  // namespace

class HttpServer::Listener {
public:
  Listener(std::uint16_t port, Handler handler) : handler(std::move(handler)) {
    try {
      acceptor = Tcp::acceptor(context, {asio::ip::address_v4::loopback(), port});
    } catch (const boost::system::system_error& error) {
      throw std::runtime_error(fmt::format("cannot listen on port {}: {}", port, error.code().message()));
    }
    boundPort = acceptor.local_endpoint().port();
    Accept();
    thread = std::jthread([this] { context.run(); });
  }
  ~Listener() { context.stop(); }

  std::uint16_t Port() const { return boundPort; }

private:
  void Accept() {
    acceptor.async_accept([this](error_code error, Tcp::socket socket) {
      if (error) return AcceptLater();
      std::make_shared<Exchange>(std::move(socket), handler)->Begin();
      Accept();
    });
  }

  /// With no file descriptor to spare, trying again at once would spin.
  void AcceptLater() {
    retry.expires_after(kAcceptRetryDelay);
    retry.async_wait([this](error_code) { Accept(); });
  }

  Handler handler;
  asio::io_context context;
  Tcp::acceptor acceptor{context};
  asio::steady_timer retry{context};
  std::uint16_t boundPort = 0;
  /// Last, so that it is joined before anything that it uses goes.
  std::jthread thread;
};

HttpServer::HttpServer(std::uint16_t port, Handler handler)
    : listener(std::make_unique<Listener>(port, std::move(handler))),
      url(fmt::format("http://127.0.0.1:{}/", listener->Port())) {}

HttpServer::~HttpServer() = default;

}  // namespace Backend
