/*
 * Composes the toast and binds the label and canvas group through which `Init` sets text and
 * alpha.
 */
#include "Ferrow/common/alert/UIAlert.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget UIAlert::Compose() {
  return Stack(Picture("ui/toast").Name("Bg").Stretch().Bind(rectBg),
               Number(Verbatim("")).Name("Desc").Type(TypeSize::Body).Outline(Tone::Warm).Bind(txtDesc))
      .Pad(56, 0)
      .Size(620, 104)
      .With<CanvasGroup>()
      .Bind(cg);
}
