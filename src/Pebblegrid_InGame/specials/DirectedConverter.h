#pragma once

#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/Activates.h"
#include "Pebblegrid_InGame/specials/Targets.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Turns a number of coloured pieces into another kind, throwing a picture of it onto each. Its parameter is the
/// number and the key, as in "3-O3". It chooses its pieces in the frame after its creation, so its creator can set the
/// options below first. Whatever it fails to make is handed on to another converter of its kind.
class DirectedConverter : public Activate, public ITargetUser {
public:
  void Initialize(SlotObject* cell, const std::string& text, float delay, const std::string& spreadBlockKeyID) override;
  /// Also for its creator to cancel it: the chosen pieces are let go.
  void OnDespawn() override;
  Routine ActivateCoroutine() override;

  void SetSpawnPositionOffset(const Vec3& pos) { spawnOffset = pos; }
  /// Whether it has chosen its pieces, or given up.
  bool IsReady() const { return isReady; }
  bool IsEnd() const { return isEnd; }

  /// Seconds that a picture flies.
  float effectDelay = 0;
  /// Makes no more pieces than the level's spawn table still allows.
  bool isAffectByDropCount = false;
  /// Waits until there are enough pieces to choose, for as long as the level is being played.
  bool isWaitIfCannotCreateExactAmount = false;
  /// While this is set it holds the chosen pieces and throws nothing.
  bool isNeedToWait = false;
  /// Where the pictures start, from the converter.
  Vec3 spawnOffset{0};

  DESCRIBE_DERIVED(DirectedConverter, Activate, effectDelay)

private:
  virtual std::vector<TargetNormalPtr> FindTargets(int wanted) const = 0;
  virtual Activates Kind() const = 0;

  Routine InitBlockList();
  Routine ConvertBlockCoroutine(TargetNormalPtr block);
  BlockObject* Replace(BlockObject& piece) const;
  void LetGo(const TargetBlock& block);
  void HandOnRemainder() const;

  std::string parameter;
  BlockKey convertTo;
  int count = 1;
  std::vector<TargetNormalPtr> blockList;
  std::vector<Lease<BlockObject>> createdBlockList;
  bool isReady = false;
  bool isEnd = false;
};

/// Takes its pieces from anywhere, but no orange ones.
class BlockConverterAnywhere : public DirectedConverter {
  std::vector<TargetNormalPtr> FindTargets(int wanted) const override;
  Activates Kind() const override { return Activates::Common_BlockConvert_Normal_All; }
};

/// Takes the highest pieces.
class BlockConverterTop : public DirectedConverter {
  std::vector<TargetNormalPtr> FindTargets(int wanted) const override;
  Activates Kind() const override { return Activates::Common_BlockConvert_Normal_Top; }
};

}  // namespace Pebblegrid
