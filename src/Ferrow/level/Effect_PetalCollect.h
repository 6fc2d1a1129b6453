#pragma once

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

class BlockObject;
class SpriteAssistant;
struct EventInfo;

/// A petal of the running flower event that rides on a coloured piece. Whenever that piece goes, matched, blasted or
/// changed into something else, the petal counts as gathered, once, and floats away.
class Effect_PetalCollect : public Effect {
public:
  /// `parameter` is the petal's key, "PetalWhite" or "PetalRed".
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  void SetTarget(BlockObject* piece);
  void OnMatch(const EventInfo& info);
  /// Counts the petal and plays it out before it goes back to the pool.
  void OnDespawn() override;

  Lease<BlockObject> target;
  /// The piece that the view carried when the petal sat on it; a view reissued to another piece no longer counts.
  BlockPtr blockInfo;
  bool isDespawning = false;
  bool isInitialized = false;
  float despawnAnimationDelay = 0;
  /// Seconds that a petal waits after a match before it floats off, so that the match is seen first.
  float despawnAnimationDelayWhenMatch = 0.15f;
  Ref<SpriteAssistant> spriteAssistant;

  DESCRIBE_DERIVED(Effect_PetalCollect, Effect, despawnAnimationDelayWhenMatch, spriteAssistant)

private:
  void LateUpdate() override;
  Routine PlayOut();
};

}  // namespace Pebblegrid
