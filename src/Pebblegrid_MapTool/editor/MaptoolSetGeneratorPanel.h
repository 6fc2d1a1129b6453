#pragma once

#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolGeneratorInfo.h"
#include "Pebblegrid_MapTool/editor/MaptoolGeneratorPresetInfo.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

/// What the spawn points drop. Ratios, limits and first-fill flags belong to the level; the active marks and the
/// presets belong to the selected spawn point, into which the owner copies them after every change.
class MaptoolSetGeneratorPanel : public Component {
public:
  using Callback = std::function<void(MaptoolSetGeneratorPanel&)>;

  Kit::Widget Compose();
  void InitBlocks(const ObjectContainer& catalogue, Callback onChanged);
  /// Whether the add button adds a row rather than a preset.
  void SetRateMode(bool isRate) { isRateMode = isRate; }

  void CreateRateInfo(BlockPtr block, int ratio, int limit, bool firstGenerate);
  void DeleteInfo(MaptoolGeneratorInfo& row);
  void OnValueChange(MaptoolGeneratorInfo& row);
  /// Removes the rows; the presets stay.
  void ClearAll();
  bool IsAlreadyExist(const Block& block) const;

  /// Inserts it after the current preset, or last.
  void CreatePresetInfo(BlockPtr block);
  void DeletePresetInfo(MaptoolGeneratorPresetInfo& preset);
  void SelectPresetInfo(MaptoolGeneratorPresetInfo& preset);
  void ClearPresetInfo();

  /// Shows a spawn point's settings, or with null, that none is selected.
  void SetActiveList(const OrderedSet<std::string>* excluded, const std::vector<std::string>* presets);
  void RefreshAll();

  /// The spawn table as a level record stores it.
  std::string GetGlobalGanerateData() const;
  /// The key texts of all rows, of the inactive rows, and of the presets.
  OrderedSet<std::string> GetTotalList() const;
  OrderedSet<std::string> GetBlockExcludeList() const;
  std::vector<std::string> GetGeneratorPresetData() const;
  /// The limit of each row that is no common piece.
  OrderedMap<BlockKey, int> GetGlobalGenerateBlocks() const;

  std::vector<Ref<MaptoolGeneratorInfo>> infoList;
  /// In the order they drop.
  std::vector<Ref<MaptoolGeneratorPresetInfo>> presetList;
  Ref<MaptoolGeneratorPresetInfo> currentPresetInfo;
  Ref<MaptoolBlockSelectPanel> blockSelectPanel;
  Ref<Button> buttonGenerate;

private:
  void OnClickGenerate();
  void InsertPreset(BlockPtr block);
  void Announce();

  bool isRateMode = true;
  const ObjectContainer* container = nullptr;
  Callback onValueChanged;
  Ref<Node> generateInfoParent;
  Ref<Node> generatePresetInfoParent;
  Template infoPrefab;
  Template presetPrefab;
};

}  // namespace Pebblegrid::Maptool
