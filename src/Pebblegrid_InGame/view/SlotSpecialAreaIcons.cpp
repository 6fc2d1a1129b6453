/*
 * Moves a cell's icon one step through its generator's block keys at each "ChangeSprite" event of
 * an animator at or above the node. `Awake` hooks up the event, and until `Initialize` has set a
 * cell with a generator, the event does nothing.
 */
#include "Pebblegrid_InGame/view/SlotSpecialAreaIcons.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(SlotSpecialAreaIcons);

void SlotSpecialAreaIcons::Initialize(SlotObject* cell, int rendererIndex) {
  slot = cell;
  spriteAssistantIndex = rendererIndex;
  index = 0;
}

void SlotSpecialAreaIcons::Awake() {
  if (Animator* animator = GetNode().GetInParents<Animator>())
    animator->On("ChangeSprite", this, [this] { ChangeSprite(); });
}

void SlotSpecialAreaIcons::ChangeSprite() {
  if (!slot || !slot->generator) return;
  const std::vector<BlockKey>& blockKeys = slot->generator->GetSpecificBlockKeys();
  // The index moves before the sprite is set, so the first change shows the second key: with three
  // keys the order is 1, 2, 0.
  index = (index + 1) % blockKeys.size();
  // A key without a sprite leaves the former icon on show, though the index has moved on.
  slot->resourceObject->SpriteAssistant()->SetSprite(blockKeys[index].ToString(), spriteAssistantIndex);
}

}  // namespace Pebblegrid
