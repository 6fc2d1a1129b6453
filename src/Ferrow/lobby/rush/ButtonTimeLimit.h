#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class RectTransform;
}

/// The stopwatch on the lobby's home page, which opens the levels against the clock. It shows only while the mode is
/// open (`TimeLimitHost::IsOpen`), so a new player never meets a button that does nothing, and it is where the lobby
/// shows what the last play against the clock came to.
///
/// A self-contained component: the lobby page adds it where the button belongs.
class ButtonTimeLimit : public Component {
public:
  Kit::Widget Compose();

  /// Shows or hides the stopwatch with its caption.
  void Refresh();
  void OnClickStart();

  /// The stopwatch and its caption.
  Ref<RectTransform> stopwatch;

private:
  void Start() override;
  void OnDestroy() override;
  /// Waits for the lobby to be uncovered before the toast of the last play rises.
  Routine ShowReturnToast();

  bool isSubscribed = false;
};
