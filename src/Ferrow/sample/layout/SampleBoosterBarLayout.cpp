/*
 * Lays out a row of booster buttons along the bottom, with the aiming prompt above it.
 */
#include "Ferrow/sample/SampleBoosterBar.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;
using Pebblegrid::BoosterType;

Widget SampleBoosterBar::Compose() {
  // Each button carries its own type as the argument of OnClickBooster, so one handler serves them
  // all.
  const auto booster = [](const char* name, BoosterType type, std::string_view icon) {
    return Tappable(Plate(Tone::Calm, Icon(icon, 88)), {&SampleBoosterBar::OnClickBooster, type}).Name(name);
  };
  const Widget bar = Row(booster("Hammer", BoosterType::Hammer, "board/booster_hammer"),
                         booster("Darts", BoosterType::Darts, "board/booster_darts"),
                         booster("Roller", BoosterType::Roller, "board/booster_roller"),
                         booster("Shuffler", BoosterType::Shuffler, "board/booster_shuffler"));
  // The prompt's offset of 190 clears the icons, which reach about 48 + 88 = 136. It starts
  // hidden, and Aim shows it.
  return SafeArea(bar.Gap(Space::kWide).At(Anchor::kBottom, {0, 48}),
                  Number(Term("Sample_Aim")).At(Anchor::kBottom, {0, 190}).Bind(prompt).Hidden());
}
