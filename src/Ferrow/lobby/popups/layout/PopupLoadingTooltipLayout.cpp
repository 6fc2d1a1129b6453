/*
 * Lays every tip in one stack and binds each to objTooltip, from which OnEnable leaves a single
 * one showing.
 */
#include "Ferrow/lobby/popups/PopupLoadingTooltip.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupLoadingTooltip::Compose() {
  // The count follows kTipTerms, now five.
  const Widget tips = Stack(Repeat(static_cast<int>(std::size(kTipTerms)), [this](int tip) -> Widget {
                        return Paragraph(Term(kTipTerms[tip])).Name(kTipTerms[tip]).Bind(objTooltip);
                      })).Name("Tips");
  return Dialog({.title = Term("Tooltip_Title"), .width = 600}, Plate(Tone::Calm, Icon("emoji/💡", 96)), tips);
}
