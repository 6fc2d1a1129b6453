#include "Ferrow/level/PopupLevelClear.h"
#include "Platform/animation/Animator.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupLevelClear::Compose() {
  Node& root = ComposedRoot();
  root.GetOrAdd<CanvasGroup>();
  Animator& animator = root.Add<Animator>();
  animator.states = AnimatorStates::Load("level/clips#levelClear");
  animator.start = "Open";
  return Overlay(
             Column(Slab(Tone::Reward, Column(Icon("cast/portrait_pumble_smile", 120), Heading(Term("GameClear_Title")),
                                              Line(Term("GameClear_BonusComing"))))
                        .Width(560))
                 .Name("Banner"))
      .Name("LevelClear");
}
