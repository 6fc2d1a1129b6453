/*
 * Declares the row that holds one goal of the level, with its piece, its count and its buttons.
 * The row does not remove itself or keep any list: it reports edits and deletion through two
 * callbacks, and MaptoolMissionPanel acts on them.
 */
#pragma once

#include "Pebblegrid_MapTool/editor/InputControl.h"
#include "Pebblegrid_MapTool/editor/PieceIcon.h"

namespace Pebblegrid::Maptool {

class MaptoolBoard;
class MaptoolSetGeneratorPanel;

/// One goal. Its node is named "Goal_<collect key>".
class MaptoolMissionInfo : public Component {
public:
  using Callback = std::function<void(MaptoolMissionInfo&)>;

  Kit::Widget Compose();
  void InitButton(BlockPtr info, MaptoolBoard& board, MaptoolSetGeneratorPanel& spawns,
                  const ObjectContainer& catalogue, Callback onChange, Callback onDelete);
  void GenerateResource();
  /// Fills in the count that takes every such piece of the level.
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
  // The panel's callback discards this row, so nothing here may touch the row after the call.
  void OnClickDelete() { onClickDelete(*this); }

  BlockPtr blockInfo;
  Ref<MaptoolBoard> maptoolBoard;
  Ref<MaptoolSetGeneratorPanel> blockGeneratorPanel;
  // Borrowed, not owned: the catalogue must outlive the row.
  const ObjectContainer* container = nullptr;
  Callback onValueChange;
  Callback onClickDelete;
};

}  // namespace Pebblegrid::Maptool
