/*
 * Takes pictures of the interface kit by itself, without the game's data. One page shows the
 * sample popup at three screen sizes; the other builds a dialog full of controls, shoots it, then
 * opens its dropdown and shoots it again.
 */
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"
#include "support/sample/SampleScreen.h"

using namespace Kit;

namespace {

// Builds the dialog when the template is composed. The small lambdas are run through Tune on the
// finished component, to give it a value or state that the widget's own arguments don't carry.
Widget Controls() {
  // Shared by the music slider and the progress bar. For the bar, 0.65 matches the "13/20" written
  // over it.
  const auto share = [](Slider& slider) { slider.SetValue(0.65f); };
  const auto on = [](Toggle& toggle) { toggle.SetIsOn(true); };
  const auto lock = [](Button& button) { button.SetInteractable(false); };
  // The tags are there to show how the field treats markup in typed text, and the length to fill
  // its two lines.
  const auto write = [](TextField& field) { field.SetText("We play every day and share hearts. <b>All welcome</b>!"); };
  return Overlay(
      Backdrop(),
      Dialog({.title = Verbatim("Settings"), .onClose = [] {}, .tone = Tone::Special, .ribbonTone = Tone::Warm},
             OneOf(Row(Tab(Verbatim("Game")), Tab(Verbatim("Team")), Tab(Verbatim("Account"))).Gap(Space::kTight)),
             Well(Column(Row(Line(Verbatim("Music")), SliderBar().Tune<Slider>(share)),
                         Row(Switch().Tune<Toggle>(on), Switch(), Checkbox().Tune<Toggle>(on), Checkbox()))),
             Row(Line(Verbatim("Difficulty")), Choice({"Common", "Hard", "Super hard"})),
             Field({.lines = 2}).Tune<TextField>(write),
             Row(Icon("ui/clock"),
                 Stack(ProgressBar(Tone::Reward).Tune<Slider>(share), Number(Verbatim("13/20")).Type(TypeSize::Small))),
             Grid(4, {110, 114},
                  Repeat(4,
                         [](int i) {
                           // Four names for the four repeats; raising the count needs more names
                           // here. The badges read 1, 5, 9 and 13, so both one and two digits are
                           // seen.
                           const char* boosters[] = {"hammer", "darts", "roller", "shuffler"};
                           return Plate(Tone::Calm,
                                        Stack(Icon(std::string("board/booster_") + boosters[i], 74),
                                              Badge(Verbatim(std::to_string(i * 4 + 1))).Over(Anchor::kBottomRight)));
                         })),
             Row(IconButton(Tone::Calm, "ui/icon_gear"), IconButton(Tone::Go, "ui/icon_plus"),
                 TextButton(Tone::Danger, Verbatim("Leave"), {}, ButtonSize::Small),
                 TextButton(Tone::Go, Verbatim("Claim"), {}, ButtonSize::Small).Tune<Button>(lock)),
             Row(TextButton(Tone::Quiet, Term("Common_No")).Wide(),
                 FaceButton(Tone::Reward, Row(Icon("ui/coin", 52), Number(Verbatim("900")).Outline(Tone::Reward)))
                     .Wide())));
}

}  // namespace

GALLERY_PAGE(SamplePopup) {
  ShowSampleScreen();
  // The first two sizes have the same 9:16 shape at different resolutions, the third is a taller
  // 9:20.
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(720, 1280), Vec2i(1080, 2400)}) {
    Screen::SetSize(size);
    // The same screen is kept and only resized, so it gets 30 frames to lay itself out again.
    StepFrames(30);
    gallery.Shoot(fmt::format("sample_popup_{}x{}", size.x, size.y));
  }
}

GALLERY_PAGE(KitControls) {
  const Node& screen = TemplateOf("Controls", Controls).Instantiate(&MakeCanvas("Canvas"));
  StepFrames(2);
  gallery.Shoot("kit_controls");
  // Choice provides the only dropdown in the dialog, so the search by type finds the right one.
  screen.GetInChildren<Dropdown>()->Open();
  StepFrames(2);
  gallery.Shoot("kit_dropdown_open");
}
