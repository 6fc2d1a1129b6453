/*
 * Builds the widget tree of the reward popup and binds its nodes to the fields that the popup's
 * own code drives later. Titles, the box with its fan, the list and the hint are laid over one
 * full-size tap area that leads to OnClickScreen. Both ways of showing rewards are built here side
 * by side, so choosing between box and list is left to the popup.
 */
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

/// The box sits under the fan that its items spill into.
constexpr Vec2 kBoxOffset{0, -150};
/// The box is the star of the popup; the fan and the list show their icons larger than in the top bar.
constexpr float kBoxScale = 2;
// Four columns of 120 make a row 480 wide, which the scale of 1.4 brings to 672, a little under
// the 720 of the fan's stack.
constexpr float kListScale = 1.4f;
constexpr Vec2 kListCell{120, 130};
constexpr int kListColumns = 4;

}  // namespace

Widget PopupItemReward::Compose() {
  const Widget area = Frame("TapArea").Stretch();
  HitArea(area);
  const Widget titles =
      Column(Ribbon(Tone::Reward, Term("Popup_Reward_Title")).Name("Title").Bind(txtTitle).Bind(title),
             Ribbon(Tone::Special, Term("Popup_Reward_SeasonPass_Title")).Name("TitlePass").Hidden().Bind(title),
             Ribbon(Tone::Pink, Term("Popup_Reward_Notice_Title")).Name("TitleNotice").Hidden().Bind(title),
             Number(Bind(txtDesc)).Type(TypeSize::Body).Width(560).Name("Desc").Hidden())
          .Gap(Space::kNormal)
          .At(Anchor::kTop, {0, -170});
  // A tap anywhere, on the box and the items too, is the popup's.
  const auto passThrough = [](CanvasGroup& group) { group.blocksRaycasts = false; };
  // Box and fan share this stack's centre, so their offsets are relative to each other: at fan
  // scale 1, an item at the default top of 250 stands at 240, which is 390 above the box at -150.
  const Widget fan = Stack(Frame("Box")
                               .At(Anchor::kCenter, kBoxOffset)
                               .Tune<Node>([](Node& node) { node.SetLocalScale(kBoxScale); })
                               .Bind(trRewardBox),
                           Frame("Fan").At(Anchor::kCenter, {0, -10}).Bind(trFanParent))
                         .Size(720, 720)
                         .Name("Spill")
                         .At(Anchor::kCenter)
                         .With<CanvasGroup>()
                         .Tune<CanvasGroup>(passThrough);
  const Widget list = Grid(kListColumns, kListCell, {})
                          .Name("List")
                          .At(Anchor::kCenter, {0, 60})
                          .Tune<Node>([](Node& node) { node.SetLocalScale(kListScale); })
                          .Bind(trGridParent)
                          .With<CanvasGroup>()
                          .Tune<CanvasGroup>(passThrough);
  const Widget hint = Number(Term("Popup_Reward_TapToClaim"))
                          .Type(TypeSize::Heading)
                          .Outline(Tone::Night)
                          .Name("Hint")
                          .At(Anchor::kBottom, {0, 190})
                          .Bind(txtTab);
  // The tap area comes first, beneath the rest, which is why the fan and the list must let touches
  // through to it.
  return Overlay(Tappable(area, &PopupItemReward::OnClickScreen).Stretch().Name("Tap"), titles, fan, list, hint)
      .With<CanvasGroup>()
      .Name("PopupItemReward")
      .Bind(fade);
}
