/*
 * Composes the no-moves popup as a level banner without any button, animated from the root node.
 */
#include "Ferrow/level/PopupGameNoMove.h"
#include "Ferrow/level/layout/LevelBanner.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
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
  // The line starts with the first description term, so kDescriptionTerms must not be empty;
  // binding it to textDesc lets the words change later.
  return Overlay(LevelBanner(Tone::Warm, Term("Ingame_NoMoves_Title"), "ui/icon_moves",
                             Term(std::string(kDescriptionTerms.front())).Bind(textDesc)))
      .Name("NoMoves");
}
