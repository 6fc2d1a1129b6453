#pragma once

#include "Pebblegrid_InGame/view/Effect.h"

namespace Pebblegrid {

class Block;
class BlockObject;
class SpriteAssistant;

/// The picture of a piece that is crossing a gap in the board: it slides out of the cell above the gap while the real
/// piece slides into the one below. Its parameter is the piece's key.
class Effect_FakeBlockDrop : public Effect {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  /// The real piece and the cell that it is falling into.
  void SetTarget(BlockObject* piece, SlotObject* destination);

  Ref<SpriteAssistant> spriteAssistant;

  DESCRIBE_DERIVED(Effect_FakeBlockDrop, Effect, spriteAssistant)

private:
  void LateUpdate() override;

  Ref<BlockObject> target;
  std::shared_ptr<Block> targetBlock;
  Ref<SlotObject> targetSlot;
};

}  // namespace Pebblegrid
