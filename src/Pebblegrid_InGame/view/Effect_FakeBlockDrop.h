#pragma once

#include "Pebblegrid_InGame/view/Effect.h"

namespace Pebblegrid {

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
  void LateUpdate() override { Follow(); }
  void Follow();

  /// Empty once the piece is gone, even if its object carries another by then.
  Lease<BlockObject> target;
  Ref<SlotObject> targetSlot;
};

}  // namespace Pebblegrid
