#include "Pebblegrid_InGame/board/Slot_SpecialArea.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/view/SlotSpecialAreaIcons.h"

namespace Pebblegrid {
namespace {

/// Which of the view's sprite renderers shows the icon.
constexpr int kIconRenderer = 1;

}  // namespace

void Slot_SpecialArea::Initialize(SlotObject* object) {
  Slot::Initialize(object);
  if (auto* icons = object->resourceObject->GetNode().GetInChildren<SlotSpecialAreaIcons>())
    icons->Initialize(object, kIconRenderer);
}

}  // namespace Pebblegrid
