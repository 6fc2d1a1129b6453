#pragma once

#include <string_view>

namespace Backend {

/// Gives the setting "serverUrl" a backend to point at: `serverFlag` unless that is empty, else the address that the
/// settings name, else a server started in this process, which keeps its data in the data folder and runs until
/// shutdown. Call it once the data folder is set and before the first request. Throws when the server cannot start.
void StartUnlessNamed(std::string_view serverFlag = {});

}  // namespace Backend
