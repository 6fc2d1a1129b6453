/*
 * Builds the widget trees for the season pass popup, for the rows of its reward track and for the
 * bank row that ends it. PopupSeasonPass::Compose lays out the page and gives the track's panel
 * its row templates, SeasonPassSlot and SeasonSlotSafe, each with a Compose of its own. Bind ties
 * pieces of a tree to the owner's members, through which the popup's other code reaches them, and
 * a piece marked Hidden stays out of sight until such code shows it. Track and step widths are
 * shared, so the ribbons above the list are as wide as the reward columns under them.
 */
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/lobby/widgets/RewardSeason.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

// A row's three columns take 230 + 130 + 230 = 590 of these 640, which leaves 50 for gaps.
// Widening the columns by more than that in total would overfill the row.
constexpr Vec2 kListSize{640, 600};
constexpr Vec2 kTrackSize{230, 150};
// The height repeats that of kTrackSize, and a row takes its height from kTrackSize.y alone, so
// the two must change together.
constexpr Vec2 kStepSize{130, 150};
/// Where the VIP ribbon's crown stands from the ribbon's left end.
constexpr float kCrownOnTail = 18, kCrownLift = 22;
// As wide as the list but 30 taller than a track row (180 against 150), so the track's rows are
// not all of one height.
constexpr Vec2 kBankSize{640, 180};
constexpr float kRewardIconSize = 80;
constexpr float kStepBadgeSize = 84;
/// Height over width of the spring garland's picture.
constexpr float kGarlandAspect = 110.0f / 640.0f;

}  // namespace

// The height follows from the width, so a caller cannot distort the picture: a width of 600 gives
// 600 * 110 / 640, about 103.
Widget SeasonSpringArt::Garland(float width) {
  return Stack(Picture("events/pass_spring_garland").Size(width, width * kGarlandAspect))
      .With<SeasonSpringArt>()
      .Name("SpringGarland");
}

Widget PopupSeasonPass::Compose() {
  const Widget header = Row(IconButton(Tone::Calm, "ui/icon_info", &PopupSeasonPass::OnClickInfo).Name("Info").Size(72),
                            Row(Icon("ui/clock", 40), Number(Bind(txtTimer)).Type(TypeSize::Body).Name("Timer"))
                                .Gap(Space::kTight)
                                .Wide(),
                            Counter("ui/coin", Bind(txtCoin)).Name("Coins"))
                            .Gap(Space::kNormal);
  // The spring badge has the plain badge's size and lies over it, so nothing has to hide the plain
  // one in spring. The number comes last in the stack and stays on top of both.
  const Widget gauge =
      Stack(Row(Stack(Picture("events/pass_step_reached").Size(kStepBadgeSize),
                      Stack(Picture("events/pass_step_spring").Size(kStepBadgeSize)).With<SeasonSpringArt>(),
                      Number(Bind(txtStep)).Type(TypeSize::Heading).Outline(Tone::Reward).Name("NextStep")),
                Stack(ProgressBar(Tone::Reward).Bind(sldKey).Size(380, 40),
                      Number(Bind(txtKey)).Type(TypeSize::Body).Outline(Tone::Night).Name("Keys")),
                Icon("ui/icon_key", 64))
                .Gap(Space::kNormal))
          .Name("KeyGauge")
          .Bind(pnKeyGague);
  // The spacer stands in for the rows' step column, which keeps the two ribbons as far apart as
  // the tracks they head.
  const Widget tracks = Row(Ribbon(Tone::Go, Term("Popup_VIPPass_Free")).Name("FreeTrack").Width(kTrackSize.x),
                            Spacer().Width(kStepSize.x),
                            // The crown sits on the ribbon's left tail, so that the ribbon keeps the free one's
                            // width and stays inside the panel's rim.
                            Stack(Ribbon(Tone::Special, Term("Popup_VIPPass_VIP")).Width(kTrackSize.x),
                                  Icon("events/vip_crown", 44).Over(Anchor::kLeft, {kCrownOnTail, kCrownLift}))
                                .Name("VipTrack")
                                .Width(kTrackSize.x));
  // Two members, dynamicContent and rtBubbleMask, are bound to this one list, so a change to its
  // size or place reaches the users of both.
  const Widget list = DynamicList<SeasonPassDynamicContentPanel>(Axis::Vertical)
                          .Name("Track")
                          .Size(kListSize.x, kListSize.y)
                          .Tune<SeasonPassDynamicContentPanel>([](SeasonPassDynamicContentPanel& panel) {
                            panel.itemPrefab = TemplateOf<SeasonPassSlot>("SeasonPassSlot");
                            // The last entry has a template of another type, so code that walks
                            // the rows must not take every one for a SeasonPassSlot.
                            panel.lastItemPrefab = TemplateOf<SeasonSlotSafe>("SeasonSlotSafe");
                            panel.spacing = Space::kTight;
                          })
                          .Bind(dynamicContent)
                          .Bind(rtBubbleMask);
  // In spring the blossoms stand behind the button.
  const Widget vip =
      Stack(SeasonSpringArt::Garland(600).Over(Anchor::kCenter),
            TextButton(Tone::Special, Term("Popup_VIPPass_Button_BeforeActivate").Bind(localizeSeasonPass),
                       &PopupSeasonPass::OnClickBuyItem)
                .Name("BuyVip"),
            Icon("events/vip_crown", 64).Over(Anchor::kLeft, {-24, 4}).Name("VipCrown"));
  const Widget dialog =
      Dialog({.title = Term("Popup_VIPPass_Title"), .onClose = &PopupSeasonPass::OnPopupClose, .width = 700}, header,
             gauge, tracks, list, vip);
  // Stretched over the whole popup, so a tap anywhere on the dim counts as the tutorial's tap. The
  // dim, the text box and the arrow are bound and hidden separately: showing the tutorial means
  // showing all three.
  const Widget tutorial = Tappable(Dim().Stretch(), &PopupSeasonPass::OnTutorialTap)
                              .Stretch()
                              .Name("PassTutorial")
                              .Bind(pnTutorial)
                              .Hidden();
  const Widget box = Bubble(Paragraph(Term("Tutorial_VIPPass_1").Bind(tutorialBoxText)).Name("PassTutorialText"))
                         .Width(520)
                         .At(Anchor::kTop, {0, -160})
                         .Name("PassTutorialBox")
                         .Bind(tutorialBoxNode)
                         .Hidden();
  const Widget pointer = Icon("ui/icon_down", 72).Name("PassTutorialArrow").Bind(arrow).Hidden();
  // The order is the stacking order. The tutorial's dim must come after the dialog to cover it,
  // and the box and the arrow after the dim to stay bright; the reward bubble comes last, over
  // everything.
  return Overlay(dialog, tutorial, box, pointer, Embed<RewardBubble>("RewardBubble").Bind(objBubble));
}

namespace {

/// One track's reward: its icon, and under it the count or, while it can be claimed, the claim button.
Widget TrackReward(SeasonPassSlot& slot, Ref<Image>& icon, Ref<Label>& count, Ref<Node>& claim, Ref<Node>& check,
                   Tone tone, void (SeasonPassSlot::*onIcon)(), void (SeasonPassSlot::*onClaim)(), const char* name,
                   const char* claimName, const char* checkName) {
  (void)slot;
  // The count and the claim button share one stack of fixed height, so swapping them does not move
  // the icon: 80 for the icon and 56 for the stack make 136 of the card's 150. The claim reference
  // is bound to the stack around the button, not to the button itself. Only the button starts
  // hidden, so whoever shows it must also hide the count.
  return Stack(
             Picture("ui/card").Stretch(),
             Column(
                 Tappable(Icon("ui/coin", kRewardIconSize).Name("Icon").Bind(icon), onIcon).Name("RewardIcon"),
                 Stack(Number(Bind(count)).Type(TypeSize::Body).Outline(Tone::Night).Name("Count"),
                       Stack(TextButton(tone, Term("Popup_VIPPass_Claim"), onClaim, ButtonSize::Small).Name(claimName))
                           .Bind(claim)
                           .Hidden())
                     .Height(56))
                 .Gap(0),
             Icon("ui/check", 60).At(Anchor::kTopRight, {-6, -6}).Name(checkName).Bind(check).Hidden())
      .Size(kTrackSize.x, kTrackSize.y)
      .Name(name);
}

}  // namespace

namespace {

/// Where a claim's reward icons show, over the icon that paid them.
Widget FlyOutGroup() { return Kit::Frame("FlyOut").Size(8, 8); }

}  // namespace

Widget SeasonPassSlot::Compose() {
  // Both members hold templates for the flying rewards and are no part of the tree returned below.
  trRewardParent = TemplateOf("SeasonPassFlyOut", &FlyOutGroup);
  objReward = TemplateOf<RewardSeason>("SeasonPassFlyingReward");
  const Widget normal =
      Stack(TrackReward(*this, imgIcon, txtCnt, objBtn, imgCheck, Tone::Go, &SeasonPassSlot::OnClickNormal,
                        &SeasonPassSlot::OnClickNormalClaim, "Free", "FreeClaim", "FreeCheck"))
          .Bind(nomalCanvas);
  // The step's number and the heart share the badge. The number's wrapper is bound to txtIdxNum
  // apart from the label in it, so the number can be switched off as a whole when the heart takes
  // its place; the heart, the glow and the arrow start hidden.
  const Widget step =
      Stack(Column(Stack(Picture("events/pass_step").Size(kStepBadgeSize).Bind(imgCnt),
                         Stack(Line(Bind(txtIdx)).Type(TypeSize::Heading).Name("StepNumber")).Bind(txtIdxNum),
                         Icon("ui/heart", 52).Name("StepZero").Bind(idxZeroHeart).Hidden(),
                         Icon("ui/icon_sparkle", 44).At(Anchor::kTopRight, {8, 8}).Name("Glow").Bind(objGlow).Hidden()),
                   ProgressBar(Tone::Reward).Bind(sldProgress).Size(100, 16).Name("StepBar"))
                .Gap(Space::kTight),
            Icon("ui/icon_down", 36).At(Anchor::kTop, {0, 10}).Name("Next").Bind(objCurrentBg).Hidden())
          .Size(kStepSize.x, kStepSize.y);
  // Unlike the checks and claim buttons, the lock is not hidden at first: a fresh row shows its
  // paid track locked until pnLock is switched off.
  const Widget lock = Stack(Dim().Stretch(), Icon("ui/lock", 64)).Stretch().Name("Lock").Bind(pnLock);
  // The lock follows the reward in the stack, so its dim covers the icon, the count and the check
  // together.
  const Widget paid =
      Stack(TrackReward(*this, imgPassIcon, txtPassCnt, objPassItem, imgPassCheck, Tone::Special,
                        &SeasonPassSlot::OnClickPass, &SeasonPassSlot::OnClickPassClaim, "Vip", "VipClaim", "VipCheck"),
            lock)
          .Size(kTrackSize.x, kTrackSize.y)
          .Bind(premiumCanvas);
  return Row(normal, step, paid).Size(kListSize.x, kTrackSize.y);
}

Widget SeasonSlotSafe::Compose() {
  // The lock on the chest and the locked description both show at first, so unlocking has to
  // change objLock and localization together.
  const Widget chest = Stack(Icon("events/pass_bank", 130), Icon("ui/lock", 56).At(Anchor::kBottomRight).Bind(objLock));
  // The bar sits in a wrapper bound to sldBar, while the coin count lies beside that wrapper.
  // Hiding sldBar therefore takes the bar away and leaves the amount in view.
  return Stack(Picture("ui/card").Stretch(),
               Row(chest, Column(Paragraph(Term("Popup_VIPPass_Safe_Desc_Locked").Bind(localization)).Name("BankDesc"),
                                 Stack(Stack(ProgressBar(Tone::Reward).Bind(sldProgress).Size(360, 36)).Bind(sldBar),
                                       Row(Icon("ui/coin", 36), Number(Bind(txtCoin)).Outline(Tone::Night).Name("Bank"))
                                           .Gap(Space::kTight)))
                              .Gap(Space::kTight)
                              .Wide())
                   .Gap(Space::kNormal)
                   .Pad(Space::kNormal, Space::kTight))
      .Size(kBankSize.x, kBankSize.y)
      .Name("Bank");
}
