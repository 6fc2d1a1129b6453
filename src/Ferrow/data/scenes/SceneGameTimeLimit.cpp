#include "Ferrow/data/scenes/SceneGameTimeLimit.h"

#include "Ferrow/lobby/rush/TimeLimitHost.h"

// A play costs nothing and keeps no result, so leaving it needs no question.
void SceneGameTimeLimit::OnPressEscapeButton() { TimeLimitHost::Leave(); }
