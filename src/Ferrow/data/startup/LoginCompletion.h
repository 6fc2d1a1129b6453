#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Ferrow/data/net/LoginPackets.h"
#include "Platform/Prelude.h"
#include "Platform/core/Task.h"

/// Finishes the login of start-up. It waits until the network's state is known and the build info has been fetched,
/// then logs in to the game server when it can; otherwise it goes on offline and leaves a re-login waiting for the
/// network. Either way it merges and uploads the save, applies what the reply carries beyond the save, fetches the A/B
/// test assignment and reports the login to attribution. Start-up's next scene waits for it to end.
class LoginCompletion {
public:
  /// What one run keeps. The network callbacks only fill it; everything else happens in the run itself.
  struct Run {
    /// "facebook" or "guest".
    std::string authPlatform;
    bool isLoginSuccess = false;
    /// No login was possible, or the request failed.
    bool isLoginFail = false;
    std::optional<ResponsePacket_Login> serverUserDataPacket;
    bool isNew = false;
    /// The A/B test request has ended.
    bool reqEnd = false;
  };

  /// `isBuildInfoPending` tells whether start-up's build-info fetch is still under way; after a forced update it never
  /// ends, and neither does this task.
  static Task<> Process(std::string authPlatform, std::string authId, std::string nickName,
                        std::function<bool()> isBuildInfoPending);

private:
  static void OnLogin(const ResponsePacket_Login& reply);
};
