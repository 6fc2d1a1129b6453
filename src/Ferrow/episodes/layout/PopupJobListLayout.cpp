/*
 * Composes the job list popup, the card for a job, the box for a milestone reward and the info
 * popup that explains the steps. Bind calls hand the pieces of each tree to members, through which
 * they can be changed after composing. Alternatives, such as the pay and redecorate buttons or the
 * two tab panels, are built together in one stack with one of them hidden, so a switch needs only
 * a change of visibility.
 */
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

constexpr float kCardWidth = 560;
constexpr float kCardHeight = 150;
// Shared by the progress text and the track beside it: 520 less the text's 100 leaves 420 for the
// track and its milestones.
constexpr float kBarWidth = 520;
constexpr float kBoxSize = 56;
constexpr float kProgressWidth = 100;
// Between the icon and the pay button: a long job name wraps rather than shrinking out of reach.
constexpr float kNameWidth = 150;
constexpr float kTabWidth = 260;
constexpr float kTabHeight = 64;

/// A tab's face in a tone of the theme.
WidgetOf<Image> Toned(Tone tone) {
  // The plain button picture is only the start: the Tune step replaces its sprite with the toned
  // one. Stretching lets two such faces fill the same tab.
  return Picture("ui/button_small").Stretch().Tune<Image>([tone](Image& face) {
    face.SetSprite(Theme::Toned("button_small", tone));
  });
}

}  // namespace

Template ItemJob::MakeTemplate() { return Kit::TemplateOf<ItemJob>("ItemJob"); }

Widget ItemJob::Compose() {
  const Widget price = Row(Icon("ui/star", 40).Bind(starIcon), Number(Bind(txtStar)).Name("Price")).Gap(Space::kTight);
  const Widget pay = FaceButton(Tone::Go, price, &ItemJob::OnClickPay).Name("BtnPay").Bind(btnItem);
  const Widget redecorate =
      TextButton(Tone::Calm, Term("JobList_Redecorate"), &ItemJob::OnClickRedecorate).Name("BtnRedecorate").Hidden();
  btnRedecorate = redecorate.Get<Node>();
  const Widget task = Badge(Term("JobList_Task").Bind(txtTask), Tone::Reward)
                          .Name("TaskBadge")
                          .Bind(btnTask)
                          .Over(Anchor::kTopRight, {-20, 14})
                          .Hidden();
  // Pay and redecorate share one place at the end of the row. The badge is a sibling of the card,
  // not a part of its row, so it takes no width from the name. Stack and card have the same 560 by
  // 150 size, which keeps the badge's corner anchor on the card's corner.
  return Stack(Card(Row(Plate(Tone::Calm, Icon("ui/star", 90).Bind(imgProbIcon)).Name("Icon"),
                        Paragraph(Bind(txtNames)).Name("Name").Width(kNameWidth), Stack(pay, redecorate))
                        .Gap(Space::kWide))
                   .Size(kCardWidth, kCardHeight),
               task)
      .Size(kCardWidth, kCardHeight);
}

Template JobRewardItem::MakeTemplate() { return Kit::TemplateOf<JobRewardItem>("JobRewardItem"); }

// The check lies hidden in the same stack as the box and the step number, so showing it moves
// nothing. The tap area is the whole 56 unit square.
Widget JobRewardItem::Compose() {
  return Tappable(Stack(Icon("reward/box_closed", kBoxSize).Bind(imgBox), Number(Bind(txtStep)).Name("Step"),
                        Icon("ui/check", 32).Name("Check").Bind(obCheck).Hidden()),
                  &JobRewardItem::OnClickBox)
      .Size(kBoxSize);
}

Widget PopupJobList::Compose() {
  const Widget stars = Counter("ui/star", Bind(txtStar)).Name("Stars");
  // The count stands beside the bar: the milestone boxes sit along it, one of them often at its middle.
  const Widget bar = Row(Number(Bind(txtProgress)).Name("Progress").Width(kProgressWidth),
                         Stack(ProgressBar(Tone::Go).Bind(sldProgress).Stretch(),
                               Spacer().Stretch().Name("Milestones").Bind(tfRewardGroup))
                             .Size(kBarWidth - kProgressWidth, 44))
                         .Name("Bar");
  // The lit face and the check mark show the chosen tab; the labels' colours are set as a tab is chosen.
  const auto tab = [this](int idx, const char* term, const char* name, Ref<Node>& bound) {
    // The index picks the lit face, check mark and label from three arrays, and also the click
    // handler: 1 is the jobs tab and 0 the redecorate tab. Changing a number in the calls below
    // without the handler choice here would light one tab and open the other.
    return Tappable(Stack(Toned(Tone::Quiet), Toned(Tone::Go).Bind(pnJob[idx]).Hidden(),
                          Row(Icon("ui/check", 30).Bind(btnCheckJob[idx]).Hidden(),
                              Line(Term(term).Bind(txtLabel[idx])).Type(TypeSize::Body))
                              .Gap(Space::kTight)),
                    idx == 1 ? &PopupJobList::OnClickJobsTab : &PopupJobList::OnClickRedecorateTab)
        .Name(name)
        .Bind(bound)
        .Size(kTabWidth, kTabHeight);
  };
  // The jobs tab comes first in the row although its index is 1, so the order on screen is the
  // reverse of the array order.
  const Widget tabs =
      Row(tab(1, "JobList_Tab_Jobs", "TabJobs", tabJobs), tab(0, "JobList_Tab_Redecorate", "TabRedecorate", tabEditor))
          .Gap(Space::kTight);
  const Widget jobs = Stack(Embed<ItemJob>("NextJob").Bind(nextProbItem),
                            Paragraph(Term("JobList_NoJob")).Name("NoJob").Bind(objTextProb).Hidden())
                          .Name("Jobs")
                          .Bind(pnJobs);
  // Starts hidden while the jobs panel starts visible, as both fill the same 580 by 440 stack. The
  // bound column is empty at this point; cards put into it scroll within a height of 420.
  const Widget editor =
      Stack(ScrollList(Column().Gap(Space::kTight).Name("Cards").Bind(parentEidtorItem)).Size(kCardWidth + 20, 420),
            Paragraph(Term("JobList_NoProp")).Name("NoProp").Bind(txtNotProb).Hidden())
          .Name("Redecorate")
          .Bind(pnEditor)
          .Hidden();
  // The tutorial and the reward bubble belong to the dialog from the start but are hidden.
  // bubbleMaskRect is bound on the dialog as a whole, not on the bar that holds the milestones.
  return Dialog({.title = Bind(txtTitle), .onClose = &PopupJobList::OnPopupClose, .width = 640},
                Row(stars, IconButton(Tone::Calm, "ui/icon_info", &PopupJobList::OnClickInfo).Name("BtnInfo"))
                    .Gap(Space::kWide),
                bar, tabs, Stack(jobs, editor).Size(kCardWidth + 20, 440),
                Overlay(Dim(), Bubble(Paragraph(Bind(txtTutorialBox)).Name("TutorialText"))
                                   .Width(520)
                                   .At(Anchor::kTop, {0, -40})
                                   .Name("TutorialBox")
                                   .Bind(pnLevelTutorialBox))
                    .Name("Tutorial")
                    .Bind(pnTutorial)
                    .Hidden(),
                Embed<RewardBubble>("RewardBubble").Bind(rewardBubble).Over(Anchor::kCenter).Hidden())
      .Bind(bubbleMaskRect);
}

Widget PopupJopListInfo::Compose() {
  // Steps count from 0 in ObjSteps but from 1 in names and text keys: step(0) shows
  // JobInfo_Step_1, is named Step1 and lands in ObjSteps[0].
  const auto step = [this](int i) {
    return Plate(Tone::Calm, Paragraph(Term("JobInfo_Step_" + std::to_string(i + 1))))
        .Width(520)
        .Name(("Step" + std::to_string(i + 1)).c_str())
        .Bind(ObjSteps[i]);
  };
  const auto arrow = [this](int i) { return Icon("ui/icon_down", 40).Bind(ObjArrows[i]); };
  // The tap handler wraps the whole dialog, apart from the close handler that the dialog has
  // itself. Only the first two steps are followed by an arrow, so ObjArrows is filled at 0 and 1.
  return Tappable(Dialog({.title = Term("JobInfo_Title"), .onClose = &PopupJopListInfo::OnPopupClose, .width = 600},
                         step(0), arrow(0), step(1), arrow(1), step(2), step(3)),
                  &PopupJopListInfo::OnClickSkip);
}
