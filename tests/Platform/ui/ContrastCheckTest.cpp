#include "support/platform/ContrastCheck.h"

#include "Platform/render/Rendering.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "support/platform/Driver.h"

using namespace Kit;
using testing::ElementsAre;
using testing::Field;

namespace {

/// Printed ink on an orange banner reads poorly; the outlined white of a number on the same reads well, and so does
/// the ink on cream. The same faint banner under a dialog's dim is not there to be read.
Widget Banners() {
  return Overlay(
      Column(Slab(Tone::Warm, Heading(Verbatim("Out of ink")).Name("Faint")).Width(560),
             Slab(Tone::Warm, Number(Verbatim("Outlined")).Type(TypeSize::Heading).Name("Rimmed")).Width(560),
             Panel(Tone::Calm, Heading(Verbatim("On cream")).Name("Printed")).Width(560))
          .Gap(Space::kWide),
      Stack(Slab(Tone::Warm, Heading(Verbatim("Dimmed")).Name("Hidden")).Width(560), Dim().Stretch())
          .Height(200)
          .At(Anchor::kBottom, {0, 40}));
}

}  // namespace

TEST(ContrastCheck, RatiosRunFromOneForTheSameLightToTwentyOneForBlackOnWhite) {
  EXPECT_FLOAT_EQ(ContrastCheck::Ratio(1, 0), 21);
  EXPECT_FLOAT_EQ(ContrastCheck::Ratio(0, 1), 21);
  EXPECT_FLOAT_EQ(ContrastCheck::Ratio(0.4f, 0.4f), 1);
}

TEST(ContrastCheck, NamesTheLabelsThatReadPoorlyAgainstWhatIsBehindThem) {
  Driver driver([] {});
  Node& canvas = MakeCanvas("Canvas");
  TemplateOf("Banners", &Banners).Instantiate(&canvas);
  driver.Step();
  const std::vector<ContrastCheck::Reading> faint = ContrastCheck::FaintLabels(Rendering::Screenshot());
  ASSERT_THAT(faint, ElementsAre(Field(&ContrastCheck::Reading::text, "Out of ink")));
  EXPECT_THAT(faint[0].label, testing::EndsWith("Faint"));
  EXPECT_GT(faint[0].ratio, 1.5f);
  EXPECT_LT(faint[0].ratio, ContrastCheck::kLeastRatio);
}
