/*
 * Builds the popup where a player out of lives can buy a refill or use lives from the team. From
 * top to bottom it holds a life counter, two tabs with their pointers, a well with the content of
 * both tabs, and an offer strip. Compose builds every variant at once and binds each to an array
 * slot, so the popup switches views by showing and hiding nodes rather than by composing again.
 */
#include "Ferrow/guild/lives/GuildFreeHeartSlot.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/shop/BottomPack.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

constexpr float kHeartSide = 150;
constexpr float kTabHeight = 64;
constexpr float kListHeight = 240;
constexpr float kContentHeight = 260;

/// A tab's face in a tone of the theme.
WidgetOf<Image> Toned(Tone tone) {
  return Picture("ui/button_small").Stretch().Tune<Image>([tone](Image& face) {
    // The tone is captured by value because the parameter is gone once Toned returns, whenever the
    // callback runs.
    face.SetSprite(Theme::Toned("button_small", tone));
  });
}

}  // namespace

Widget PopupMoreLives::Compose() {
  // Made here rather than in the tree below: the free-life list starts as an empty column, bound
  // to trListParent.
  slotTemplate = TemplateOf<GuildFreeHeartSlot>("GuildFreeHeartSlot");
  // One idx picks the lit face and the label and is also the argument of the tap handler.
  // kTabRefill and kTabGuild index pnTabContents too, so all these arrays must keep the same tab
  // order.
  const auto tab = [this](int idx, const char* term, const char* name) {
    // The lit face is the selection mark; the label's colour is set as the tab is chosen.
    return Tappable(Stack(Toned(Tone::Quiet), Toned(Tone::Reward).Bind(objTabMarks[idx]),
                          Line(Term(term).Bind(txtTabs[idx])).Type(TypeSize::Body)),
                    {&PopupMoreLives::OnCilckBtnHeart, idx})
        .Name(name)
        .Height(kTabHeight)
        .Wide();
  };
  // The arrow is anchored to the bottom and shifted by 22, so it hangs out of a strip whose height
  // is fixed at 8.
  const auto pointer = [this](int idx) {
    return Stack(Slab(Tone::Reward, Spacer()).Height(6).Wide().Bind(pnLists[idx]),
                 Icon("ui/icon_down", 28).At(Anchor::kBottom, {0, -22}).Bind(objListArrows[idx]))
        .Height(8)
        .Wide();
  };

  const Widget lives =
      Column(Stack(Icon("ui/heart", kHeartSide), Number(Bind(txtLife)).Type(TypeSize::Huge).Outline(Tone::Danger)),
             Row(Icon("ui/clock", 40), Line(Term("Popup_MoreLives_NextLife")),
                 Number(Bind(txtTimer)).Outline(Tone::Calm).Name("Timer"))
                 .Gap(Space::kTight))
          .Name("Lives")
          .Bind(pnLayouts[0]);
  // An alternative to the counter above, in slot 1 of pnLayouts. Both are separate children of the
  // dialog, not stacked, so each takes its own room while shown.
  const Widget teamLives =
      Column(Stack(Icon("ui/heart", kHeartSide), Number(Bind(txtTotalCount)).Type(TypeSize::Huge).Outline(Tone::Teal)),
             Paragraph(Term("Popup_MoreLives_TeamWaiting")))
          .Name("TeamLives")
          .Bind(pnLayouts[1]);

  // The badge is a sibling of the row inside a Stack, so it lies over the corner without pushing
  // the tabs aside. It is bound twice, giving two fields that refer to the same widget.
  const Widget tabs = Stack(
      Row(tab(kTabRefill, "Popup_MoreLives_Tab_Refill", "TabRefill"),
          tab(kTabGuild, "Popup_MoreLives_Tab_Team", "TabTeam"))
          .Gap(Space::kTight)
          .Wide(),
      Badge(Bind(txtNotiCount)).Name("FreeLifeBadge").At(Anchor::kTopRight, kBadgePos).Bind(objNoti).Bind(trBadge));
  // Uses the same gap and full width as the tab row, so that each pointer lines up with the tab
  // above it.
  const Widget pointers = Row(pointer(0), pointer(1)).Gap(Space::kTight).Wide();

  const Widget refill =
      Column(Paragraph(Term("Popup_MoreLives_Refill_Desc")),
             FaceButton(Tone::Go,
                        Row(Icon("ui/coin", 54), Number(Bind(txtPrice)).Type(TypeSize::Button).Outline(Tone::Go))
                            .Gap(Space::kTight),
                        &PopupMoreLives::OnClickGetLife)
                 .Name("Refill")
                 .Wide()
                 .Bind(btnGetLife))
          .Name("RefillContent")
          .Bind(pnTabContents[kTabRefill]);
  // The list, the empty notice and the invitation to join are three states of one place, each with
  // its own slot in pnFreeLifes. The join button of the invitation and the small teams button
  // below share one handler.
  const Widget team =
      Column(Scrolling(Axis::Vertical, Column().Bind(trListParent))
                 .Height(kListHeight)
                 .Wide()
                 .Name("FreeLifeList")
                 .Bind(pnFreeLifes[kFreeLifeList]),
             Column(Icon("emoji/📭", 96), Paragraph(Term("Popup_MoreLives_NoFreeLives")))
                 .Name("FreeLifeEmpty")
                 .Bind(pnFreeLifes[kFreeLifeEmpty]),
             Column(Icon("emoji/🤝", 96), Paragraph(Term("Popup_MoreLives_JoinTeam_Desc")),
                    TextButton(Tone::Go, Term("Popup_MoreLives_JoinTeam"), &PopupMoreLives::OnClickJoinGuild)
                        .Name("JoinTeam")
                        .Bind(btnJoinTeam))
                 .Name("FreeLifeJoin")
                 .Bind(pnFreeLifes[kFreeLifeJoin]),
             Row(TextButton(Tone::Calm, Term("Popup_MoreLives_Teams"), &PopupMoreLives::OnClickJoinGuild,
                            ButtonSize::Small)
                     .Name("JoinGuild")
                     .Bind(btnJoinGuild),
                 TextButton(Tone::Calm, Term("Popup_MoreLives_AskTeam"), &PopupMoreLives::OnClickRequestHeart,
                            ButtonSize::Small)
                     .Name("RequestLives")
                     .Bind(btnRequestHeart))
                 .Gap(Space::kTight))
          .Name("TeamContent")
          .Bind(pnTabContents[kTabGuild]);

  // Both tab contents are stacked in a well of fixed height, so changing tabs does not resize the
  // dialog.
  return Dialog({.title = Term("Popup_MoreLives_Title"), .onClose = &PopupMoreLives::OnClickClose, .width = 620}, lives,
                teamLives, tabs, pointers, Well(Stack(refill, team).Height(kContentHeight).Wide()).Wide(),
                Embed<BottomPackContainer>("OfferStrip").Bind(bottomPackContainer));
}
