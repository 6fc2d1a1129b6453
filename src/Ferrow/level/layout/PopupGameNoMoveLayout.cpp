#include "Ferrow/level/PopupGameNoMove.h"
#include "Platform/animation/Animator.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupGameNoMove::Compose() {
  Node& root = ComposedRoot();
  // The animator fades the whole popup through its canvas group.
  root.GetOrAdd<CanvasGroup>();
  Animator& animator = root.Add<Animator>();
  animator.states = AnimatorStates::Load("level/clips#noMove");
  anim = animator;
  return Overlay(Column(Slab(Tone::Warm, Column(Icon("ui/icon_moves", 120), Heading(Term("Ingame_NoMoves_Title")),
                                                Line(Term("Ingame_NoMoves_Desc"))))
                            .Width(560))
                     .Name("Banner"))
      .Name("NoMoves");
}
