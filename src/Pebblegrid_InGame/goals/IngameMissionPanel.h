#pragma once

#include <string_view>
#include <vector>

#include "Pebblegrid_InGame/goals/Mission.h"
#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Platform {
class Camera;
}

namespace Pebblegrid {

class IngameMissionInfo;
struct ObjectContainer;

/// The row of goal widgets. It also tells the collect flights where on screen each goal is.
class IngameMissionPanel : public Component {
public:
  /// Returns every widget to the pool.
  virtual void ClearAll();
  /// The screen point of the goal with that collect key; (1, 1, 1) when there is none.
  virtual Vec3 GetMissionUIPosition(std::string_view key);
  /// The widget of the goal with that collect key, or null.
  virtual IngameMissionInfo* GetMissionInfo(std::string_view key);
  virtual void InitMission(const std::vector<MissionPtr>& missions);
  /// These two do nothing for a goal without a widget.
  virtual void RefreshMission(const MissionPtr& mission, int effectCount);
  virtual void AddMission(const MissionPtr& mission, int count);

  OrderedMap<MissionPtr, Ref<IngameMissionInfo>> missionUIList;
  Ref<Camera> uiCamera;
  Ref<Node> missionParent;
  /// Where the icons come from; it must outlive the panel. When null, the shipped catalogue.
  const ObjectContainer* objectContainer = nullptr;
  /// Its root has an `IngameMissionInfo`.
  Template missionInfoPrefab;
};

}  // namespace Pebblegrid
