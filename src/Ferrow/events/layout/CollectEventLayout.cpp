/*
 * Lays out the collect event: its lobby button, the popup that starts a mission, the popup that
 * lists the steps with their rewards, and one row of that list. The two popups share their upper
 * half through Headers and Progress, which take references to the popup's own fields and bind the
 * widgets straight into them. The kind of event runs through everything as a CollectKind: it keys
 * the themed headers in `activeObjects` and the row templates in `slots`, and each row carries its
 * kind in `eventType`. A new kind therefore has to be added in several places that must agree.
 */
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/CollectEventPopups.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

// Two boxes of this side stand in a face 128 wide, so they overlap by 84 + 84 - 128 = 40.
constexpr float kIconSlot = 84;
/// The lobby button's face, the mission item and the step's reward side by side.
constexpr Vec2 kFaceSize{128, kIconSlot};
constexpr float kGaugeHeight = 24;
constexpr float kPopupIconSlot = 120;
// Size of one step's row. The list is made 20 wider than this, 560 in all.
constexpr Vec2 kSlotSize{540, 104};

/// The kinds of event that the design data runs, with the picture and the words of each.
struct KindLook {
  CollectKind kind;
  const char* name;
  const char* picture;
  const char* desc;
};
// Both petal kinds share one description term and differ only in their picture. Headers picks the
// entries by index, so a fifth row here stays unseen until it is added there too.
constexpr KindLook kKinds[] = {
    {CollectKind::Tulip, "Tulip", "events/collect_tulip", "Popup_Mission_Desc_Tulip"},
    {CollectKind::Boomerang, "Boomerang", "events/collect_boomerang", "Popup_Mission_Desc_Boomerang"},
    {CollectKind::PetalWhite, "PetalWhite", "events/collect_petal_white", "Popup_Mission_Desc_Petal"},
    {CollectKind::PetalRed, "PetalRed", "events/collect_petal_red", "Popup_Mission_Desc_Petal"},
};

/// The themed header of one kind: its mission item large, with what to do.
Widget KindHeader(const KindLook& look, std::map<CollectKind, std::vector<Ref<Node>>>& objects) {
  // Indexing the map creates the kind's list if it is not there yet, so the popup need not prepare
  // its keys. The header starts hidden and is reached through that list by its kind.
  return Row(Icon(look.picture, 96), Paragraph(Term(look.desc)).Width(380))
      .Gap(Space::kNormal)
      .Name(look.name)
      .Bind(objects[look.kind])
      .Hidden();
}

// The four headers are stacked on the same spot and all start hidden. Showing one without hiding
// the one before would draw them over each other.
Widget Headers(std::map<CollectKind, std::vector<Ref<Node>>>& objects) {
  return Stack(KindHeader(kKinds[0], objects), KindHeader(kKinds[1], objects), KindHeader(kKinds[2], objects),
               KindHeader(kKinds[3], objects))
      .Name("Theme");
}

/// The progress of the current step between the mission item and the step's reward.
Widget Progress(Ref<Node>& mission, Ref<Node>& reward, Ref<Slider>& slider, Ref<Label>& value, Ref<Label>& timer) {
  // The mission and reward frames are empty holders of 120 by 120, bound so that their pictures
  // can be put in later. The fixed size keeps the gauge in place whatever they hold.
  const Widget gauge = Stack(ProgressBar(Tone::Go).Size(300, 40).Bind(slider), Number(Bind(value)).Name("Value"));
  const Widget clock = Row(Icon("ui/clock", 30), Line(Bind(timer)).Type(TypeSize::Small).Name("Timer")).Gap(6);
  return Row(Frame("Mission").Size(kPopupIconSlot, kPopupIconSlot).Bind(mission), Column(gauge, clock).Gap(6),
             Frame("Reward").Size(kPopupIconSlot, kPopupIconSlot).Bind(reward))
      .Gap(Space::kTight)
      .Name("Progress");
}

// The kind is a template argument because a template is built from a plain function that receives
// only the root node. Each instance is a separate function with its kind fixed in it.
template <CollectKind Kind>
void ComposeSlotOf(Node& root) {
  ComposeAs<CollectSlot>(root);
  // The component exists only after ComposeAs has put it on the node, so this line has to come
  // second. CollectSlot::Compose therefore cannot rely on `eventType`.
  root.Get<CollectSlot>()->eventType = Kind;
}

}  // namespace

Widget MNCollectEvent::Compose() {
  // Kept as a template, not placed in the tree: the two icon boxes below are composed empty.
  missionItem = TemplateOf<RewardItem>("RewardItem");
  // A button no wider than the lobby's other event buttons: the mission item beside the step's reward, their boxes
  // overlapping where the pictures leave them room, and under them the step's gauge and the time left.
  const Widget mission = Stack(
      Frame("MissionIcon").Size(kIconSlot, kIconSlot).Bind(missionItemParent),
      Number(Bind(txtPoint)).Type(TypeSize::Title).Outline(Tone::Reward).Name("Gain").At(Anchor::kCenter).Hidden());
  // Each icon stands on its box's middle: the boxes keep their own pivots, their holders take the face's sides.
  const Widget reward = Stack(Frame("RewardIcon").Size(kIconSlot, kIconSlot).Bind(rewardItemParent));
  // The mission is anchored left and the reward right, and the reward comes later in the stack, so
  // it lies on top where the two boxes overlap.
  const Widget face =
      Stack(mission.At(Anchor::kLeft), reward.At(Anchor::kRight)).Size(kFaceSize.x, kFaceSize.y).Name("Face");
  const Widget gauge = Stack(ProgressBar(Tone::Go).Size(kFaceSize.x, kGaugeHeight).Bind(sldCollect),
                             Number(Bind(txtCurrentPoint)).Type(TypeSize::Tiny).Outline(Tone::Night).Name("Points"));
  const Widget clock =
      Row(Icon("ui/clock", 22), Number(Bind(txtTimer)).Type(TypeSize::Tiny).Outline(Tone::Night).Name("Timer")).Gap(2);
  const Widget body = Column(Plate(Tone::Warm, Column(face, gauge).Gap(2)), clock).Gap(0);
  // Only the inner button is hidden and bound to `panel`. The outer stack stays shown, so hiding
  // the button does not switch off the node that holds it.
  return Stack(Tappable(body, &MNCollectEvent::OnClickInitCollectPopup).Name("Button").Bind(panel).Hidden())
      .Name("CollectEvent");
}

Widget PopupMissionStart::Compose() {
  const Widget grand = Well(Row(Icon("ui/coin", 56), Column(Note(Term("Popup_Mission_GrandPrize")),
                                                            Number(Verbatim("")).Name("GrandPrize").Bind(txtMaxGold)))
                                .Gap(Space::kTight));
  // The close button and Play go to different handlers, so closing this popup does not run
  // OnClickPlay. The grand prize appears only here; the step list has its rows in that place.
  return Dialog({.title = Term("Popup_Mission_Title"), .onClose = &PopupMissionStart::OnPopupClose, .tone = Tone::Warm},
                Headers(activeObjects), Progress(trMission, trRewrad, sldValue, txtValue, txtTimer), grand,
                TextButton(Tone::Go, Term("Popup_Mission_Play"), &PopupMissionStart::OnClickPlay).Name("Play"));
}

Widget PopupMissionRewardInfo::Compose() {
  // One row template per kind, each made by its own ComposeSlotOf instance. The key and the
  // template argument must name the same kind, or a row would be looked up under one kind and
  // carry another in `eventType`.
  slots[CollectKind::Tulip] = Template("CollectSlot_Tulip", &ComposeSlotOf<CollectKind::Tulip>);
  slots[CollectKind::Boomerang] = Template("CollectSlot_Boomerang", &ComposeSlotOf<CollectKind::Boomerang>);
  slots[CollectKind::PetalWhite] = Template("CollectSlot_PetalWhite", &ComposeSlotOf<CollectKind::PetalWhite>);
  slots[CollectKind::PetalRed] = Template("CollectSlot_PetalRed", &ComposeSlotOf<CollectKind::PetalRed>);
  // The list is bound twice: `dynamicContent` drives its rows, and `bubbleMaskRect` refers to the
  // same widget as an area, so the two cannot drift apart when the size is changed.
  const auto list = DynamicList<CollectDynamicContentPanel>(Axis::Vertical)
                        .Name("Steps")
                        .Size(kSlotSize.x + 20, 470)
                        .Tune<CollectDynamicContentPanel>([](CollectDynamicContentPanel& panel) {
                          panel.fillSize = true;
                          panel.spacing = Space::kTight;
                        })
                        .Bind(dynamicContent)
                        .Bind(bubbleMaskRect);
  const Widget buttons =
      Row(TextButton(Tone::Calm, Term("Popup_Mission_Info"), &PopupMissionRewardInfo::OnClickInfo).Name("Info"),
          TextButton(Tone::Go, Term("Popup_Mission_Play"), &PopupMissionRewardInfo::OnClickPlay).Name("Play"))
          .Gap(Space::kNormal);
  const Widget dialog =
      Dialog({.title = Term("Popup_MissionReward_Title"),
              .onClose = &PopupMissionRewardInfo::OnPopupClose,
              .tone = Tone::Warm},
             Headers(activeObjects), Progress(trMission, trRewrad, sldValue, txtValue, txtTimer), list, buttons);
  // The layer stretches over the whole popup and, like the bubble, comes after the dialog. Inside
  // the list a bubble would be confined to the list's area of 560 by 470.
  return Overlay(dialog, Frame("BubbleLayer").Stretch().Bind(trBubblePos),
                 Embed<RewardBubble>("Bubble").Bind(bubble).At(Anchor::kCenter));
}

Widget CollectSlot::Compose() {
  // Index 0 is the plain step picture and index 1 the reached one. The icon below is composed with
  // the plain picture, so a fresh row matches index 0.
  sprLevelBg = {Sprite::Load("events/collect_step"), Sprite::Load("events/collect_step_reached")};
  const Widget number =
      Stack(Icon("events/collect_step", 72).Bind(imgLevelBg), Heading(Verbatim("")).Name("Step").Bind(txtLevel));
  // The ribbon and the count have the same anchor and offset, so the number sits on the ribbon.
  // The whole group is bound to `objReward` and can be switched as one.
  const Widget reward =
      Stack(Icon("", 72).Bind(imgIcon), Picture("ui/ribbon").Size(80, 26).At(Anchor::kBottom, {0, -8}).Bind(imgRibbon),
            Number(Verbatim("")).Type(TypeSize::Small).At(Anchor::kBottom, {0, -8}).Bind(txtCnt))
          .Size(84, 84)
          .Name("Reward")
          .Bind(objReward);
  // The lock and the check share one box of 64 by 64 and both start hidden. The fixed box keeps
  // the reward in its column whichever mark is shown.
  const Widget marks = Stack(Icon("ui/lock", 52).Name("Lock").Bind(imgLock).Hidden(),
                             Icon("ui/check", 60).Name("Check").Bind(imgCheck).Hidden())
                           .Size(64, 64);
  // The wide spacer takes up the free width and pushes the reward and the marks to the row's right
  // end.
  const Widget row = Row(number, Spacer().Wide(), reward, marks).Gap(Space::kNormal).Stretch({20, 20, 8, 8});
  // The highlight fills the full 540 by 104 and the card is inset by 6 on each side, so when shown
  // the highlight appears as a rim around the card. The row of contents comes after the card, or
  // the card would cover it.
  return Tappable(Stack(Picture("events/calendar_today").Stretch().Name("Current").Bind(bgEffect).Hidden(),
                        Card(Spacer()).Stretch({6, 6, 6, 6}), row,
                        Icon("ui/icon_sparkle", 48)
                            .At(Anchor::kTopRight, {-90, -6})
                            .Name("Shine")
                            .Bind(uieffectShiny)
                            .Hidden())
                      .Size(kSlotSize.x, kSlotSize.y),
                  &CollectSlot::OnClickSlot)
      .Bind(btnSlot);
}
