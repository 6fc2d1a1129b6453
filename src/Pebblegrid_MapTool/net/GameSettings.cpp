/*
 * Loads the tool server's address and data set prefix from the settings and keeps them in one
 * shared instance.
 */
#include "Pebblegrid_MapTool/net/GameSettings.h"

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/Settings.h"

namespace Pebblegrid {

GameSettings::GameSettings() : prefix(Settings::GetString("toolPrefix")), serverURL(Settings::GetString("serverUrl")) {
  // Endpoints are appended without a leading slash, so "host/app" must become "host/app/".
  if (!serverURL.ends_with('/')) serverURL += '/';
}

GameSettings& GameSettings::Instance() {
  static ProcessState<GameSettings> instance;
  return *instance;
}

}  // namespace Pebblegrid
