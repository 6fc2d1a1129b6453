/*
 * Uses the verifier it was given or puts one on its own node in `Awake`, so that `Start` can
 * subscribe through it and log each new status, with the last error on `Error`.
 */
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/Log.h"

void IRVManager::Awake() {
  MonoSingleton::Awake();
  if (Find() != this) return;
  if (!internetReachabilityVerifier) internetReachabilityVerifier = &GetNode().GetOrAdd<ReachabilityVerifier>();
}

void IRVManager::Start() { AddOnNetworkStateChangeFunction(this, &IRVManager::OnNetStatusChanged); }

void IRVManager::OnNetStatusChanged(NetStatus status) {
  if (status == NetStatus::Error)
    Log::Info("network: {} ({})", EnumName(status), internetReachabilityVerifier->LastError());
  else
    Log::Info("network: {}", EnumName(status));
}
