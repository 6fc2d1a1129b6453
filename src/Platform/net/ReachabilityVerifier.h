#pragma once

#include <string>

#include "Platform/core/Describe.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Component.h"

namespace Platform {

/// How far the device's connection to the internet has been verified.
DESCRIBED_ENUM(NetStatus,
               /// No network at all.
               Offline = 0,
               /// A network is there and the check is running.
               PendingVerification = 1,
               /// The check could not reach its address.
               Error = 2,
               /// The check reached something other than the expected answer, such as a hotel's sign-in page.
               Mismatch = 3, NetVerified = 4)

/// Tells whether the internet is really there, not only a network: when the device has one, it fetches the address in
/// the setting `netCheckUrl` and compares the reply with `netCheckAnswer`. With no address set, a network counts as
/// verified, which is how the game runs against its local backend.
///
/// The check never blocks a frame. It runs again whenever the network comes back, and after a failed check every
/// `retrySeconds` of real time for as long as the network stays. Listeners hear every change, on the main thread.
class ReachabilityVerifier : public Component {
public:
  NetStatus Status() const { return status; }
  /// Why the last check failed, for the log; empty after one that passed.
  const std::string& LastError() const { return lastError; }

  Event<NetStatus> onStatusChanged;
  float retrySeconds = 10;

  DESCRIBE(ReachabilityVerifier, retrySeconds)

private:
  void OnEnable() override;
  void OnDisable() override;

  void OnReachabilityChanged(bool isReachable);
  void Verify();
  void OnReply(const struct HttpResponse& reply);
  void SetStatus(NetStatus value);
  Routine RetryLater(int check);

  NetStatus status = NetStatus::Offline;
  std::string lastError;
  /// Counts the checks, so that a reply to one that a newer check replaced is ignored.
  int checkCount = 0;
};

}  // namespace Platform
