#pragma once

#include <string>
#include <vector>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/specials/Activates.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

class BlockObject;
class SlotObject;
struct CrushInfo;
struct RangeInt;

/// The pieces that an activation is going to crush, in the order they were noted, each once. An entry empties when its
/// piece has gone.
class ExpectedCrushes {
public:
  /// Returns whether the piece is new.
  bool insert(Lease<BlockObject> piece);
  /// For a piece that cannot be among them yet; a checked build makes sure.
  void InsertNew(Lease<BlockObject> piece);
  bool contains(const Lease<BlockObject>& piece) const;
  void clear() { members.clear(); }
  size_t size() const { return members.size(); }
  /// Makes room for that many more at once.
  void reserve_more(size_t count) { members.reserve(members.size() + count); }

private:
  std::vector<Lease<BlockObject>> members;
};

/// What a special piece, a combination or an obstacle does to the board. `BoardManager::CreateActivate` takes one from
/// the pool and puts it under its cell, and it gives itself back, so keep a `Lease` of it across frames. Its fields
/// keep the values of its last use; each kind resets its own in `Initialize`.
class Activate : public Component {
public:
  /// The id by which an activation is told to carry this floor; empty for none.
  static std::string SpreadKeyOf(const BlockPtr& floor);

  /// Enters the board's working activations and runs `ActivateCoroutine` to its first wait. A kind reads its parameter
  /// and then calls this.
  virtual void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                          const std::string& spreadBlockKeyID);
  /// Releases the cells that it still holds, leaves the board's list and returns to the pool, which stops its routines.
  virtual void OnDespawn();
  virtual Routine ActivateCoroutine() = 0;

  void PlayCreateSound() const;

  /// The kind of piece that its crushes name as their source.
  BlockKey crushBlockKey;
  /// The floor that its crushes carry. Without an id it takes the floor of its own cell.
  BlockKey spreadBlockKey;
  /// The pivot.
  Ref<SlotObject> slot;
  /// Seconds between its creation and its effect.
  float createDelay = 0;
  /// The pieces that it is going to crush, for obstacles that look ahead. An entry empties when its piece has gone. A
  /// blast leaves out a plain piece that an earlier one has already left without hit points: that one counts as
  /// crushed by its hit points alone.
  ExpectedCrushes expectCrushList;
  std::string createSoundId;
  /// The visuals that stay hidden during the creation delay.
  std::vector<Ref<Node>> activeList;
  /// An explosion that shows with them, if any, as an effect of its own: the explosions of one template that show in
  /// the same frame are one effect with a place for each (`BoardManager::ShowBurst`), where a colour special sets off
  /// hundreds of bombs at once.
  Template blast;
  /// Where it stands in the board's `workingActivates`, while it is there.
  size_t workingAt = 0;

  DESCRIBE(Activate, crushBlockKey, spreadBlockKey, createSoundId, activeList, blast)

protected:
  /// What `Initialize` does before it runs `ActivateCoroutine`: a kind that runs its steps otherwise calls this.
  void Enter(SlotObject* cell, float delay, const std::string& spreadBlockKeyID);
  /// Whether the level is won or lost. It cannot end while an activation is at work, so none may wait for room then.
  static bool IsLevelDecided();

  /// The usual opening of `ActivateCoroutine`: waits out the creation delay, if any, with `activeList` hidden, and then
  /// shows them and `blast`.
  Routine WaitCreateDelay();
  /// Without a creation delay, does on the spot what `WaitCreateDelay` would and returns true; else does nothing. For
  /// the breakers, of which a colour special sets off hundreds in one frame: a routine nested in each opening costs
  /// its frame and a step in and out of it.
  bool OpenAtOnce();
  /// Notes the top piece of a cell in `expectCrushList`.
  void ExpectCrush(const SlotObject& cell);
  /// The same, for an activation that visits each cell once and notes nothing else: only a piece that covers several
  /// cells can have been noted at another, so only such a piece is looked for in the list.
  void ExpectCrushInArea(const SlotObject& cell);
  /// `ExpectCrushInArea` and then `SlotObject::OnCrush` for each cell of a rectangle, in the order of
  /// `BoardManager::VisitSlots`. A cell whose one piece covers it alone is read from its `CellTop` while the board's
  /// pieces stay as they were, and one left with nothing to do (empty, or a plain piece without hit points) is not read
  /// at all until they change; checked builds read the cell all the same and stop on a difference.
  void CrushArea(Vec2i pos, const RangeInt& xRange, const RangeInt& yRange, const CrushInfo& crush);

  /// Locks a cell until it is released or this activation despawns. Releasing may start a match.
  void HoldCell(SlotObject& cell);
  /// Does nothing for a cell that this activation does not hold.
  void ReleaseCell(SlotObject& cell);
  /// In the order they were taken.
  void ReleaseCells();

private:
  void HideParts();
  /// With `blast` at `position`, where the activation stands.
  void ShowParts(const Vec3& position);

  std::vector<Ref<SlotObject>> heldCells;
};

}  // namespace Pebblegrid
