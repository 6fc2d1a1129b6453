#pragma once

#include "Pebblegrid_MapTool/editor/MaptoolSlotSelect.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

/// The palette of the kinds of cell.
class MaptoolSlotSelectPanel : public Component {
public:
  Kit::Widget Compose();
  void InitSlots(const std::vector<SlotPtr>& slotInfos, const ObjectContainer& container);
  void OnSelect(const SlotPtr& slotInfo);
  void RefreshAllBlock();
  /// Null until one is chosen.
  const SlotPtr& SelectedSlotInfo() const { return selected; }

  std::vector<Ref<MaptoolSlotSelect>> slots;

private:
  SlotPtr selected;
  Ref<Node> slotParent;
  Template slotSelectPrefab;
};

}  // namespace Pebblegrid::Maptool
