/*
 * Builds the widget tree of a chat row once, with the panels for all kinds of entry in it, and
 * binds the parts to the slot's fields. No entry is read here: texts start empty or as fixed
 * terms, and Init later hides every panel and fills the one it needs. Parts that exist in two
 * variants are bound to the same vector, so the filling code picks a variant by index, and the
 * build order here must agree with it. Buttons are tied to the slot's click methods, which work on
 * whichever entry the row holds at that time.
 */
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kRowWidth = 620;
// Narrower than the row to leave a side free: 620 - 440 - 56 for the picture leaves 124 for the
// gaps and the spacer.
constexpr float kLineWidth = 440;
constexpr float kBarWidth = 300;

}  // namespace

Widget GuildChatSlot::Compose() {
  // A line: another member's on the left, the player's own on the right.
  const auto line = [this](bool isOwn) {
    // The spacer takes the free width between the leader mark and the time, which keeps the time
    // at the right edge whatever the length of the name.
    const Widget head = Row(Line(Verbatim("")).Type(TypeSize::Small).Plain().Bind(txtName),
                            Note(Verbatim("")).Bind(txtLeader), Spacer(), Note(Verbatim("")).Bind(txtTime))
                            .Gap(Space::kTight)
                            .Wide();
    // A line wraps in its bubble, which grows to hold it; a word too long for a line breaks inside it rather than
    // shrinking the whole line past reading.
    const Widget body = Paragraph(Verbatim(""))
                            .Plain()
                            .Tune<Label>([](Label& label) {
                              // Only the overflow is changed on a copy of the label's style, so
                              // the settings made by Paragraph and Plain survive.
                              TextStyle style = label.Style();
                              style.overflow = TextOverflow::Spill;
                              label.SetStyle(style);
                            })
                            .Bind(txtChat);
    const Widget bubble = Bubble(Column(head, body).Gap(4)).Width(kLineWidth);
    // The tail points at whoever speaks: a mate's picture on the left, the player's own on the right.
    PointTail(bubble.GetNode(), isOwn ? TailSide::Right : TailSide::Left);
    // The spacer fills the side opposite the picture and so pushes the bubble towards its speaker.
    // Each line is bound to allPn on its own, as only one of the two is shown.
    return Row(isOwn ? Spacer() : Icon("ui/icon_friends", 56), bubble, isOwn ? Icon("ui/icon_chat", 56) : Spacer())
        .Gap(Space::kTight)
        .Wide()
        .Name(isOwn ? "OwnLine" : "MateLine")
        .Bind(pnChatice)
        .Bind(allPn);
  };
  // This column is only a holder and is not in allPn: the height of a row is that of the single
  // line shown, not of both.
  const Widget lines = Column(line(false), line(true)).Wide().Name("PanelChat");

  const Widget notice =
      Well(Line(Bind(txtNotice)).Type(TypeSize::Small).Plain()).Name("PanelNotice").Bind(pnNotice).Bind(allPn);

  // A life request: the name, the bar with its count; the help button only on a mate's request.
  const auto request = [this](bool isOwn) {
    // The two variants differ in their term and name and lie on top of each other in a Stack, so
    // one of them must be hidden. The help button is kept outside them.
    return Row(Icon("guild/chat_heart", 72),
               Column(Line(Verbatim("")).Type(TypeSize::Small).Plain().Bind(txtHeartRqName),
                      Line(Term(isOwn ? "Team_Chat_Own_Request" : "Team_Chat_Request")).Type(TypeSize::Small),
                      Stack(ProgressBar(Tone::Danger).Width(kBarWidth).Bind(sldHeart),
                            Number(Verbatim("")).Type(TypeSize::Small).Bind(txtHeartCnt)))
                   .Gap(4))
        .Gap(Space::kTight)
        .Name(isOwn ? "OwnRequest" : "MateRequest")
        .Bind(pnHeart);
  };
  // Both looks of the button share one place, and sprBtnHelp holds them so that the heart and the
  // check can be swapped without moving the layout.
  const Widget help = FaceButton(Tone::Go,
                                 Stack(Icon("guild/chat_help", 64).Name("CanHelp").Bind(sprBtnHelp),
                                       Icon("ui/check", 56).Name("Helped").Bind(sprBtnHelp)),
                                 &GuildChatSlot::OnClickHelp, ButtonSize::Small)
                          .Name("BtnHelp")
                          .Bind(btnHelp);
  // The card as a whole goes into allPn, while the two requests inside it are only in pnHeart:
  // showing a request takes both the card and one of them.
  const Widget hearts = Card(Row(Stack(request(false), request(true)), Spacer(), help).Wide())
                            .Width(kRowWidth)
                            .Name("PanelHeart")
                            .Bind(pnHeartRow)
                            .Bind(allPn);

  // The two gift icons overlap and are switched through objEventIcon; the text and the claim
  // button serve both.
  const Widget gift =
      Card(Row(Stack(Icon("guild/vip_gift", 84).Bind(objEventIcon),
                     Icon("guild/vip_gift_spring", 84).Bind(objEventIcon)),
               Column(Line(Bind(txtVipName)).Type(TypeSize::Small).Plain(),
                      Paragraph(Term("Team_Chat_Vip_Gift")).Type(TypeSize::Small))
                   .Width(300),
               Spacer(),
               FaceButton(Tone::Reward,
                          Row(Icon("ui/coin", 40), Number(Term("Team_Chat_Vip_Claim")).Type(TypeSize::Small)),
                          &GuildChatSlot::OnClickVip, ButtonSize::Small)
                   .Name("BtnClaim")
                   .Bind(btnSeasonPass))
               .Wide())
          .Width(kRowWidth)
          .Name("PanelVip")
          .Bind(pnVipPass)
          .Bind(allPn);

  // A join request has one variant only, so its parts are bound to single fields rather than to
  // vectors.
  const Widget join =
      Card(Row(Icon("ui/icon_friends", 64),
               Column(Line(Bind(txtJoinName)).Type(TypeSize::Small).Plain(), Note(Term("Team_Chat_Join_Request")))
                   .Width(260),
               Spacer(),
               IconButton(Tone::Danger, "ui/icon_cross", &GuildChatSlot::OnClickRefuse)
                   .Name("BtnRefuse")
                   .Bind(btnRefuse),
               IconButton(Tone::Go, "ui/check", &GuildChatSlot::OnClickAccept).Name("BtnAccept").Bind(btnAccept))
               .Gap(Space::kTight)
               .Wide())
          .Width(kRowWidth)
          .Name("PanelJoin")
          .Bind(pnJoin)
          .Bind(allPn);

  // All panels stay in the column, and the row takes its look from which of them are active. A new
  // panel belongs here and in allPn, or the height would not count it.
  return Column(lines, notice, hearts, gift, join).Width(kRowWidth).Name("GuildChatSlot");
}
