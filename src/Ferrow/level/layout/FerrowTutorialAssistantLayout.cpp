#include "Ferrow/level/FerrowTutorialAssistant.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kHintWidth = 560;

}  // namespace

Widget FerrowTutorialAssistant::Compose() {
  // The code sets the hint's height on the screen and lays the dims over the booster bar.
  return Overlay(Dim().Name("DimBar").Hidden().Bind(backgroundNormal).At(Anchor::kBottom),
                 Dim().Name("DimBarBooster").Hidden().Bind(backgroundBooster).At(Anchor::kBottom),
                 Bubble(Paragraph(Term("Tutorial_Swap").Bind(panelText)).Type(TypeSize::Heading).Name("Text"))
                     .Name("Hint")
                     .Width(kHintWidth)
                     .Hidden()
                     .Bind(panel)
                     .At(Anchor::kCenter),
                 Picture("level/tutorial_arrow").Name("Arrow").Hidden().Bind(arrow).At(Anchor::kCenter))
      .Name("Tutorial");
}

Widget FerrowTutorialAssistant::ComposeCharacterStand() {
  return Overlay(Stack().Name("Stand").Stretch().Bind(moveCharacterTF)).Name("TutorialCharacter");
}
