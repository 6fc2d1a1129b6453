#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/lobby/widgets/ImageByLeague.h"
#include "Ferrow/lobby/widgets/LevelTextLocalizer.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

constexpr float kButtonWidth = 360;
constexpr float kButtonHeight = 120;

}  // namespace

Widget ButtonPlay::Compose() {
  // The harder the level, the hotter the button: green, then orange with a flame, then red with a skull.
  const auto button = [this](Tone tone, const char* name, const char* badge, Ref<Button>& field) {
    const auto label = Number(Term("Lobby_Button_Play_Level")).Type(TypeSize::Title);
    buttonPlayLevelLocal.push_back(label.GetNode().Add<LevelTextLocalizer>());
    const Widget face = *badge ? Row(Icon(badge, 56), label).Gap(Space::kTight) : Row(label);
    return FaceButton(tone, face, &ButtonPlay::OnClickPlay).Name(name).Size(kButtonWidth, kButtonHeight).Bind(field);
  };
  const auto normal = button(Tone::Go, "Play", "", buttonPlay);
  // A league round wears the purple of the events.
  auto& league = normal.GetNode().Add<ImageByLeague>();
  league.leagueImg = Theme::Toned("button", Tone::Special);
  return Stack(normal, button(Tone::Warm, "PlayHard", "ui/icon_hard", buttonPlayHard).Hidden(),
               button(Tone::Danger, "PlaySuperHard", "ui/icon_superhard", buttonPlaySuperHard).Hidden())
      .Name("ButtonPlay");
}
