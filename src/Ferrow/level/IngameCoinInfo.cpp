#include "Ferrow/level/IngameCoinInfo.h"

#include "Platform/animation/Animator.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(IngameCoinInfo);

void IngameCoinInfo::Count(int value) {
  count = value;
  Refresh();
}

void IngameCoinInfo::Refresh() {
  if (textCount) textCount->SetText(std::to_string(count));
  // At once, so that coins landing in quick succession each restart the hop.
  if (anim) anim->CrossFade("Collect", 0);
}
