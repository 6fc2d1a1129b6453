#pragma once

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/Targets.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

namespace Platform {
class Animator;
}

/// One special piece of the streak gift. The pet swoops over a random coloured piece, drops its parcel there, and at
/// the landing the piece is collected and the special takes its cell. The level's gift routine makes one of these for
/// each special, at the board's first cell; each chooses its own piece, so that no two land on the same one.
class PumbleGiftActivate : public Pebblegrid::Activate, public Pebblegrid::ITargetUser {
public:
  /// Where the target cell is on screen; the pet comes in from the side that leaves it in view.
  DESCRIBED_NESTED_ENUM(Quadrant, First, Second, Third, Fourth)

  /// Seconds from the drop's start to its end; the parcel lands well before.
  static constexpr float kDropSeconds = 0.5f;

  /// `parameter` names the special, such as "S2:". The piece is chosen here; without one there is nothing to drop.
  void Initialize(Pebblegrid::SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;

  /// A coloured piece that no other effect has taken, registered as this one's; null when the board has none.
  Pebblegrid::SlotObject* GetNormalRandomSlot();
  Quadrant GetQuadrantSlotPosition() const;
  /// A tilt and facing for the pet that keep it over the board.
  void SetRandomRotation(Quadrant quadrant);
  /// The landing: the piece goes, counted for the goals, and the special comes.
  void OnAnimationEvent();
  /// The parcel's thud nudges the four neighbours.
  void DoBlockShakeEffect();

  Ref<Animator> animator;
  /// Plays once the parcel has landed.
  Ref<Node> FX;
  /// The parcel, shown from the drop's start.
  Ref<Node> image;
  /// The part that takes the tilt and facing.
  Ref<Node> pet;

  Pebblegrid::BlockKey createKey;
  Pebblegrid::TargetNormalPtr targetBlock;

  DESCRIBE_DERIVED(PumbleGiftActivate, Pebblegrid::Activate, animator, FX, image, pet)

private:
  void Awake() override;

  /// Whether this drop has replaced its piece yet.
  bool isLanded = false;
};
