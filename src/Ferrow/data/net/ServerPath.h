#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Ferrow/data/net/NetworkManager.h"
#include "Platform/core/Describe.h"

/// What must hold before a request goes out: nothing, a verified network, a login token, or both.
DESCRIBED_ENUM(ServerGate, None, Online, Token, OnlineWithToken)

/// What an operation does when its gate is shut: it drops the request, and its caller hears nothing, or it calls the
/// failure at once.
DESCRIBED_ENUM(ClosedGate, Drop, Fail)

/// How the body travels. A plain path still accepts an enciphered reply.
DESCRIBED_ENUM(ServerBody, Enciphered, Plain)

/// Where the request goes: the build's game-server address, which build info may turn to staging, or always the live
/// server.
DESCRIBED_ENUM(ServerAddress, Build, Live)

/// The reply of a path that hands over no record.
struct NoReply {};

/// One path of the game server, as every operation on it sends it. The record types live in `ServerPath`; this part
/// is what the walk over every path needs without them.
struct ServerPathInfo {
  std::string_view path;
  ServerGate gate = ServerGate::OnlineWithToken;
  ClosedGate whenClosed = ClosedGate::Drop;
  ServerBody body = ServerBody::Enciphered;
  ServerAddress address = ServerAddress::Build;

  /// Whether the gate lets a request through now.
  bool IsOpen() const;
  NetworkManager::Options Options() const;
};

/// A path seen from outside its types: what it is, and a way to post a default request on it, ungated, that ends in
/// the reply record written back as JSON or in the failure. `fill`, when given, gets the request record to change.
class AnyServerPath {
public:
  virtual ~AnyServerPath() = default;
  virtual const ServerPathInfo& Info() const = 0;
  virtual void Probe(const std::function<void(void* request)>& fill, std::function<void(std::string reply)> onSuccess,
                     NetworkManager::Failure onFail) const = 0;

  /// Every path described, in the order of their declarations.
  static const std::vector<const AnyServerPath*>& All();

protected:
  static void Add(const AnyServerPath* path);
};

/// A path with the record it takes and the record its reply is read as (`NoReply` for none). `Send` applies the gate,
/// then posts: a shut gate drops the request or, where the path says so, calls `onFail` at once.
template <class Request, class Reply>
class ServerPath final : public AnyServerPath {
public:
  using RequestRecord = Request;
  using ReplyRecord = Reply;

  explicit ServerPath(ServerPathInfo info) : info(info) { Add(this); }
  ServerPath(const ServerPath&) = delete;
  ServerPath& operator=(const ServerPath&) = delete;

  const ServerPathInfo& Info() const override { return info; }

  /// Hands the reply record over.
  void Send(const Request& request, std::function<void(Reply)> onSuccess, NetworkManager::Failure onFail) const
    requires(!std::is_same_v<Reply, NoReply>)
  {
    if (!Admits(onFail)) return;
    Post(request, std::move(onSuccess), std::move(onFail));
  }

  /// Only says that the reply came. The record is still read, so a reply that is not the server's fails.
  void Send(const Request& request, NetworkManager::Success onSuccess, NetworkManager::Failure onFail) const {
    if (!Admits(onFail)) return;
    if constexpr (std::is_same_v<Reply, NoReply>) {
      NetworkManager::Request(std::string(info.path), request, std::move(onSuccess), std::move(onFail), info.Options());
    } else {
      Post(
          request,
          [onSuccess = std::move(onSuccess)](Reply) {
            if (onSuccess) onSuccess();
          },
          std::move(onFail));
    }
  }

  void Probe(const std::function<void(void* request)>& fill, std::function<void(std::string reply)> onSuccess,
             NetworkManager::Failure onFail) const override {
    Request request;
    if (fill) fill(&request);
    if constexpr (std::is_same_v<Reply, NoReply>) {
      NetworkManager::Request(
          std::string(info.path), request, [onSuccess = std::move(onSuccess)] { onSuccess("{}"); }, std::move(onFail),
          info.Options());
    } else {
      Post(
          request, [onSuccess = std::move(onSuccess)](Reply reply) { onSuccess(Platform::ToJson(reply)); },
          std::move(onFail));
    }
  }

private:
  bool Admits(const NetworkManager::Failure& onFail) const {
    if (info.IsOpen()) return true;
    if (info.whenClosed == ClosedGate::Fail && onFail) onFail();
    return false;
  }

  void Post(const Request& request, std::function<void(Reply)> onSuccess, NetworkManager::Failure onFail) const {
    NetworkManager::Request<Reply>(std::string(info.path), request, std::move(onSuccess), std::move(onFail),
                                   info.Options());
  }

  ServerPathInfo info;
};
