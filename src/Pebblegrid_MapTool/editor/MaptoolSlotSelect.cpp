/*
 * Fills one button of the cell palette from a kind of cell and passes that kind on when the button
 * is clicked. `InitButton` has to run first, since it stores the kind and the catalogue that
 * `Refresh` reads.
 */
#include "Pebblegrid_MapTool/editor/MaptoolSlotSelect.h"

#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid::Maptool {

void MaptoolSlotSelect::InitButton(SlotPtr info, const ObjectContainer& catalogue,
                                   std::function<void(const SlotPtr&)> onClick) {
  slotInfo = std::move(info);
  container = &catalogue;
  GetNode().name = "Cell_" + slotInfo->SlotID();
  textName->SetText(slotInfo->ClassName());
  // Clearing first keeps a second call from leaving the earlier handler in place next to the new
  // one.
  buttonSelect->onClick.Clear();
  buttonSelect->onClick.Subscribe(Lifetime(this), [this, onClick = std::move(onClick)] { onClick(slotInfo); });
  Refresh();
}

void MaptoolSlotSelect::Refresh() {
  const ResourceObject* view = container->FindResource(*slotInfo);
  // A kind without a view in the catalogue hides its icon; the button and its name stay.
  imageSlot->SetEnabled(view != nullptr);
  if (!view) return;
  imageSlot->SetSprite(view->commonIcon);
  imageSlot->SetNativeSize();
  imageSlot->GetNode().SetLocalRotation(view->GetNode().LocalRotation());
}

void MaptoolSlotSelect::SetSelect(const SlotPtr& selected) { imageSelect->SetActive(selected == slotInfo); }

}  // namespace Pebblegrid::Maptool
