#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/guild/rows/LogoSlot.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr Vec2 kRowSize{600, 112};
constexpr float kCrestSize = 84;
/// From the row's right edge to the middle of its last mark.
constexpr float kMarkInset = 24;
constexpr float kMarkSize = 64;

/// Crest, name and head count: what both team rows show.
Widget TeamRow(Ref<Image>& logo, Ref<Label>& name, Ref<Label>& count, Ref<Button>& button, const Widget& mark) {
  const Widget people =
      Row(Icon("ui/icon_friends", 36), Number(Bind(count)).Type(TypeSize::Body).Name("Population")).Gap(Space::kTight);
  const Widget row = Card(Row(Icon("guild/logo_none", kCrestSize).Name("Logo").Bind(logo),
                              Heading(Bind(name)).Plain().Name("TeamName").Wide().AlignLeft(), people, mark)
                              .Gap(Space::kNormal))
                         .Size(kRowSize.x, kRowSize.y);
  return Tappable(row).Name("View").Bind(button);
}

}  // namespace

Widget GuildTeamViewSlot::Compose() {
  // A team the player already asked shows the waiting clock in place of the arrow. It lies over the row, so that a
  // tap on it says the player waits rather than opening the team.
  const Widget pending = Tappable(Icon("ui/clock", 44))
                             .Name("Pending")
                             .Bind(btnPending)
                             .Size(kMarkSize)
                             .Hidden()
                             .At(Anchor::kRight, {-kMarkInset, 0});
  // The arrow keeps its place in the row while the clock stands over it: the head count never slides under the clock.
  const Widget mark = Stack(Icon("ui/icon_right", 40).Name("Open").Bind(goOpen)).Name("Mark").Size(kMarkSize);
  return Stack(TeamRow(imgLogo, txtTeamName, txtPopulationCnt, btnView, mark), pending)
      .Name("Team")
      .Size(kRowSize.x, kRowSize.y);
}

Widget GuildTeamPendingSlot::Compose() {
  return TeamRow(imgLogo, txtTeamName, txtPopulationCnt, btnView, Icon("ui/clock", 44).Name("Waiting"));
}

Widget LogoSlot::Compose() {
  return Tappable(Stack(Icon("ui/icon_sparkle", 150).Name("Shine").Bind(shine).Hidden(),
                        Icon("guild/logo_none", 112).Name("Logo").Bind(imgBg),
                        Stack(Spacer(), Icon("ui/check", 44).Name("Check")).Bind(check).Hidden()))
      .Name("Pick")
      .Bind(button)
      .Size(132, 132);
}
