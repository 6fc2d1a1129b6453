#pragma once

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/specials/ITarget.h"
#include "Platform/core/Object.h"

namespace Platform {
class Node;
}

namespace Pebblegrid {

class BlockObject;
class SlotObject;

/// A piece that is worth hitting.
class TargetBlock : public ITarget {
public:
  /// Whether the piece is there to be hit.
  static bool IsTargetAble(const BlockObject* view);
  /// Whether one more effect may aim at it.
  static bool IsAddableITargetList(const BlockObject* view);

  explicit TargetBlock(BlockObject* view);

  ObjType Type() const override { return ObjType::BlockObject; }
  bool IsMissing() const override;
  Node* GetNode() const override;
  /// Null once the piece has gone.
  BlockObject* Obj() const;

private:
  Lease<BlockObject> target;
  BlockPtr blockInfo;
};

/// A coloured piece, taken for want of anything better or to be turned into something else.
class TargetNormal : public TargetBlock {
public:
  static bool IsTargetable(const BlockObject* view);

  using TargetBlock::TargetBlock;
};

/// A cell, with whatever is in it.
class TargetSlot : public ITarget {
public:
  static bool IsTargetAble(const SlotObject* cell);
  static bool IsAddableITargetList(const SlotObject* cell);

  explicit TargetSlot(SlotObject* cell);

  ObjType Type() const override { return ObjType::SlotObject; }
  bool IsMissing() const override;
  Node* GetNode() const override;
  SlotObject* Obj() const;

private:
  Ref<SlotObject> pivot;
  size_t layerCount = 0;
  /// The pieces whose going makes the cell another target; coloured pieces and specials may come and go.
  std::vector<TargetBlock> targets;
};

/// A cell that a spreading floor should go into.
class TargetSpread : public TargetSlot {
public:
  static bool IsTargetAble(const SlotObject* cell);

  using TargetSlot::TargetSlot;

  bool IsMissing() const override { return !IsTargetAble(Obj()); }
};

using TargetNormalPtr = std::shared_ptr<TargetNormal>;
using TargetSlotPtr = std::shared_ptr<TargetSlot>;

}  // namespace Pebblegrid
