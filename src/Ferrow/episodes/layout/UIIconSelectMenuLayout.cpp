/*
 * Composes a panel with a row of variation buttons and a save button below it. One lambda makes
 * the buttons, using its index for the handler, the name and the bound members alike, and leaves
 * them hidden until they are needed.
 */
#include "Ferrow/episodes/UIIconSelectMenu.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kSwatch = 96;

}  // namespace

Widget UIIconSelectMenu::Compose() {
  using Click = void (UIIconSelectMenu::*)();
  // Handlers take no argument, so the position in this table is what ties a button to its
  // variation; it has to keep the order of kNames.
  static constexpr Click kClicks[kMaxVariations] = {
      &UIIconSelectMenu::OnClickVariation1, &UIIconSelectMenu::OnClickVariation2, &UIIconSelectMenu::OnClickVariation3,
      &UIIconSelectMenu::OnClickVariation4};
  static constexpr const char* kNames[kMaxVariations] = {"Variation1", "Variation2", "Variation3", "Variation4"};
  const auto button = [this](int i) {
    // The icon is 80 wide in a 96 wide button, which leaves 8 on either side.
    const Widget face = Stack(Icon("ui/circle", kSwatch - 16).Bind(imgIcon[i]),
                              Icon("ui/check", 40).At(Anchor::kBottomRight).Bind(listImgClick[i]).Hidden());
    return FaceButton(Tone::Calm, face, kClicks[i]).Size(kSwatch).Name(kNames[i]).Bind(listBtn[i]).Hidden();
  };
  return Panel(
             Tone::Calm,
             Column(Row(button(0), button(1), button(2), button(3)).Gap(Space::kTight),
                    TextButton(Tone::Go, Term("Prop_Change_Save"), &UIIconSelectMenu::OnClickSaveProb).Name("BtnSave"))
                 .Gap(Space::kWide))
      .Name("VariationMenu");
}
