#pragma once

#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/board/Direction.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Platform/core/Routine.h"

namespace Platform {
class ParticleSystem;
}

namespace Pebblegrid {

/// Sweeps lines from its pivot to the edge of the board, a cell at a time. With the parameter "Y" the straight lines
/// begin beside the pivot.
class LineBreaker : public Activate {
public:
  /// It despawns this long after its lines start, and a cell that it has not reached by then is spared.
  static constexpr float kLifeSeconds = 1;
  /// While no more than this many activations are at work on the board, every rocket that takes off shows all the
  /// particles of its template: its exhaust, flash and smoke. With more, one in so many does, so that about this many
  /// show them: hundreds of rockets in flight on a large board then throw out about as many particles, from as few
  /// systems, as this many do, while each one still flies and leaves its wake. A board of 9x9 cells never has so many
  /// at once.
  static constexpr size_t kFullParticles = 40;

  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;

  /// Each line is twice this less one cells wide.
  int thickAmount = 1;
  std::vector<Direction> direction;
  int power = 1;
  /// Seconds from one cell to the next.
  float effectDelay = 0;
  /// How long the whole sweep takes. It is known once the creation delay is over, as is `maxCount`.
  float despawnDelay = 0;
  bool isExceptPivot = false;
  /// The length of the longest line.
  int maxCount = 0;

  DESCRIBE_DERIVED(LineBreaker, Activate, thickAmount, direction, power, effectDelay)

private:
  /// Null for a hole, so that a cell's place in the line is its distance.
  using Line = std::vector<SlotObject*>;

  std::vector<Line> GetSlotList();
  /// Switches the particle systems among its parts on or off for the number of activations at work now (see
  /// `kFullParticles`), before they show.
  void ShareParticles();
  void Sweep(const std::vector<Line>& lines);
  Routine CrushAfterEffDelay(Ref<SlotObject> cell, CrushInfo info);
  /// A cell that the sweep reaches later, the game time from the sweep's start until then, and what the crush there
  /// has of its own: the rest of the request is the same for the whole sweep.
  struct Pending {
    Ref<SlotObject> cell;
    BlockPtr spreadBlock;
    float despawnDelay = 0;
    double seconds = 0;
#ifndef NDEBUG
    /// What a count-down of the cell's own would have left, against which checked builds test the sweep's sum.
    double left = 0;
#endif
  };
  /// The cells of one line that the sweep reaches later, and how many of them it has crushed.
  struct Turn {
    std::vector<Pending> cells;
    size_t at = 0;
    /// The `seconds` of the next cell to crush, beside the count: in most frames no cell of a line is due, and the
    /// sweep then learns so without reaching into the list.
    double nextSeconds = 0;
  };
  /// Crushes the cells of each line in their turn, as a routine for each line would: `own` is the routine itself.
  Routine CrushInTurn(CrushInfo info, std::vector<Turn> lines, std::shared_ptr<RoutineHandle> own);

  /// The cells that the sweep has reached, a bit for each cell of the board by its place, row by row.
  std::vector<std::uint64_t> reached;
  /// The particle systems among its parts. Found at the first take-off.
  std::vector<Ref<ParticleSystem>> particleSystems;
  bool hasFoundParticles = false;
};

}  // namespace Pebblegrid
