/*
 * Builds the shared key template on first request, and swaps a key's icon to suit the event it is
 * flown for.
 */
#include "Ferrow/lobby/widgets/EvenyKey.h"

#include "Ferrow/lobby/MNRes.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"

REGISTER_COMPONENT(EvenyKey);

namespace {

ProcessState<Template> keyTemplate;

}  // namespace

const Template& EvenyKey::MakeTemplate() {
  if (!*keyTemplate) *keyTemplate = Kit::TemplateOf<EvenyKey>("EvenyKey");
  return *keyTemplate;
}

void EvenyKey::Init(GameEndInfo::EventType type) {
  if (!imgItem) return;
  const Sprite* icon = MNRes::Instance().GetEventSprietData(type);
  // An event without an icon gets an empty sprite, so a reused key can't go on showing the icon of
  // its last event.
  imgItem->SetSprite(icon ? *icon : Sprite());
}
