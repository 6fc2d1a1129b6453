/*
 * Switches the image on and off every half second in an endless routine, which each enabling
 * restarts so that the cursor begins visible and never blinks twice over.
 */
#include "Pebblegrid_MapTool/editor/MaptoolGeneratorPresetCursor.h"

#include "Platform/ui/Image.h"

namespace Pebblegrid::Maptool {
namespace {

constexpr float kBlinkSeconds = 0.5f;

}  // namespace

void MaptoolGeneratorPresetCursor::OnEnable() {
  StopAllRoutines();
  StartRoutine(Blink());
}

Routine MaptoolGeneratorPresetCursor::Blink() {
  for (bool isVisible = true;; isVisible = !isVisible) {
    image->SetEnabled(isVisible);
    co_await Seconds(kBlinkSeconds);
  }
}

}  // namespace Pebblegrid::Maptool
