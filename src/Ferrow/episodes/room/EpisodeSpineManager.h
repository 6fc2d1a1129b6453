#pragma once

#include <vector>

#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Node;
}

/// A first choice of a group of the room.
struct FirstBuildGroup {
  int episode = 0;
  int group = 0;

  DESCRIBE(FirstBuildGroup, episode, group)
};

struct JsonFirstBuildGroup {
  std::vector<FirstBuildGroup> listData;

  DESCRIBE(JsonFirstBuildGroup, listData)
};

/// The room of the Lobby scene, on the home page behind the counters and the play button.
class EpisodeSpineManager : public BaseSpineManager {
public:
  /// The lobby room, or null outside the lobby.
  static EpisodeSpineManager* Instance();

  Kit::Widget Compose();

  void CompleteBuild(int categoryOrGroupNo) override;
  void SaveUserSalonData() override;
  void LoadData(Node* objData, int episodeNo, int currentLevel) override;

  JsonFirstBuildGroup jsonFirstBuildGroup;

  DESCRIBE(EpisodeSpineManager)

protected:
  void Awake() override;
  void OnDestroy() override;
};
