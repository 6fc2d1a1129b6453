#pragma once

#include "Ferrow/data/net/LoginPackets.h"
#include "Platform/Prelude.h"
#include "Platform/core/Task.h"

/// The fetch of the build info, which start-up and every re-login make the same way.
namespace BuildInfoFetch {

/// What stands in for a reply that has no record: this build's own version, no forced update, no staging.
ResponsePacket_GetBuildInfo Fallback();

/// Sends "version/getBuildInfo" and keeps the answer in `PlayerDataManager::buildInfo`: the reply, the fallback for a
/// reply whose id is -1, or none when the request failed. Completes when the answer is in.
Task<> Fetch();

/// Whether the kept build info tells this build to update before it plays.
bool IsForceUpdate();

/// The question that sends the player to the store page. Neither answer closes it: yes opens the store page, no
/// leaves the game.
void ShowForceUpdateQuestion();

}  // namespace BuildInfoFetch
