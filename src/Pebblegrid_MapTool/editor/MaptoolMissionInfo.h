#pragma once

#include "Pebblegrid_MapTool/editor/InputControl.h"
#include "Pebblegrid_MapTool/editor/PieceIcon.h"

namespace Pebblegrid::Maptool {

class MaptoolBoard;
class MaptoolSetGeneratorPanel;

/// How many of a trackable piece the level holds, on the board, in spawn limits and in presets.
int ExpectedGoalCount(const Block& piece, const MaptoolBoard& board, const MaptoolSetGeneratorPanel& spawns);

/// One goal. Its node is named "Goal_<collect key>".
class MaptoolMissionInfo : public Component {
public:
  using Callback = std::function<void(MaptoolMissionInfo&)>;

  Kit::Widget Compose();
  void InitButton(BlockPtr info, MaptoolBoard& board, MaptoolSetGeneratorPanel& spawns,
                  const ObjectContainer& catalogue, Callback onChange, Callback onDelete);
  void GenerateResource();
  /// Fills in the `ExpectedGoalCount`.
  void OnClickTracking();
  int GetGoalCount() const { return inputGoal->GetValue(); }
  /// Raises nothing.
  void SetGoalCount(int count) { inputGoal->SetText(count, false); }
  const BlockPtr& BlockInfo() const { return blockInfo; }

  Ref<InputControl> inputGoal;
  Ref<Label> textMissionWeight;
  Ref<Image> imageBlock;
  Ref<Button> buttonTracking;
  Ref<Button> buttonDelete;

private:
  void OnGoalChanged();
  void OnClickDelete() { onClickDelete(*this); }

  BlockPtr blockInfo;
  Ref<MaptoolBoard> maptoolBoard;
  Ref<MaptoolSetGeneratorPanel> blockGeneratorPanel;
  const ObjectContainer* container = nullptr;
  Callback onValueChange;
  Callback onClickDelete;
};

}  // namespace Pebblegrid::Maptool
