#pragma once

#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolMissionInfo.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

/// The level's goals.
class MaptoolMissionPanel : public Component {
public:
  using Callback = std::function<void(MaptoolMissionPanel&)>;
  /// As a goal's count: have it worked out, if the kind is trackable.
  static constexpr int kTrack = -1;

  Kit::Widget Compose();
  void InitBlocks(const ObjectContainer& catalogue, Callback onChanged);
  void CreateMission(BlockPtr block, int goalValue);
  void OnValueChange(MaptoolMissionInfo& row);
  void DeleteInfo(MaptoolMissionInfo& row);
  void ClearAll();
  bool IsAlreadyExist(const Block& block) const;

  /// The goals as a level record stores them.
  std::string GetMissionData() const;
  std::vector<std::pair<BlockPtr, int>> GetMissionList() const;
  int GetTotalMissionCost() const;

  /// These two are set by whoever embeds the panel.
  Ref<MaptoolBoard> maptoolBoard;
  Ref<MaptoolSetGeneratorPanel> blockGeneratorPanel;
  std::vector<Ref<MaptoolMissionInfo>> infoList;
  Ref<MaptoolBlockSelectPanel> blockSelectPanel;
  Ref<Button> buttonGenerate;

private:
  void Update() override;
  void OnClickGenerate();

  const ObjectContainer* container = nullptr;
  Callback onValueChanged;
  Ref<Label> textTotalCost;
  Ref<Node> missionInfoParent;
  Template infoPrefab;
};

}  // namespace Pebblegrid::Maptool
