/*
 * Builds the opening dialogs of two ranked events: a picture plate, three lines of rules and a
 * play button, with the close handler given to the dialog itself. The rule lines come from one
 * helper, so both dialogs keep the same look. The winning dialog adds a time row, and both play
 * buttons use one term, so a change to its text shows in both.
 */
#include "Ferrow/events/PopupTalentShowStart.h"
#include "Ferrow/events/PopupWinningStart.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// One line of how the contest goes: its picture and its words.
Widget Rule(std::string_view icon, const char* term, const char* name) {
  // Wide gives the words the width that the 60 icon leaves, and AlignLeft makes the rules' lines
  // start at one edge.
  return Row(Icon(icon, 60), Paragraph(Term(term)).AlignLeft().Wide()).Gap(Space::kNormal).Name(name);
}

}  // namespace

Widget PopupTalentShowStart::Compose() {
  return Dialog(
      {.title = Term("Popup_TalentShowStart_Title"), .onClose = &PopupTalentShowStart::OnPopupClose, .width = 640},
      Plate(
          Tone::Special,
          Row(Icon("ui/icon_microphone", 96), Icon("events/talent_cup", 140), Icon("ui/star", 80)).Gap(Space::kNormal))
          .Name("Picture"),
      Column(Rule("events/talent_cup", "Popup_TalentShowStart_Desc1", "Cups"),
             Rule("ui/icon_hard", "Popup_TalentShowStart_Desc2", "Difficulty"),
             Rule("reward/box_closed", "Popup_TalentShowStart_Desc3", "Prizes"))
          .Gap(Space::kTight),
      TextButton(Tone::Go, Term("Popup_TalentShowStart_Play"), &PopupTalentShowStart::OnClickPlay).Name("Play"));
}

Widget PopupWinningStart::Compose() {
  // The negative gap lets the flames overlap around the larger middle one. objTime holds the clock
  // and the number together, so hiding it removes the whole row.
  return Dialog({.title = Term("Popup_WinningStart_Title"), .onClose = &PopupWinningStart::OnPopupClose, .width = 640},
                Plate(Tone::Warm, Row(Icon("events/streak_flame", 120), Icon("events/streak_flame", 150),
                                      Icon("events/streak_flame", 120))
                                      .Gap(-Space::kNormal))
                    .Name("Picture"),
                Column(Rule("events/streak_flame", "Popup_WinningStart_Desc1", "Streak"),
                       Rule("ui/icon_cross", "Popup_WinningStart_Desc2", "Loss"),
                       Rule("reward/box_closed", "Popup_WinningStart_Desc3", "Prizes"))
                    .Gap(Space::kTight),
                Row(Icon("ui/clock", 44), Number(Bind(txtTime)).Type(TypeSize::Body).Name("TimeLeft"))
                    .Gap(Space::kTight)
                    .Name("Time")
                    .Bind(objTime),
                TextButton(Tone::Go, Term("Popup_TalentShowStart_Play"), &PopupWinningStart::OnClickPlay).Name("Play"));
}
