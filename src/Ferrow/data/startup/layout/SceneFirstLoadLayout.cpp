/*
 * Describes the title screen as a widget tree without behaviour of its own. SceneFirstLoad::Build
 * instantiates it and looks up a Slider in it to show progress, so the bar has to stay part of
 * this tree.
 */
#include "Ferrow/data/startup/SceneFirstLoad.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

// Six pieces take 6 * 76 = 456 before the gaps, less than the logo's width of 640.
constexpr float kPieceSize = 76;
constexpr float kBarWidth = 520;
constexpr float kLogoWidth = 640;
constexpr float kLogoHeight = 260;

}  // namespace

Widget SceneFirstLoad::Compose() {
  // The count of 6 matches the array's entries; a larger one would read past its end.
  const Widget pieces = Row(Repeat(6, [](int index) {
                          static constexpr const char* kPieces[] = {"board/piece_R", "board/piece_Y", "board/piece_G",
                                                                    "board/piece_B", "board/piece_P", "board/piece_O"};
                          return Widget(Icon(kPieces[index], kPieceSize));
                        })).Gap(Space::kTight);
  // The logotype carries the game's name in its own lettering.
  const Widget name = Picture("title/logo").Size(kLogoWidth, kLogoHeight).Name("GameName");
  return Overlay(Backdrop("title/backdrop").Name("Backdrop"),
                 SafeArea(Column(name, pieces).Gap(Space::kWide).At(Anchor::kTop, {0, -180}),
                          Column(ProgressBar(Tone::Reward).Name("Progress").Width(kBarWidth),
                                 Line(Term("Title_Loading")).Outline(Tone::Warm).Name("Status"))
                              .Gap(Space::kTight)
                              .At(Anchor::kBottom, {0, 150})));
}
