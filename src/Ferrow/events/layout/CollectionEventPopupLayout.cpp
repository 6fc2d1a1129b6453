/*
 * Lays out the cookie and balloon collecting events: a popup and a lobby button for each, the box
 * item on the popups' track, and a small gift notice. Both popups are made by the same Body
 * template, which adds the clock, the description, the track of boxes and the confirm button; each
 * passes in only its title, header picture and button term. The helpers work on
 * PopupCollectionEventBase<T> and bind directly into its fields, so a change to them reaches both
 * popups. The lobby buttons share only the ring, and build their faces, badges and text strips
 * themselves.
 */
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/events/CollectingEventButtons.h"
#include "Ferrow/events/CollectionEventPopup.h"
#include "Ferrow/lobby/widgets/RewardSeason.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

// Side of a reward box. The track is wider than the gauge by exactly this much, so a box centred
// on either end of the gauge still fits.
constexpr float kBoxSide = 112;
// Taller than the box so that the goal and the claim button fit under it.
constexpr Vec2 kItemSize{150, 270};
constexpr Vec2 kGaugeSize{440, 30};
// Leaves 10 above and below an item that is 270 high.
constexpr float kTrackHeight = 290;
/// The gauge sits above the track's middle, the claim buttons hang below it.
constexpr float kGaugeLift = 70;
constexpr float kHeaderPicture = 150;
constexpr float kButtonSide = 118;
constexpr float kRingSide = 128;
constexpr float kFaceSide = 84;

/// Pinned at the box's centre: the box's own layout would stretch it over the whole box, and the icons' counts
/// with it, down to the box's foot.
Widget FlyOutContainer() { return Frame("FlyOut").Size(8, 8).At(Anchor::kCenter); }

/// The three boxes along the gauge, each at its step's share of it.
template <class T>
Widget Track(PopupCollectionEventBase<T>& popup) {
  // The gauge is added before the boxes, so they are drawn over it. `popup.boxes` is bound inside
  // the loop, in the order of the steps.
  std::vector<Widget> parts;
  parts.push_back(ProgressBar(Tone::Reward)
                      .Size(kGaugeSize.x, kGaugeSize.y)
                      .Bind(popup.slider)
                      .Name("Gauge")
                      .At(Anchor::kCenter, {0, kGaugeLift}));
  for (int i = 0; i < PopupCollectionEventBase<T>::kBoxCount; ++i) {
    const std::string name = "Box" + std::to_string(i + 1);
    // The gauge spans the track's width, so a box's place on the track is its place on the gauge.
    const float x = (PopupCollectionEventBase<T>::BoxAnchor(i) - 0.5f) * kGaugeSize.x;
    // BoxAnchor gives a share of the gauge from its left end, and the offset counts from the
    // track's middle. A share of 0.5 gives (0.5 - 0.5) * 440 = 0, the centre; a share of 1 gives
    // 220, the right end. There the box reaches 220 + 56 = 276, half of the track's 552.
    parts.push_back(Embed<PopupCollectionEventItem>(name.c_str()).Bind(popup.boxes).At(Anchor::kCenter, {x, 0}));
  }
  return Stack(parts).Size(kGaugeSize.x + kBoxSide, kTrackHeight).Name("Track");
}

template <class T>
Widget Clock(PopupCollectionEventBase<T>& popup) {
  // The label is bound by reference to the popup's own `txtTime`, so the popup has to write its
  // remaining time there.
  return Row(Icon("ui/clock", 30), Line(Bind(popup.txtTime)).Type(TypeSize::Small).Name("Time")).Gap(6);
}

template <class T>
Widget Body(PopupCollectionEventBase<T>& popup, const char* title, Widget header, const char* playTerm) {
  // The title is fixed, while the description and the button's words are also bound, so the popup
  // can change them after it is composed. `playTerm` is only what the button starts with. The
  // handlers are named through the base class and thus serve both popups.
  const Widget dialog =
      Dialog({.title = Term(title), .onClose = &PopupCollectionEventBase<T>::OnPopupClose, .tone = Tone::Warm}, header,
             Clock(popup), Paragraph(Term("").Bind(popup.localDesc)).Width(520).Name("Desc"), Track(popup),
             TextButton(Tone::Go, Term(playTerm).Bind(popup.localButton), &PopupCollectionEventBase<T>::OnConfirmClick)
                 .Name("Confirm")
                 .Bind(popup.btnConfirm));
  return Overlay(dialog, Embed<RewardBubble>("Bubble").Bind(popup.bubble).At(Anchor::kCenter));
}

/// The ring that fills around a lobby event button, over its track.
Widget Ring(Ref<Image>& fill) {
  // Only the upper ring is bound and filled; the track under it stays whole and shows the part
  // still to go.
  return Stack(Icon("events/event_ring_track", kRingSide).Name("RingTrack"), Icon("events/event_ring", kRingSide)
                                                                                 .Tune<Image>([](Image& image) {
                                                                                   // The fill amount takes effect only on an image of
                                                                                   // the Filled type, so the type has to be set as
                                                                                   // well.
                                                                                   image.type = Image::Type::Filled;
                                                                                   image.fillDirection =
                                                                                       FillDirection::Clockwise;
                                                                                   // The ring starts empty until the button sets its
                                                                                   // progress through the bound image.
                                                                                   image.fillAmount = 0;
                                                                                 })
                                                                                 .Name("Ring")
                                                                                 .Bind(fill));
}

}  // namespace

Widget PopupCollectionEventItem::Compose() {
  // Both are templates and add nothing to the item's tree. The container is a tiny node of 8 by 8,
  // and the reward is made separately from its own component.
  tfReward = TemplateOf("CollectionFlyOut", &FlyOutContainer);
  prefReward = TemplateOf<RewardSeason>("CollectionFlyingReward");
  // The glow comes first and reaches 14 beyond the box, so it shows only as a border around it.
  // The button's size is set to the box alone, which keeps the glow's border out of its measure.
  const Widget box =
      Tappable(Stack(Picture("events/calendar_today").Stretch({-14, -14, -14, -14}).Name("Glow").Bind(fx).Hidden(),
                     Icon("reward/box_closed", kBoxSide).Name("Box"),
                     Icon("ui/check", 56).At(Anchor::kTopRight, {4, 4}).Name("Check").Bind(imgCheck).Hidden()),
               &PopupCollectionEventItem::OnClick)
          .Size(kBoxSide, kBoxSide)
          .Bind(btnBox);
  // The box stays on the gauge whether its claim button shows or not.
  return Stack(box.At(Anchor::kTop),
               Number(Verbatim(""))
                   .Type(TypeSize::Small)
                   .Outline(Tone::Reward)
                   .Name("Goal")
                   .At(Anchor::kTop, {0, -kBoxSide - 4})
                   .Bind(txtGoal),
               TextButton(Tone::Go, Term("Popup_Collection_Claim"), &PopupCollectionEventItem::OnClickReward)
                   .Name("Claim")
                   .At(Anchor::kBottom)
                   .Bind(btnReward)
                   .Hidden())
      .Size(kItemSize.x, kItemSize.y)
      .Name("Item")
      .Bind(effGrayscale);
}

// The three pictures go from low to full, and their order is their index, so they must not be
// reordered on their own. The header starts with the first one and is bound to `imgBackground`,
// through which the picture can be swapped.
Widget PopupPumbleCookieEvent::Compose() {
  sprBackground = {Sprite::Load("events/cookie_jar_low"), Sprite::Load("events/cookie_jar_half"),
                   Sprite::Load("events/cookie_jar_full")};
  const Widget jars = Icon("events/cookie_jar_low", kHeaderPicture).Name("Background").Bind(imgBackground);
  return Body(*this, "Popup_Cookie_Title", jars, "Popup_Cookie_Button_Play");
}

// The balloon header has a single picture with no stages, so it is not bound to any field.
Widget PopupBalloonCollectingEvent::Compose() {
  return Body(*this, "Popup_Balloon_Title", Icon("events/balloon_bunch", kHeaderPicture).Name("Balloons"),
              "Popup_Balloon_Button_Play");
}

Widget PopupPumbleGiftInfo::Compose() {
  return Dialog({.title = Term("Popup_PumbleGift_Title"), .tone = Tone::Warm, .width = 600}, Icon("ui/icon_gift", 130),
                Paragraph(Term("Popup_PumbleGift_Desc")).Width(520).Name("Desc"),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupPumbleGiftInfo::OnClickOk).Name("Ok"));
}

Widget PumblesCookieButton::Compose() {
  // The three stages are bound to `objPumble` in order and lie on the same spot. Only the first is
  // visible at the start; a change of stage has to hide the old one as well as show the new one.
  const Widget face = Stack(Icon("ui/icon_cookie", kFaceSide).Name("Step1").Bind(objPumble),
                            Icon("events/cookie_jar_half", kFaceSide).Name("Step2").Bind(objPumble).Hidden(),
                            Icon("events/cookie_jar_full", kFaceSide).Name("Step3").Bind(objPumble).Hidden());
  // Two backgrounds lie under one text, the time's first and the reward's second in `imgTextBg`.
  // The reward's starts hidden, and being later it would cover the time's when shown.
  const Widget text =
      Stack(Plate(Tone::Night, Spacer()).Stretch().Name("TimeBg").Bind(imgTextBg),
            Plate(Tone::Reward, Spacer()).Stretch().Name("RewardBg").Bind(imgTextBg).Hidden(),
            Number(Verbatim("")).Type(TypeSize::Tiny).Outline(Tone::Night).Name("Progress").Bind(txtProgress))
          .Size(kButtonSide + 20, 34);
  // The button is 118 - 24 = 94 wide inside a ring of 128, which leaves 17 on each side for the
  // ring to be seen. The negative gap pulls the text strip up over the ring's foot.
  return Column(
             Stack(
                 Ring(imgSlider),
                 FaceButton(Tone::Warm, face, &PumblesCookieButton::OnClick)
                     .Name("PumblesCookieButton")
                     .Size(kButtonSide - 24),
                 Badge(Bind(txtNotice)).Name("CookieBadge").Over(Anchor::kTopRight, {-8, -8}).Bind(objNotice).Hidden())
                 .Size(kRingSide),
             text)
      .Gap(-Space::kTight)
      .Name("Cookie");
}

Widget BalloonCollectButton::Compose() {
  const Widget face = Icon("events/balloon_bunch", kFaceSide).Name("Balloons");
  // The count badge and the "new" badge have opposite corners with mirrored offsets, so both can
  // show at once. The strip has one unbound background, as this button does not switch between a
  // time and a reward look.
  return Column(
             Stack(
                 Ring(imgSlider),
                 FaceButton(Tone::Special, face, &BalloonCollectButton::OnClick)
                     .Name("BalloonCollectButton")
                     .Size(kButtonSide - 24),
                 Badge(Bind(txtNotice)).Name("BalloonBadge").Over(Anchor::kTopRight, {-8, -8}).Bind(objNotice).Hidden(),
                 Badge(Term("Event_New"), Tone::Go)
                     .Name("BalloonNew")
                     .Over(Anchor::kTopLeft, {8, -8})
                     .Bind(newNotice)
                     .Hidden())
                 .Size(kRingSide),
             Stack(Plate(Tone::Night, Spacer()).Stretch(),
                   Number(Verbatim("")).Type(TypeSize::Tiny).Outline(Tone::Night).Name("Progress").Bind(txtProgress))
                 .Size(kButtonSide + 20, 34))
      .Gap(-Space::kTight)
      .Name("Balloon");
}
