/*
 * Keeps the lobby's room reachable through one process-wide reference, and loads and stores its
 * per-episode data in the preferences. Awake registers the room and then, except in TestScene,
 * loads it; LoadData runs the base load first and then reads the first build groups under the
 * current episode's key. Completing a build is refused here with an exception.
 */
#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Platform/scene/ComponentRegistry.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Preferences.h"

REGISTER_COMPONENT(EpisodeSpineManager);

namespace {

struct LobbyRoomState {
  Ref<EpisodeSpineManager> instance;
};
ProcessState<LobbyRoomState> lobbyRoom;

}  // namespace

EpisodeSpineManager* EpisodeSpineManager::Instance() { return lobbyRoom->instance.Get(); }

void EpisodeSpineManager::Awake() {
  lobbyRoom->instance = this;
  if (Scenes::Active().name != "TestScene") LoadData(nullptr, 0, 1);
}

void EpisodeSpineManager::OnDestroy() {
  // Another room may have registered itself before this one is destroyed, so only the room still
  // registered clears the reference.
  if (lobbyRoom->instance.Get() == this) lobbyRoom->instance = nullptr;
  BaseSpineManager::OnDestroy();
}

void EpisodeSpineManager::CompleteBuild(int /*categoryOrGroupNo*/) {
  throw std::logic_error("The lobby room has no group builds");
}

void EpisodeSpineManager::SaveUserSalonData() {
  const std::vector<int> values(userSalonData.begin(), userSalonData.end());
  Preferences::SetString(fmt::format("UserEpisodeSalonData_{0}", PlayerDataManager::CurrentEpisode()), ToJson(values));
}

void EpisodeSpineManager::LoadData(Node* objData, int episodeNo, int currentLevel) {
  BaseSpineManager::LoadData(objData, episodeNo, currentLevel);
  // Cleared before the read, so that absent or unreadable text leaves an empty list, not the
  // groups of an earlier load.
  jsonFirstBuildGroup.listData.clear();
  const std::string stored =
      Preferences::GetString(fmt::format("EpisodeSalonFirstBuildGroup_{0}", PlayerDataManager::CurrentEpisode()));
  if (stored.empty()) return;
  try {
    jsonFirstBuildGroup = FromJson<JsonFirstBuildGroup>(stored, "EpisodeSalonFirstBuildGroup");
  } catch (const std::exception& error) {
    Log::Warning("The room's first build groups do not read: {}", error.what());
  }
}
