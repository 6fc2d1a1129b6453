// The websocket client's calls and its plain sessions, with what they share in WebSocketSession.h.

#include "Platform/net/WebSocket.h"

#include <charconv>

#include "Platform/net/Address.h"
#include "Platform/net/WebSocketSession.h"

namespace Platform {

using namespace WebSocketNetwork;

namespace {

/// "ws://host:port/path?query", or none for anything else.
std::optional<Target> ParseTarget(std::string_view url) {
  Target target;
  if (url.starts_with("wss://")) {
    target.isTls = true;
    url.remove_prefix(6);
  } else if (url.starts_with("ws://")) {
    url.remove_prefix(5);
  } else {
    return std::nullopt;
  }
  const size_t pathAt = url.find_first_of("/?#");
  std::string_view authority = url.substr(0, pathAt);
  target.path = pathAt == url.npos ? "/" : std::string(url.substr(pathAt));
  if (target.path.starts_with('?')) target.path.insert(0, "/");
  if (target.path.find('#') != std::string::npos || authority.find('@') != authority.npos) return std::nullopt;
  size_t portAt = authority.npos;
  if (authority.starts_with('[')) {
    // Colons inside the brackets belong to the host, so the port is looked for only after the
    // closing one, and nothing but ":" may follow it.
    const size_t closing = authority.find(']');
    if (closing == authority.npos) return std::nullopt;
    if (closing + 1 < authority.size()) {
      if (authority[closing + 1] != ':') return std::nullopt;
      portAt = closing + 1;
    }
  } else {
    portAt = authority.rfind(':');
  }
  target.host = std::string(authority.substr(0, portAt));
  target.port = portAt == authority.npos ? (target.isTls ? "443" : "80") : std::string(authority.substr(portAt + 1));
  int port = 0;
  // The number must use up the whole text: "80a" stops early and "70000" is out of range, so both
  // are refused, as is a colon with nothing after it. A space or line break in the path is refused
  // because it would break up the request line.
  const auto [end, error] = std::from_chars(target.port.data(), target.port.data() + target.port.size(), port);
  if (target.host.empty() || error != std::errc() || end != target.port.data() + target.port.size() || port <= 0 ||
      port > 65535 || !Address::IsOneLine(target.path) || target.path.find(' ') != std::string::npos)
    return std::nullopt;
  return target;
}

}  // namespace

WebSocket::WebSocket(std::string url, const HttpHeaders& headers)
    : url(std::move(url)), core(std::make_shared<Core>()) {
  // Deliver uses this pointer to learn whether the socket still exists, as the core can outlive
  // it.
  core->owner = this;
  for (const auto& [name, value] : headers) SetHeader(name, value);
}

WebSocket::~WebSocket() {
  core->owner = nullptr;
  // Sends still under way are dropped here, on the main thread: the network thread may hold the core the longest.
  const auto unsent = std::exchange(core->sends, {});
  // The posted call holds the session, which keeps it alive until Stop has run on the hub's
  // context.
  if (const auto session = std::move(core->session))
    asio::post(hub->Context(), [session] { session->Stop(kAbnormalClosure); });
}

bool WebSocket::SetHeader(const std::string& name, const std::string& value) {
  if (!Address::IsToken(name) || !Address::IsOneLine(value)) return false;
  headers[name] = value;
  return true;
}

void WebSocket::Connect() {
  if (state != WebSocketState::Closed) return;
  state = WebSocketState::Connecting;
  refusedStatus = 0;
  // Messages carry the number of their attempt, so whatever an earlier connection left behind is
  // skipped in Deliver.
  const std::uint64_t attempt = ++core->attempt;
  const std::optional<Target> target = ParseTarget(url);
  hub->Register(core);
  if (!target || (!target->isTls && !Address::IsLoopbackHost(target->host))) {
    // Plain websockets leave this machine only over TLS.
    hub->Post(core, {.kind = Incoming::Kind::Error, .attempt = attempt, .text = "the address may not be used"});
    hub->Post(core, {.kind = Incoming::Kind::Close, .attempt = attempt, .code = kAbnormalClosure});
    return;
  }
  if (target->isTls)
    core->session = MakeTlsSession(*target, headers, core, attempt);
  else
    core->session = std::make_shared<SessionOf<false>>(*target, headers, core, attempt);
  asio::post(hub->Context(), [session = core->session] { session->Start(); });
}

void WebSocket::Close(int code) {
  if (state != WebSocketState::Open && state != WebSocketState::Connecting) return;
  // While Connecting, the state is left as it is until the Close message arrives. A second call
  // during Closing does nothing.
  if (state == WebSocketState::Open) state = WebSocketState::Closing;
  // There is no session when the address was refused; the Close message is already on its way
  // then.
  if (const auto session = core->session) asio::post(hub->Context(), [session, code] { session->Stop(code); });
}

Task<bool> WebSocket::Send(std::string text) {
  const TaskSource<bool> done;
  // Outside Open the task is completed with false at once, and nothing is queued.
  if (state != WebSocketState::Open || !core->session) {
    done.Complete(false);
    return done.GetTask();
  }
  const std::uint64_t id = ++core->nextSend;
  // The task waits here under its number. Deliver completes it when a Sent message brings that
  // number back, or with false when the connection closes.
  core->sends.emplace(id, done);
  asio::post(hub->Context(),
             [session = core->session, text = std::move(text), id]() mutable { session->Write(std::move(text), id); });
  return done.GetTask();
}

void WebSocket::Deliver() {
  std::vector<Incoming> arrived = hub->Take(*core);
  // A handler may destroy this socket. This copy keeps the core alive, so the loop can see that
  // `owner` is null and return without touching a member.
  const std::shared_ptr<Core> kept = core;
  for (Incoming& incoming : arrived) {
    if (!kept->owner) return;
    // Checked for every message, because a handler may have closed the matter and called Connect
    // again partway through the batch.
    if (incoming.attempt != kept->attempt) continue;
    switch (incoming.kind) {
      case Incoming::Kind::Open:
        state = WebSocketState::Open;
        OnOpen.Raise();
        break;
      case Incoming::Kind::Text: OnMessage.Raise(std::move(incoming.text)); break;
      case Incoming::Kind::Error:
        refusedStatus = incoming.refusedStatus;
        OnError.Raise(std::move(incoming.text));
        break;
      case Incoming::Kind::Sent:
        if (const auto send = kept->sends.find(incoming.sendId); send != kept->sends.end()) {
          // Copied out and erased before it completes, so that code run by the completion finds
          // `sends` without this entry and cannot upset the iterator.
          const TaskSource<bool> done = send->second;
          kept->sends.erase(send);
          done.Complete(incoming.isWritten);
        }
        break;
      case Incoming::Kind::Close: {
        // The state is Closed and the session gone before any listener runs, so an OnClose handler
        // may call Connect right away. The pending sends are moved out first, so the loop walks a
        // map that no new Send can change.
        state = WebSocketState::Closed;
        kept->session.reset();
        for (const auto& [id, done] : std::exchange(kept->sends, {})) done.Complete(false);
        OnClose.Raise(incoming.code);
        break;
      }
    }
  }
}

bool WebSocket::WaitForEvent(std::chrono::milliseconds limit) { return hub->WaitForEvent(limit); }

}  // namespace Platform
