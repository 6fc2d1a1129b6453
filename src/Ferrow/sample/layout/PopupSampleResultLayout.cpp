/*
 * Lays out the result dialog with the winning texts as placeholders; Show sets both terms to the
 * real outcome at each opening.
 */
#include "Ferrow/sample/PopupSampleResult.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupSampleResult::Compose() {
  return Dialog({.title = Term("Sample_Won").Bind(title), .width = 560}, Icon("ui/star", 220).Bind(star),
                Paragraph(Term("Sample_WonDescription").Bind(description)),
                TextButton(Tone::Go, Term("Sample_Again"), &PopupSampleResult::OnClickAgain).Name("Again"));
}
