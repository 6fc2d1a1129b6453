/*
 * A picker with one toggle for each move, which reports the designer's choice through an event.
 */
#pragma once

#include "Pebblegrid_InGame/board/SerializableDictionary.h"
#include "Pebblegrid_InGame/level/TutorialInfo.h"
#include "Platform/core/Event.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

using DictionaryOfTutorialDirections = SerializableDictionary<TutorialInfo::MoveType, Ref<Toggle>>;

/// Picks the move of a tutorial step.
class MaptoolTutorialDirectionSelect : public Component {
public:
  Kit::Widget Compose();
  /// Raises nothing.
  void SetState(TutorialInfo::MoveType type);

  // Filled by `Compose`, which binds a toggle under its move; `SetState` walks these entries.
  DictionaryOfTutorialDirections toggles;
  // Raised when a toggle is switched on, with the move it stands for.
  Event<TutorialInfo::MoveType> onValueChanged;

private:
  void OnToggle(TutorialInfo::MoveType type, bool isOn);
};

}  // namespace Pebblegrid::Maptool
