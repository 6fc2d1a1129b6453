/*
 * Lays out the question with labels that SetAskSetting words later; the button terms here are only
 * the defaults. The dialog gets no close handler, so its two buttons carry the answers.
 */
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupAsk::Compose() {
  return Dialog({.title = Bind(textTitle), .width = 600}, Paragraph(Bind(textDesc)).Name("Desc"),
                Row(TextButton(Tone::Quiet, Term(std::string(kDefaultNoTerm)).Bind(textNo), &PopupAsk::OnClickNo)
                        .Name("No")
                        .Bind(buttonNo),
                    TextButton(Tone::Go, Term(std::string(kDefaultYesTerm)).Bind(textYes), &PopupAsk::OnClickYes)
                        .Name("Yes")
                        .Bind(buttonYes))
                    .Gap(Space::kWide));
}
