#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/kit/Widget.h"

/// A short "level clear" banner that holds for a moment and then starts the end-of-level bonus on the board itself
/// before it closes. The clear sequence runs the bonus on its own; this banner is for a level that wants the
/// announcement first. Past the early levels a tap ends the wait.
class PopupLevelClear : public Popup {
public:
  PopupLevelClear();

  Kit::Widget Compose();

  void OnPopupOpen() override;

  /// Seconds that the banner holds before the bonus starts.
  float waitTime = 1.5f;
  float currentTime = 0;

protected:
  void Update() override;

private:
  /// Runs on the level controller, which starts the bonus once the banner has closed.
  static Routine WaitThenStartBonus(Ref<PopupLevelClear> popup);
};
