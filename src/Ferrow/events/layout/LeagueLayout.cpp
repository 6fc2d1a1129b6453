/*
 * Lays out the lobby's league button and the two league popups, one for entering and one for the
 * start. The button holds two complete looks in the same place, an invitation and a rank, and it
 * is composed with the invitation showing. Code outside the layout changes looks through the bound
 * fields.
 */
#include "Ferrow/events/ButtonLeague.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

/// The rank look enlarges its background by a tenth; at this size it still keeps clear of the stopwatch's label
/// beside the build slot.
constexpr Vec2 kButtonSize{272, 96};

}  // namespace

// Each look carries its own tiara, but only the rank's is bound to `trLeagueIcon`, so work on that
// field does not touch the invitation.
Widget ButtonLeague::Compose() {
  const Widget enter = Row(Icon("events/league_tiara", 64), Number(Term("League_Lobby_Button_Enter")).Name("EnterText"))
                           .Gap(Space::kTight)
                           .Name("EnterLook")
                           .Bind(objEnter);
  const Widget rank = Row(Icon("events/league_tiara", 64).Name("Tiara").Bind(trLeagueIcon),
                          Column(Number(Verbatim("")).Name("RankText").Bind(txtRank),
                                 Number(Verbatim("")).Type(TypeSize::Small).Name("TimeText").Bind(txtTime))
                              .Gap(0))
                          .Gap(Space::kTight)
                          .Name("RankLook")
                          .Bind(objRank)
                          .Hidden();
  // A background and a look belong together: `bgEpisode` with `objEnter`, `bgLeague` with
  // `objRank`. All four have to be switched at once, or the words stand on the wrong picture. The
  // bone frame lies between, above both backgrounds and below the words.
  const Widget face = Stack(Picture("events/league_button").Stretch().Name("LeagueBg").Bind(bgLeague).Hidden(),
                            Picture("events/league_button_invite").Stretch().Name("InviteBg").Bind(bgEpisode),
                            Frame("Bone").Bind(episodeBone), enter, rank)
                          .Size(kButtonSize.x, kButtonSize.y);
  return Tappable(face, &ButtonLeague::OnClick).Name("ButtonLeague");
}

Widget PopupLeagueEnter::Compose() {
  // The tiara is 220 in a box of 260 by 240, so it has 20 to spare at the sides and 10 above and
  // below before it leaves its box.
  const Widget art =
      Stack(Icon("events/league_tiara", 220).Name("EnterTiara").Bind(animator)).Size(260, 240).Name("LeagueArt");
  const Widget dialog = Dialog(
      {.title = Term("Popup_League_Enter_Title"), .onClose = &Popup::OnPopupClose, .tone = Tone::Calm}, art,
      Paragraph(Term("Popup_League_Enter_Desc")).Width(520),
      TextButton(Tone::Go, Term("Popup_League_Enter_Button"), &PopupLeagueEnter::OnEnter).Name("Enter").Bind(btnEnter));
  // The curtain comes last and stretches over everything, the dialog included, so it must stay
  // hidden until the change of scene needs it.
  return Overlay(dialog, Picture("events/league_curtain").Stretch().Name("Curtain").Bind(curtain).Hidden());
}

Widget PopupLeagueStart::Compose() {
  // The two ways out use different handlers: the close button calls OnClickClose, the Go button
  // OnPopupClose. They are not interchangeable.
  return Dialog(
      {.title = Term("Popup_League_Start_Title"), .onClose = &PopupLeagueStart::OnClickClose, .tone = Tone::Calm},
      Icon("events/league_tiara", 180).Name("StartTiara"), Paragraph(Verbatim("")).Width(520).Bind(textDesc),
      TextButton(Tone::Go, Term("Popup_League_Enter_Button"), &PopupLeagueStart::OnPopupClose).Name("Go"));
}
