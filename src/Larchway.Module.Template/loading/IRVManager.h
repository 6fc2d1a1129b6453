#pragma once

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/net/ReachabilityVerifier.h"

/// Whether the game is online: `NetVerified` means it is, any other status that server calls, purchases and the online
/// screens are skipped. Screens subscribe to changes here rather than to the verifier.
class IRVManager : public MonoSingleton<IRVManager> {
public:
  NetStatus CurrentNetStatus() const { return internetReachabilityVerifier->Status(); }

  /// The method is called with each new status until it is removed, by the same object and method.
  template <class Owner, class Class>
  void AddOnNetworkStateChangeFunction(Owner* owner, void (Class::*method)(NetStatus)) {
    internetReachabilityVerifier->onStatusChanged.Subscribe(owner, method);
  }
  template <class Owner, class Class>
  void RemoveOnNetworkStateChangeFunction(Owner* owner, void (Class::*method)(NetStatus)) {
    internetReachabilityVerifier->onStatusChanged.Unsubscribe(owner, method);
  }

  /// Nothing to do: the verifier checks again on its own whenever the network comes back, and retries a failed check.
  void CheckCurrentNetStatus() {}

  /// On this manager's node unless another is given before it wakes.
  Ref<ReachabilityVerifier> internetReachabilityVerifier;

protected:
  void Awake() override;

private:
  void Start() override;
  void OnNetStatusChanged(NetStatus status);
};
