#include "Ferrow/events/ObjectByLeague.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/lobby/widgets/ImageByLeague.h"
#include "Ferrow/lobby/widgets/LevelTextLocalizer.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

constexpr float kButtonWidth = 360;
constexpr float kButtonHeight = 120;

}  // namespace

Widget ButtonPlay::Compose() {
  // The harder the level, the hotter the button: green, then orange with a flame, then red with a skull.
  // A league round pays tiaras: each button wears one while the player is in the league.
  std::vector<Ref<Node>> tiaras;
  const auto button = [this, &tiaras](Tone tone, const char* name, const char* badge, Ref<Button>& field) {
    const auto label = Number(Term("Lobby_Button_Play_Level")).Type(TypeSize::Title);
    buttonPlayLevelLocal.push_back(label.GetNode().Add<LevelTextLocalizer>());
    const auto tiara = Icon("events/league_tiara_small", 56).Name("PlayTiara").Hidden();
    tiaras.push_back(&tiara.GetNode());
    const Widget face =
        *badge ? Row(tiara, Icon(badge, 56), label).Gap(Space::kTight) : Row(tiara, label).Gap(Space::kTight);
    return FaceButton(tone, face, &ButtonPlay::OnClickPlay).Name(name).Size(kButtonWidth, kButtonHeight).Bind(field);
  };
  const auto normal = button(Tone::Go, "Play", "", buttonPlay);
  // A league round wears the purple of the events.
  auto& league = normal.GetNode().Add<ImageByLeague>();
  league.leagueImg = Theme::Toned("button", Tone::Special);
  const auto root = Stack(normal, button(Tone::Warm, "PlayHard", "ui/icon_hard", buttonPlayHard).Hidden(),
                          button(Tone::Danger, "PlaySuperHard", "ui/icon_superhard", buttonPlaySuperHard).Hidden())
                        .Name("ButtonPlay");
  auto& marks = root.GetNode().Add<ObjectByLeague>();
  marks.objects = std::move(tiaras);
  leagueMarks = &marks;
  return root;
}
