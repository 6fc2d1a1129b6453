/*
 * Builds the pause dialog over an animated root, with two sound switches and the choice to resume
 * or quit. The animator is stored in anim before the dialog is made. Closing and resuming share
 * one handler, while quitting has its own.
 */
#include "Ferrow/level/PopupIngamePause.h"
#include "Ferrow/lobby/settings/OptionValueToggle_BGM.h"
#include "Ferrow/lobby/settings/OptionValueToggle_SFX.h"
#include "Ferrow/lobby/settings/layout/OptionSwitch.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupIngamePause::Compose() {
  Node& root = ComposedRoot();
  // The animator fades the whole popup through its canvas group.
  root.GetOrAdd<CanvasGroup>();
  Animator& animator = root.Add<Animator>();
  animator.states = AnimatorStates::Load("level/clips#pause");
  anim = animator;
  // The music and sound switches are told apart by their toggle types, and the popup keeps no
  // reference to them; only the quit button is bound, to btnQuit.
  return Dialog(
      {.title = Term("Ingame_Pause_Title"), .onClose = &PopupIngamePause::OnPopupClose, .width = 560},
      Plate(Tone::Calm, Icon("ui/icon_pause", 110)), Paragraph(Term("Ingame_Pause_Desc")).Name("Desc"),
      Row(Icon("ui/icon_music", 52), OptionSwitch::Switch<OptionValueToggle_BGM>("BGM"), Spacer().Width(Space::kWide),
          Icon("ui/icon_sound", 52), OptionSwitch::Switch<OptionValueToggle_SFX>("SFX"))
          .Gap(Space::kNormal)
          .Name("Sound"),
      TextButton(Tone::Go, Term("Ingame_Pause_Resume"), &PopupIngamePause::OnPopupClose).Name("Resume"),
      TextButton(Tone::Danger, Term("Ingame_Pause_Quit"), &PopupIngamePause::OnClickQuit)
          .Name("QuitLevel")
          .Bind(btnQuit));
}
