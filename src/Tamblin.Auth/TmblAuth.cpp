#include "Tamblin.Auth/TmblAuth.h"

#include "Tamblin.Auth/AuthConvert.h"
#include "Tamblin.Auth/Feature/AuthAsset.h"
#include "Tamblin.Coroutine/CoroutineUtils.h"
#include "Tamblin.Network/WebRequest.h"

namespace Tamblin::Auth {

using Feature::AuthAsset;

namespace {

constexpr const char* kExchangePath = "auth";

struct State {
  EnumServer server = EnumServer::PRODUCTION;
  std::int64_t uid = 0;
  std::optional<std::string> token;
  std::optional<Tamblin::Auth::AuthData> authData;
  std::int64_t lastRequestedUid = 0;
  /// The game server's login token, and whose it is.
  std::int64_t loginUid = 0;
  std::string loginToken;
  /// Counts user changes, so that a reply can tell whether it is still wanted.
  std::uint64_t exchange = 0;
  RoutineHandle running;
};

ProcessState<State> state;

}  // namespace

Subscription AuthEvent::Subscribe(AuthEventHandler handler) {
  const Subscription added = Event::Subscribe(handler);
  if (const std::optional<Tamblin::Auth::AuthData>& current = Current()) handler(*current);
  return added;
}

const std::optional<AuthData>& AuthEvent::Current() { return state->authData; }

std::optional<std::string> TmblAuth::Token() {
  if (!state->token)
    if (const std::optional<AuthAsset> asset = AuthAsset::GetAsset()) state->token = asset->Token();
  return state->token;
}

std::int64_t TmblAuth::UID() { return state->uid; }
EnumServer TmblAuth::Server() { return state->server; }
const std::optional<AuthData>& TmblAuth::AuthData() { return state->authData; }

void TmblAuth::SetServer(EnumServer server) { state->server = server; }

void TmblAuth::SetUID(std::int64_t uid) {
  if (uid == state->uid) return;
  state->uid = uid;
  // Whatever was under way for the previous id must not land now.
  ++state->exchange;
  state->running.Stop();
  OnUID->Raise(uid);
  // The previous user's token is never handed out on behalf of the next one.
  ClearAuth();
  StartExchange();
}

void TmblAuth::SetLoginToken(std::int64_t uid, std::string loginToken) {
  const bool isNew = uid != state->loginUid || loginToken != state->loginToken;
  state->loginUid = uid;
  state->loginToken = std::move(loginToken);
  if (isNew && !state->authData) StartExchange();
}

void TmblAuth::StartExchange() {
  const std::int64_t uid = state->uid;
  // Without the login token the service would refuse the id; the exchange waits for it.
  if (uid == 0 || state->loginUid != uid || state->loginToken.empty() || !HasService()) return;
  ++state->exchange;
  state->running.Stop();
  state->running = Coroutine::CoroutineUtils::StartCoroutine(Exchange(uid, state->exchange));
}

bool TmblAuth::HasService() {
  const std::optional<AuthAsset> asset = AuthAsset::GetAsset();
  // With no service address configured there is nobody to ask: the game runs without a token.
  return asset && asset->EnableServerAuth() && !asset->GetUrl(state->server).empty();
}

void TmblAuth::ClearAuth() {
  if (!state->authData) return;
  state->authData.reset();
  OnAuthClear->Raise();
}

bool TmblAuth::SetAuthJson(const std::optional<std::string>& json) {
  if (!json || json->empty()) return false;
  const bool hadToken = state->authData.has_value();
  std::optional<Tamblin::Auth::AuthData> read = AuthConvert::CreateAuthData(*json);
  state->authData.reset();
  if (read) state->authData.emplace(std::move(*read));
  if (!state->authData) {
    // Subscribers still hold the token that is gone.
    if (hadToken) OnAuthClear->Raise();
    return false;
  }
  OnAuth->Raise(*state->authData);
  return true;
}

Routine TmblAuth::Exchange(std::int64_t uid, std::uint64_t exchange) {
  state->lastRequestedUid = uid;
  const std::optional<AuthAsset> asset = AuthAsset::GetAsset();
  const std::string url =
      AuthConvert::CombineUri({asset ? std::optional(asset->GetUrl(state->server)) : std::nullopt, kExchangePath});
  const std::string body = AuthConvert::CreateAuthParamJson(Token().value_or(""), uid);
  const Network::CustomHeader proof = {{"Authorization", "Bearer " + state->loginToken}};
  const auto isCurrent = [&] { return state->exchange == exchange && state->lastRequestedUid == uid; };

  for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
    const Network::ResponsePost reply = co_await Network::WebRequest::Post(url, body, proof);
    if (!isCurrent()) co_return;
    if (reply.Success) {
      SetAuthJson(reply.Text);
      co_return;
    }
    co_await RealSeconds(kRetrySeconds);
    if (!isCurrent()) co_return;
  }
}

}  // namespace Tamblin::Auth
