/*
 * Shows the level-clear banner as an overlay and sets up the animator on the popup's root that
 * opens it.
 */
#include "Ferrow/level/PopupLevelClear.h"
#include "Ferrow/level/layout/LevelBanner.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupLevelClear::Compose() {
  Node& root = ComposedRoot();
  root.GetOrAdd<CanvasGroup>();
  Animator& animator = root.Add<Animator>();
  animator.states = AnimatorStates::Load("level/clips#levelClear");
  // Must name a state of the set loaded just above, since playback begins there.
  animator.start = "Open";
  return Overlay(LevelBanner(Tone::Reward, Term("GameClear_Title"), "cast/portrait_pumble_smile",
                             Term("GameClear_BonusComing")))
      .Name("LevelClear");
}
