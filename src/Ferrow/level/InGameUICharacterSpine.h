#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Platform {
class SkeletonGraphic;
}

/// The character beside the board who shares the player's mood: calm, worried over the last moves, and all smiles once
/// the level is cleared, which it stays for the rest of the level. Each mood is a skeleton of its own.
class InGameUICharacterSpine : public Component {
public:
  DESCRIBED_NESTED_ENUM(State, Spawn = 0, Idle = 1, Under5 = 2, Success = 3)

  /// Ignored when it is the mood already shown, and after `Success`.
  void StateChange(State newState);

  State state = State::Idle;
  Ref<SkeletonGraphic> idle;
  Ref<SkeletonGraphic> danger;
  Ref<SkeletonGraphic> smile;

  DESCRIBE(InGameUICharacterSpine, idle, danger, smile)

private:
  /// The character arrives whenever the level scene shows it.
  void OnEnable() override;

  /// Shows only this one of the three.
  void ShowOnly(const Ref<SkeletonGraphic>& shown);
  Routine SpawnRoutine();
  Routine WorryRoutine();
  Routine SuccessRoutine();
};
