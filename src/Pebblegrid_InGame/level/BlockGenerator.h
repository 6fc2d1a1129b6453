#pragma once

#include <deque>
#include <vector>

#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/core/Object.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

class BlockObject;
class SlotObject;

/// A spawner: it sits on a cell and drops a new piece into it from above whenever the cell has none. All spawners draw
/// from one table, which holds each key's weight and how many of it are left.
class BlockGenerator : public Component {
public:
  using DropTable = OrderedMap<BlockKey, DropInfoPtr>;

  /// The spawn table of this play. Obstacles add rows to it and read what is left.
  static inline ProcessState<DropTable> GlobalDropInfo;
  /// Whether dynamic difficulty has chosen a piece in this play.
  static inline ProcessState<bool> IsDynamicActivatedLeastOnce;

  /// Replaces the table. Throws a `FormatError` for a row without an id or a repeated key.
  static void SetGlobalDrop(const std::vector<DropInfoPtr>& rows);
  /// Uses up one of the key, or gives one back. Keys without a row or without a limit are not affected.
  static void ReduceDropInfo(const BlockKey& key);
  static void AddDropInfo(const BlockKey& key);
  /// The keys that may fill an empty cell of a new board, drawn into a weighted random order again for each cell. The
  /// rows are picked from the table once; what is left of each is read at every draw.
  class FillOrder {
  public:
    FillOrder();
    /// The keys of the rows not used up, in a weighted random order: the same draws as a new list of them would take.
    /// Valid until the next draw.
    const std::vector<const BlockKey*>& Draw();

  private:
    std::vector<std::pair<BlockKey, DropInfoPtr>> rows;
    std::vector<std::pair<const BlockKey*, int>> weighted;
    std::vector<const BlockKey*> ordered;
  };
  /// The same, but only the coloured pieces of which at least `count` are left.
  static std::vector<BlockKey> GetBlockKeysCanCreateLeastCountFromGlobal(int count);

  /// A spawner without keys removes itself.
  void Initialize(SlotObject* cell, const SlotDropInfo& info);

  const std::vector<BlockKey>& GetSpecificBlockKeys() const { return specificDropInfo; }
  /// Draws the next piece. The empty key means none this time.
  BlockKey GetBlockKeyToCreate();
  /// At most `variety` of this spawner's keys that are not used up, in a weighted random order.
  std::vector<BlockKey> GetBlockKeyToCreate(int variety) const;

  bool IsDroppableNewBlock() const;
  /// Whether no draw can give a piece any more. The board must not wait for such a spawner to fill its cell.
  bool IsExhausted() const;
  static bool IsGameEndWithSuccess();
  static bool IsDynamicBalanceActive();

  Ref<SlotObject> slot;
  /// Seconds since it last dropped a piece or its cell passed one on.
  float dropWaitTime = 0;

private:
  void LateUpdate() override;
  /// Returns false when nothing came of it.
  bool Spawn();

  std::vector<BlockKey> specificDropInfo;
  /// Where each of `specificDropInfo` was found in the spawn table the last time it was looked up.
  mutable std::vector<size_t> rowPlaces;
  std::deque<BlockKey> presetDropInfo;
  /// What stood in the cell after the previous step; the next piece falls in just behind it.
  Lease<BlockObject> lastBlock;
  /// Room for the weights of a draw, kept from one draw to the next.
  std::vector<std::pair<const BlockKey*, float>> drawWeights;
  OrderedMap<BlockKey, float> dynamicWeights;
};

}  // namespace Pebblegrid
