#pragma once

#include <string>

#include "Ferrow/data/net/LoginPackets.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Task.h"
#include "Platform/net/ReachabilityVerifier.h"

/// Keeps the game in step with the server after start-up. Once it exists it refreshes the design tables as soon as the
/// build info is known and the network verified, once per run. It also logs in again when the network comes back
/// after a start without the server, and when the player connects a social account or signs in with the platform
/// account; when the server's account or save is not the one on the device, the Lobby is rebuilt from the merged data
/// by passing through the black scene.
///
/// Start-up asks for it in the first scene, so that every run, online or not, gets the newer tables; it outlives
/// scenes.
class BackgroundSyncManager : public MonoSingleton<BackgroundSyncManager> {
public:
  /// For the reachability status: a verified network starts a re-login unless one is fetching its build info.
  void TryReLogin(NetStatus status);
  /// Not awaited by its callers. `facebookLogin` and `appleLogin` name the settings' sign-in that asked for it.
  Task<> ReLogin(bool facebookLogin, bool appleLogin);
  /// The build info, as start-up fetches it; a forced update shows its question and the task still completes.
  Task<> GetBuildInfo();

  /// Whether the server's save replaces the device's so that the Lobby must be rebuilt: another account, or the same
  /// one with a higher sync version.
  static bool NeedsReload(int deviceUid, int deviceSyncVersion, int serverUid, int serverSyncVersion);

  /// A re-login is fetching its build info; other triggers are ignored meanwhile.
  bool isRequestingLogin = false;
  /// Whether this run's design-data refresh has ended.
  bool IsSpecRefreshDone() const { return isSpecRefreshDone; }

private:
  void Start() override;
  Task<> RefreshSpecData();
  void OnReLoginSuccess(const ResponsePacket_Login& reply, bool facebookLogin, bool appleLogin,
                        const std::string& authPlatform);
  void OnReLoginFail(bool facebookLogin);

  bool isSpecRefreshDone = false;
};
