/*
 * Moves a status along as the network comes and goes, replies arrive and retry waits end. Each
 * check takes a new number from `checkCount`, and going offline or being disabled uses one up too.
 * Replies and waits that carry an older number do nothing, so only the latest check can change the
 * status.
 */
#include "Platform/net/ReachabilityVerifier.h"

#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Settings.h"

namespace Platform {

REGISTER_COMPONENT(ReachabilityVerifier);

namespace {

constexpr std::string_view kUrlSetting = "netCheckUrl";
constexpr std::string_view kAnswerSetting = "netCheckAnswer";
/// A check that takes longer than this counts as failed.
constexpr float kCheckTimeoutSeconds = 10;
/// The expected answer is short; a page much larger than that is the wrong one anyway.
constexpr size_t kMaxReplyBytes = 64 << 10;

}  // namespace

void ReachabilityVerifier::OnEnable() {
  Reachability::OnChanged().Subscribe(this, &ReachabilityVerifier::OnReachabilityChanged);
  // The event tells only of changes, so the present state is fed in by hand; with a network there,
  // this starts a check at once.
  OnReachabilityChanged(Reachability::IsReachable());
}

void ReachabilityVerifier::OnDisable() {
  Reachability::OnChanged().Unsubscribe(this, &ReachabilityVerifier::OnReachabilityChanged);
  // A reply that comes while it is off is stale by the time it is on again.
  ++checkCount;
}

void ReachabilityVerifier::OnReachabilityChanged(bool isReachable) {
  if (isReachable) {
    Verify();
  } else {
    // Cutting the network also fails the check in flight. Without a new number its reply would
    // turn Offline into Error.
    ++checkCount;
    lastError.clear();
    SetStatus(NetStatus::Offline);
  }
}

void ReachabilityVerifier::Verify() {
  const int check = ++checkCount;
  const std::string url = Settings::GetString(kUrlSetting);
  if (url.empty()) {
    lastError.clear();
    SetStatus(NetStatus::NetVerified);
    return;
  }
  SetStatus(NetStatus::PendingVerification);
  HttpRequest request{.url = url, .timeoutSeconds = kCheckTimeoutSeconds, .maxReplyBytes = kMaxReplyBytes};
  Http::Send(std::move(request), this, [this, check](const HttpResponse& reply) {
    if (check == checkCount) OnReply(reply);
  });
}

void ReachabilityVerifier::OnReply(const HttpResponse& reply) {
  if (reply.error != HttpError::None) {
    // Set before SetStatus, whose listeners may read the reason.
    lastError = std::string(EnumName(reply.error));
    SetStatus(NetStatus::Error);
  } else if (const std::string answer = Settings::GetString(kAnswerSetting);
             !reply.IsSuccess() || reply.body.find(answer) == std::string::npos) {
    // Redirects are not followed, so a sign-in page that answers 302 ends here as "status 302".
    lastError = fmt::format("status {}", reply.status);
    SetStatus(NetStatus::Mismatch);
  } else {
    lastError.clear();
    SetStatus(NetStatus::NetVerified);
    return;
  }
  StartRoutine(RetryLater(checkCount));
}

Routine ReachabilityVerifier::RetryLater(int check) {
  co_await RealSeconds(retrySeconds);
  // After the wait, a changed number means that a newer check, a cut or a disable has made this
  // retry needless.
  if (check == checkCount && Reachability::IsReachable()) Verify();
}

void ReachabilityVerifier::SetStatus(NetStatus value) {
  if (value == status) return;
  status = value;
  onStatusChanged.Raise(value);
}

}  // namespace Platform
