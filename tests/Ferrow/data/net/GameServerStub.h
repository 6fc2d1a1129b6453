#pragma once

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Backend/HttpServer.h"
#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/PayloadCipher.h"
#include "Platform/core/Json.h"

/// A game server on loopback that speaks the real envelope and cipher, answers as a test scripts it, and remembers
/// what it heard. The client is pointed at it while it exists.
class GameServerStub {
public:
  struct Heard {
    std::string path;
    std::string authorization;
    /// The body as it came, and its JSON once the "k" wrapper is deciphered.
    std::string body;
    std::string json;
  };
  /// Takes the path and the deciphered JSON of a request, and returns the reply's status and body.
  using Script = std::function<Backend::Reply(const Heard&)>;

  explicit GameServerStub(Script script = Enciphered("{}"))
      : script(std::move(script)), server(0, [this](const Backend::Request& request) { return Answer(request); }) {
    GameConfig::SetLiveServer(server.Url());
  }

  /// An envelope with code 200 and the record enciphered under "r".
  static Script Enciphered(std::string record) {
    return [record](const Heard&) { return Backend::Reply{200, EncipheredEnvelope(record)}; };
  }
  static Script Plain(std::string body, int status = 200) {
    return [body, status](const Heard&) { return Backend::Reply{status, body}; };
  }
  static std::string EncipheredEnvelope(const std::string& record) {
    return R"({"code":200,"msg":"ok","data":{"r":")" + NetworkAES128Encryption::EncryptString(record) + R"("}})";
  }

  std::vector<Heard> heard() const {
    std::lock_guard lock(mutex);
    return requests;
  }
  const std::string& Url() const { return server.Url(); }

private:
  Backend::Reply Answer(const Backend::Request& request) {
    Heard heard{.path = request.path.substr(1), .body = request.body};
    if (const auto found = request.headers.find("authorization"); found != request.headers.end())
      heard.authorization = found->second;
    heard.json = request.body;
    try {
      const Platform::Json body = Platform::JsonReader::Parse(request.body, "request").Tree();
      if (body.is_object() && body.size() == 1 && body.contains("k"))
        heard.json = NetworkAES128Encryption::DecryptString(body["k"].get<std::string>());
    } catch (const std::exception&) {
    }
    {
      std::lock_guard lock(mutex);
      requests.push_back(heard);
    }
    return script(heard);
  }

  mutable std::mutex mutex;
  std::vector<Heard> requests;
  Script script;
  Backend::HttpServer server;
};
