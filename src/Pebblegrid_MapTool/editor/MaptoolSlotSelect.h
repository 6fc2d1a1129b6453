/*
 * A palette button that keeps one kind of cell, shows its icon and hands the kind to a callback on
 * a click.
 */
#pragma once

#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Pebblegrid_InGame/board/Slot.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// One kind of cell in its palette. Its node is named "Cell_<id>".
class MaptoolSlotSelect : public Component {
public:
  Kit::Widget Compose();
  void InitButton(SlotPtr info, const ObjectContainer& catalogue, std::function<void(const SlotPtr&)> onClick);
  void Refresh();
  void SetSelect(const SlotPtr& selected);
  const SlotPtr& SlotInfo() const { return slotInfo; }

  Ref<Button> buttonSelect;
  Ref<Node> imageSelect;
  Ref<Image> imageSlot;

private:
  SlotPtr slotInfo;
  // Not owned and null until `InitButton`, so the catalogue has to outlive the button.
  const ObjectContainer* container = nullptr;
  Ref<Label> textName;
};

}  // namespace Pebblegrid::Maptool
