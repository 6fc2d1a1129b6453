/*
 * Lays out the VIP pass popups: the offer, the rewards after activation, the explanation, the
 * start and the end. Each Compose returns one Dialog whose pieces are listed from top to bottom
 * and whose close handler is the popup's own OnPopupClose. Labels and optional parts are bound to
 * members, so that the popup can fill in or reveal them later. Benefit and TimeLeft keep repeated
 * lines alike, and the spring garland comes from SeasonSpringArt.
 */
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// One line of what the pass gives: its picture and its words.
Widget Benefit(std::string_view icon, const char* term, const char* name) {
  return Row(Icon(icon, 64), Paragraph(Term(term)).AlignLeft().Wide()).Gap(Space::kNormal).Name(name);
}

// Takes the label by reference, so each popup passes its own member and gets the countdown's text
// bound to it.
Widget TimeLeft(Ref<Label>& label) {
  return Row(Icon("ui/clock", 44), Number(Bind(label)).Type(TypeSize::Body).Name("TimeLeft")).Gap(Space::kTight);
}

}  // namespace

Widget PopupVIPPassActivate::Compose() {
  const Widget benefits = Column(Benefit("events/vip_crown", "Popup_VIPPass_Activate_Desc_Rewards", "VipRewards"),
                                 Benefit("ui/heart", "Popup_VIPPass_Activate_Desc_Lives", "VipLives"),
                                 Benefit("events/pass_bank", "Popup_VIPPass_Activate_Desc_Bank", "VipBank"))
                              .Gap(Space::kTight);
  // The free moves line and the infinite life line are both hidden at first and bound to separate
  // members, so the popup can show either without the other. The buy button's face is a bound
  // number rather than a fixed term, because the price is filled in later.
  return Dialog(
      {.title = Term("Popup_VIPPass_Activate_Title"), .onClose = &PopupVIPPassActivate::OnPopupClose, .width = 640},
      Stack(Plate(Tone::Special, Icon("events/vip_crown", 150)).Name("Crown"),
            SeasonSpringArt::Garland(420).Over(Anchor::kTop, {0, -10})),
      benefits,
      Paragraph(Term("Popup_VIPPass_Activate_FreeMoves")).Name("FreeMoves").Bind(objFreeMoveInfoInGames).Hidden(),
      Row(Icon("ui/heart", 44), Note(Term("Popup_VIPPass_Activate_InfiniteLife")))
          .Gap(Space::kTight)
          .Name("InfiniteLife")
          .Bind(objInfiniteLife)
          .Hidden(),
      TimeLeft(txtTimer),
      FaceButton(Tone::Go, Number(Bind(txtPrice)).Type(TypeSize::Button).Name("Price"),
                 &PopupVIPPassActivate::OnClickSeasonPass)
          .Name("Buy")
          .Bind(btnBuy));
}

Widget PopupVIPPassActRewards::Compose() {
  // All three lists must have their full length before the tree is built: the loop binds
  // rewardIcons[line] and its neighbours by index, and growing a list afterwards could move the
  // elements already bound.
  rewardLines.resize(kRewardLines);
  rewardIcons.resize(kRewardLines);
  rewardCounts.resize(kRewardLines);
  // The names must keep pace with kRewardLines: a value below four does not compile, and one above
  // four leaves null names at the end.
  static constexpr const char* kLineNames[kRewardLines] = {"Reward0", "Reward1", "Reward2", "Reward3"};
  const std::vector<Widget> lines = Repeat(kRewardLines, [this](int line) -> Widget {
    return Column(Icon("ui/heart", 96).Name("Icon").Bind(rewardIcons[line]),
                  Number(Verbatim("")).Outline(Tone::Night).Name("Count").Bind(rewardCounts[line]))
        .Name(kLineNames[line])
        .Bind(rewardLines[line]);
  });
  return Dialog(
      {.title = Term("Popup_VIPPass_ActRewards_Title"), .onClose = &PopupVIPPassActRewards::OnPopupClose, .width = 620},
      Plate(Tone::Special, Icon("events/vip_crown", 130)).Name("Crown"),
      Plate(Tone::Reward, Row(lines).Gap(Space::kWide)).Name("Rewards"),
      Paragraph(Term("Popup_VIPPass_ActRewards_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupVIPPassActRewards::OnPopupClose).Name("Ok"));
}

// Icons and terms pair up by index, so entry 0 of kIcons goes with entry 0 of kTerms, and both
// must be reordered together. StepRows has names for six rows at most, so a seventh step would be
// dropped without an error.
Widget PopupVIPPassInfo::Compose() {
  static constexpr const char* kIcons[kSteps] = {"ui/icon_key", "events/pass_step_reached", "ui/icon_gift",
                                                 "events/vip_crown", "events/pass_bank"};
  static constexpr const char* kTerms[kSteps] = {"Popup_VIPPass_Info_1", "Popup_VIPPass_Info_2", "Popup_VIPPass_Info_3",
                                                 "Popup_VIPPass_Info_4", "Popup_VIPPass_Info_5"};
  return Dialog({.title = Term("Popup_VIPPass_Info_Title"), .onClose = &PopupVIPPassInfo::OnPopupClose, .width = 640},
                Tappable(StepRows(kIcons, kTerms), &PopupVIPPassInfo::OnTap).Name("Steps"),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupVIPPassInfo::OnPopupClose).Name("Ok"));
}

// The big button calls the same handler as the dialog's close, so both ways out of this popup do
// the same, and anything that must happen on leaving belongs in OnPopupClose.
Widget PopupVIPPassStart::Compose() {
  return Dialog(
      {.title = Term("Popup_VIPPass_Start_Title"), .onClose = &PopupVIPPassStart::OnPopupClose, .width = 620},
      Plate(
          Tone::Special,
          Row(Icon("ui/icon_key", 96), Icon("events/vip_crown", 120), Icon("events/pass_bank", 96)).Gap(Space::kNormal))
          .Name("Picture"),
      Paragraph(Term("Popup_VIPPass_Start_Desc")).Name("Desc"), TimeLeft(textRemainTime),
      Stack(SeasonSpringArt::Garland(480).Over(Anchor::kCenter),
            TextButton(Tone::Go, Term("Popup_VIPPass_Start_Button"), &PopupVIPPassStart::OnPopupClose).Name("Ok"))
          .Name("Go"));
}

Widget PopupVIPPassEnd::Compose() {
  // Nothing here is bound to a member, so the popup's content is fixed once it is built.
  return Dialog({.title = Term("Popup_VIPPass_End_Title"), .onClose = &PopupVIPPassEnd::OnPopupClose, .width = 600},
                Plate(Tone::Calm, Row(Icon("events/pass_bank", 120), Icon("ui/icon_key", 80))).Name("Picture"),
                Paragraph(Term("Popup_VIPPass_End_Desc")).Name("Desc"),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupVIPPassEnd::OnPopupClose).Name("Ok"));
}
