#pragma once

#include <string_view>

namespace Backend {

/// Gives the setting "serverUrl" a backend to point at: `serverFlag` unless that is empty, else the address that the
/// settings name, else a server started in this process, which keeps its data in the data folder and runs until
/// shutdown. Call it once the data folder is set and before the first request. Throws when the server cannot start.
void StartUnlessNamed(std::string_view serverFlag = {});

/// For tests of a failing game server: while `isOut`, the server started in this process refuses `path`
/// ("league/getRewardUserList") as out of service. Turning it on starts its count afresh.
void SetOutOfService(std::string_view path, bool isOut);
/// How many requests of `path` were refused since it was last set out of service.
int RefusedCount(std::string_view path);

}  // namespace Backend
