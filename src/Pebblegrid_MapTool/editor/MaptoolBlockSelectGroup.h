/*
 * Declares a titled set of palette buttons that are created, refreshed and marked together.
 */
#pragma once

#include "Pebblegrid_MapTool/editor/MaptoolBlockSelect.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

/// The pieces of one layer in a palette.
class MaptoolBlockSelectGroup : public Component {
public:
  Kit::Widget Compose();
  void InitGroup(const std::vector<BlockPtr>& blocks, const std::string& groupName, const ObjectContainer& container,
                 const MaptoolBlockSelect::Callback& onSelect);
  void Refresh();
  void SetSelect(const BlockPtr& selectedBlock);

  Ref<Label> textGroupName;
  // One for each piece given to InitGroup, in that order.
  std::vector<Ref<MaptoolBlockSelect>> buttons;

private:
  Ref<Node> buttonParent;
  // Instantiated under `buttonParent` for each piece; its root must carry a MaptoolBlockSelect.
  Template blockSelectPrefab;
};

}  // namespace Pebblegrid::Maptool
