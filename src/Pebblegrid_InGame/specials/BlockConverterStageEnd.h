#pragma once

#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/Targets.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

class Effect_TrailTarget;

/// The bonus for winning with moves to spare: each becomes a rocket or a bomb on a coloured piece, and then every
/// special on the board goes off, wave after wave. A tap skips it. The game derives from it to pay coins.
class BlockConverterStageEnd : public Activate {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  /// Runs when the waves are over and at every tap, so perhaps twice. An override starts `DespawnCoroutine` itself.
  void OnDespawn() override;
  Routine ActivateCoroutine() override;

protected:
  /// A special is about to be set off; it is still in its cell.
  virtual void OnBlockCrush([[maybe_unused]] BlockObject& block) {}
  void Update() override;
  /// Leaves at once after a skip, and otherwise when the board is at rest.
  Routine DespawnCoroutine(bool isSkipped);

  /// One piece for each move that was left, whether or not it comes to be placed. They are used from the end.
  std::vector<BlockPtr> randomSpecialKeyList;
  /// The moves that have not been converted.
  int moveCount = 0;
  bool isSkip = false;

private:
  static std::vector<BlockPtr> GetRandomSpecialBlockKey(int count);
  static std::vector<TargetNormalPtr> GetNormalBlocks();
  Routine ConvertBlockCoroutine(Lease<BlockObject> block, float delay);
  Routine CrushWave();
  void RemoveTrail(const BlockObject& block);

  Vec3 moveTextUIPosition{0};
  std::vector<std::pair<Lease<BlockObject>, Lease<Effect_TrailTarget>>> effectList;
  /// The specials of this wave that wait for their turn.
  std::vector<Lease<BlockObject>> wave;
};

}  // namespace Pebblegrid
