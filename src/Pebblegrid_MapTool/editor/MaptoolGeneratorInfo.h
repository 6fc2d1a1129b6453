#pragma once

#include "Pebblegrid_MapTool/editor/InputControl.h"
#include "Pebblegrid_MapTool/editor/PieceIcon.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid::Maptool {

/// One row of the spawn table. Its node is named "Rate_<key>".
class MaptoolGeneratorInfo : public Component {
public:
  using Callback = std::function<void(MaptoolGeneratorInfo&)>;
  static constexpr int kDefaultRatio = 10;

  Kit::Widget Compose();
  void InitButton(BlockPtr info, const ObjectContainer& catalogue, Callback onChange, Callback onDelete);
  void GenerateResource();
  /// Shows its share of the ratios of all active rows.
  void SetProbability(std::int64_t total);
  const BlockPtr& BlockInfo() const { return blockInfo; }

  // No setter raises an event.
  /// Clamped, because a level with a negative or a huge ratio cannot be read.
  int GetGenerateRatio() const { return inputRatio->Clamp(inputRatio->GetValue()); }
  void SetGenerateRatio(int ratio) { inputRatio->SetText(ratio, false); }
  int GetGenerateLimit() const { return inputLimit->GetValue(); }
  void SetGenerateLimit(int limit) { inputLimit->SetText(limit, false); }
  bool GetFirstGenerateOn() const;
  void SetFirstGenerateOn(bool isOn);
  /// Whether it may spawn at the selected spawn point.
  bool IsActive() const { return isActive; }
  void SetActiveBlock(bool active);
  void OnClickActive();

  Ref<InputControl> inputRatio;
  Ref<InputControl> inputLimit;
  Ref<Toggle> toggleFirstGenerate;
  Ref<Label> textProbability;
  Ref<Image> imageBlock;
  Ref<Node> imageActive;
  Ref<Button> buttonDelete;
  Ref<Button> buttonActive;

private:
  void OnNumberChanged();
  void OnFirstGenerateChanged();
  void OnClickDelete();

  BlockPtr blockInfo;
  bool isActive = true;
  const ObjectContainer* container = nullptr;
  Callback onValueChange;
  Callback onClickDelete;
};

}  // namespace Pebblegrid::Maptool
