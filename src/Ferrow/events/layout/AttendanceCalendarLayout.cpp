/*
 * Builds the widget trees of two attendance popups and of the day slot that both embed. Each popup
 * repeats the slot into a grid and binds the copies into its own `slots`, so the slot's Compose
 * describes a single day while the popup decides how many days there are and which animation index
 * each one gets. Binding is what ties a widget to a field, and code outside the layout reaches the
 * widget through that field. Dates, rewards and the claimed state are not filled in here.
 */
#include "Ferrow/common/ui/SpeechBubble.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

constexpr int kColumns = 4;
// Over four columns, seven slots make a row of four and a row of three.
constexpr int kSlotCount = 7;
/// The spring calendar shows one cycle of its days at a time.
constexpr int kSpringSlotCount = 5;
constexpr int kSpringColumns = 5;
/// Five days side by side inside the popup's frame, on a narrower gap than the week's rows.
constexpr Vec2 kSpringSlotSize{112, 178};
// Five cells of 112 take 560, which leaves 130 for the four gaps between them and the dialog's own
// frame.
constexpr float kSpringDialogWidth = 690;
constexpr Vec2 kSlotSize{132, 178};
constexpr float kRewardIconSide = 54;
constexpr float kStampSide = 58;
/// The stamp stands over the icons, clear of the amounts under them.
constexpr float kStampRise = 4;

}  // namespace

// The reward lambda runs twice, so the icon, count and item fields are each bound twice, once per
// reward. A third reward would need a third call and a wider box in the card.
Widget DailyEventSlot::Compose() {
  const auto reward = [this] {
    return Stack(Icon("", kRewardIconSide).Bind(rewardIcons),
                 Number(Verbatim("")).Type(TypeSize::Small).Bind(rewardCounts).At(Anchor::kBottom, {0, -10}))
        .Size(kRewardIconSide, kRewardIconSide + 14)
        .Name("Reward")
        .Bind(rewardItems);
  };
  // The stamp comes down on the day's reward icons, which fade under it, and leaves the day's title and amounts to
  // be read.
  const Widget rewards = Row(reward(), reward()).Gap(2).Name("Rewards");
  // The box is sized by hand to match the row: 2 * 54 + 2 = 110 wide and 54 + 14 = 68 high. If the
  // row's gap changes, this sum has to follow. The stamp is 58 high and raised by 4, so it ends 54
  // below the top, just at the foot of the icons.
  const Widget card = Card(Column(Line(Term("Popup_Calendar_Day").Bind(title)).Type(TypeSize::Small).Name("Day"),
                                  Stack(rewards, Icon("events/calendar_stamp", kStampSide)
                                                     .Name("Stamp")
                                                     .At(Anchor::kTop, {0, kStampRise})
                                                     .Hidden()
                                                     .Bind(stamp))
                                      .Size(2 * kRewardIconSide + 2, kRewardIconSide + 14))
                               .Gap(Space::kTight))
                          .Stretch()
                          .Bind(background);
  // The glow is listed before the card, so the card covers it except for the 10 units it reaches
  // out on each side. The slot measures 124 by 170, 8 less each way than the week's cell, to keep
  // neighbours apart.
  return Tappable(
             Stack(Picture("events/calendar_today").Stretch({-10, -10, -10, -10}).Name("Today").Bind(todayGlow), card),
             &DailyEventSlot::OnClickSlot)
      .Size(kSlotSize.x - 8, kSlotSize.y - 8)
      .Bind(btn);
}

Widget PopupDailyEvent::Compose() {
  const Widget days = Grid(kColumns, kSlotSize,
                           Repeat(kSlotCount,
                                  [this](int i) -> Widget {
                                    // The index starts at zero but the names at one: index 6
                                    // becomes "Day7", and 6 + 1 == kSlotCount gives that slot
                                    // animation index 1.
                                    const std::string name = "Day" + std::to_string(i + 1);
                                    return Embed<DailyEventSlot>(name.c_str())
                                        .Tune<DailyEventSlot>([i](DailyEventSlot& slot) {
                                          // The week's last day is its big one.
                                          slot.animationIndex = i + 1 == kSlotCount ? 1 : 0;
                                        })
                                        .Bind(slots);
                                  }))
                          .Name("Days");
  return Dialog({.title = Term("Popup_Calendar_Title"), .tone = Tone::Warm, .ribbonTone = Tone::Reward, .width = 640},
                Paragraph(Term("Popup_Calendar_Desc")).Name("Desc"), days,
                TextButton(Tone::Go, Term("Popup_Calendar_Receive"), &PopupDailyEvent::OnClickReceive)
                    .Name("Receive")
                    .Bind(receiveBtn));
}

Widget PopupDailyEvent_20230302::Compose() {
  const Widget days = Grid(kSpringColumns, kSpringSlotSize,
                           Repeat(kSpringSlotCount,
                                  [this](int i) -> Widget {
                                    const std::string name = "Day" + std::to_string(i + 1);
                                    // Every spring slot gets animation index 2, the last day
                                    // included, unlike the week's popup.
                                    return Embed<DailyEventSlot>(name.c_str())
                                        .Tune<DailyEventSlot>([](DailyEventSlot& slot) { slot.animationIndex = 2; })
                                        .Bind(slots);
                                  }))
                          .Gap(Space::kTight)
                          .Name("Days");
  const Widget token = Row(Icon("ui/icon_flower", 72).Name("Ticket").Bind(ticketIcon),
                           Paragraph(Term("Popup_SpringCalendar_Desc")).Width(440).Name("Desc"))
                           .Gap(Space::kNormal);
  const Widget clock =
      Row(Icon("ui/clock", 30), Line(Verbatim("")).Type(TypeSize::Small).Name("Timer").Bind(txtTimer)).Gap(6);
  const Widget dialog =
      Dialog({.title = Term("Popup_SpringCalendar_Title"),
              .tone = Tone::Warm,
              .ribbonTone = Tone::Go,
              .width = kSpringDialogWidth},
             token, clock, days,
             TextButton(Tone::Go, Term("Popup_Calendar_Receive"), &PopupDailyEvent_20230302::OnClickReceive)
                 .Name("Receive")
                 .Bind(receiveBtn));
  // The token's hint lies over the dialog instead of inside its column, so showing it does not
  // push the other rows about.
  return Overlay(
      dialog, Embed<LW::UI::DailySpringEventSpeechBubble>("TokenHint").Bind(speechBubble).At(Anchor::kCenter).Hidden());
}
