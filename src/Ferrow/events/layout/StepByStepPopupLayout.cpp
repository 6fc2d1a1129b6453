/*
 * Builds the column of illustrated steps for popups that explain something step by step, and
 * collects its rows and arrows in ObjSteps and ObjArrows.
 */
#include "Ferrow/events/StepByStepPopup.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget StepByStepPopup::StepRows(std::span<const char* const> icons, std::span<const char* const> terms) {
  static constexpr const char* kNames[] = {"Step1", "Step2", "Step3", "Step4", "Step5", "Step6"};
  static constexpr int kArrows = 2;
  std::vector<Widget> rows;
  // The shortest of icons, terms and the six names sets the number of rows: five icons with five
  // terms give five rows and two arrows.
  for (std::size_t i = 0; i < icons.size() && i < terms.size() && i < std::size(kNames); ++i) {
    rows.push_back(Row(Icon(icons[i], 72), Paragraph(Term(terms[i])).AlignLeft().Wide())
                       .Gap(Space::kNormal)
                       .Name(kNames[i])
                       .Bind(ObjSteps));
    // Arrows lead from the first step to the second, and from the second to the third.
    if (i < kArrows) rows.push_back(Icon("ui/icon_down", 40).Name(i == 0 ? "Arrow1" : "Arrow2").Bind(ObjArrows));
  }
  return Column(rows).Gap(Space::kTight);
}
