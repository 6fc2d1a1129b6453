#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Label;
}

namespace Pebblegrid {

/// Shows the moves or the time that are left.
class IngameModePanel : public Component {
public:
  /// `param` is in moves or in seconds, as the game mode has it.
  virtual void UpdateState(int param);
  /// The point of the board's world that lies under the number.
  virtual Vec3 GetUIPosition();

  Ref<Label> text;
  /// Says what the number counts. May be absent.
  Ref<Label> caption;

  DESCRIBE(IngameModePanel, text, caption)
};

}  // namespace Pebblegrid
