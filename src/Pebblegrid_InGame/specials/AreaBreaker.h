#pragma once

#include <cstdint>
#include <optional>

#include "Pebblegrid_InGame/specials/Activate.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

class BoardManager;

/// Crushes a rectangle of cells at once and shakes the camera by its size. Its parameter may be a crush id to reuse.
class AreaBreaker final : public Activate {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;
  /// Works out the world places of pieces that blasts of earlier frames crushed, for the frame they hide in, a share of
  /// them in each frame, and fetches the areas of blasts that crush in the next. Called by the board's late pass.
  static void WorkOutPlacesAhead(BoardManager& board);
  /// Drops the areas still waiting, whose cells go with the board that is torn down.
  static void ForgetPlacesAhead();

  /// The smallest and largest offsets from the pivot, both included.
  Vec2i xRange{0, 0};
  Vec2i yRange{0, 0};
  /// 0 for a new one.
  int crushId = 0;
  /// Where its cell stands, noted as it starts: its crush asks it several times, beside the fields above, where asking
  /// the cell would read the cell's handle and the cell, hundreds of blasts in the frame a colour special's go off.
  Vec2i pivot{0, 0};
  /// Seconds before the crush, and after it.
  float effectDelay = 0;
  float despawnDelay = 1;

  DESCRIBE_DERIVED(AreaBreaker, Activate, xRange, yRange, effectDelay, despawnDelay)

  /// What the crush holds from its start to the blast's end.
  struct Held {
    BlockPtr source;
    BlockPtr spreadBlock;
  };
  enum class Stage : std::uint8_t { Open, Take, Crush, Despawn };
  /// Where a blast stands between its waits, and what it keeps across them.
  struct Steps {
    Stage stage = Stage::Open;
    int id = 0;
    Held held;
  };
  /// Runs the blast from `steps.stage` on to its next wait, and returns the seconds of that wait; nothing at its end.
  /// One blast, whether a routine of its own (`ActivateCoroutine`) or a list of blasts runs it.
  std::optional<float> Step(Steps& steps);

private:
  /// Makes the request and crushes the area with it.
  [[gnu::noinline]] void CrushNow(int id, Held& held);
  float ShakePower() const;
};

}  // namespace Pebblegrid
