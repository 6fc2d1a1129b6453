#pragma once

#include "Pebblegrid_MapTool/editor/MaptoolTutorialDirectionSelect.h"
#include "Pebblegrid_MapTool/editor/MaptoolTutorialSelect.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

class MaptoolBoard;

/// The steps of a level's tutorial. While the panel shows, the current step's cells are on the board and edited there.
/// Its fields refuse what the level format cannot hold: a "-" or "/" in the text, and a negative anchor.
class MaptoolTutorialSelectPanel : public Component {
public:
  Kit::Widget Compose();
  void InitLists(const std::vector<TutorialInfo>& records);
  /// The steps as a level record stores them.
  std::string GetValue() const;
  bool IsAnyInputFieldFocus() const;

  void OnAdd();
  void OnSelect(MaptoolTutorialSelect* row);
  void OnRemove(MaptoolTutorialSelect* row);
  void OnDirectionSelect(TutorialInfo::MoveType type);
  void OnTextEndEdit(const std::string& typed);
  void OnPositionTypeSelect(int index);
  void OnPositionValueChanged(const std::string& typed);
  void OnSlotChanged();
  void InitAnchorType();

  /// Set by whoever embeds the panel, before it is first shown. The panel listens to it by itself.
  Ref<MaptoolBoard> board;
  std::vector<Ref<MaptoolTutorialSelect>> tutorials;
  Ref<MaptoolTutorialSelect> currentTutorial;
  Ref<Node> editPanel;
  Ref<MaptoolTutorialDirectionSelect> tutorialDirections;
  Ref<TextField> tutorialText;
  Ref<TextField> tutorialAnchor;
  Ref<Dropdown> tutorialAnchorSelect;

private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  MaptoolTutorialSelect& AddRow(TutorialInfo record);

  Ref<ToggleGroup> selectGroup;
  Ref<Node> tutorialParent;
  Template tutorialPrefab;
};

}  // namespace Pebblegrid::Maptool
