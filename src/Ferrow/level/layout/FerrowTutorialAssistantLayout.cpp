#include "Ferrow/level/FerrowTutorialAssistant.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kHintWidth = 560;
/// The hint keeps between the goals and the booster bar, wherever a step puts it.
constexpr float kAboveHint = 300;
constexpr float kBelowHint = 190;
/// The dim over the booster bar: wider than any screen, and a little taller than the bar's buttons.
constexpr float kBarDimWidth = 4000;
constexpr float kBarDimHeight = 180;

WidgetOf<Image> BarDim(const char* name) { return Dim().Name(name).Size(kBarDimWidth, kBarDimHeight).Hidden(); }

}  // namespace

Widget FerrowTutorialAssistant::Compose() {
  // The code lays the dims over the booster bar and sets the hint's height on the screen.
  const Widget hint = Bubble(Paragraph(Term("Tutorial_Swap").Bind(panelText)).Type(TypeSize::Heading).Name("Text"))
                          .Name("Hint")
                          .Width(kHintWidth)
                          .Hidden()
                          .Bind(panel)
                          .At(Anchor::kCenter);
  return Overlay(BarDim("DimBar").Bind(backgroundNormal).At(Anchor::kBottom),
                 BarDim("DimBarBooster").Bind(backgroundBooster).At(Anchor::kBottom),
                 Stack(hint).Name("HintArea").Stretch({0, 0, kAboveHint, kBelowHint}),
                 Picture("level/tutorial_arrow").Name("Arrow").Hidden().Bind(arrow).At(Anchor::kCenter))
      .Name("Tutorial");
}

Widget FerrowTutorialAssistant::ComposeCharacterStand() {
  return Overlay(Stack().Name("Stand").Stretch().Bind(moveCharacterTF)).Name("TutorialCharacter");
}
