/*
 * Lays out the three team popups as dialogs. Each Compose builds a widget tree that binds its
 * changing elements to the popup's Ref members, which Init then fills, and points its buttons at
 * the popup's click methods. Closing and cancelling both lead to OnPopupClose, so they send
 * nothing to the service.
 */
#include "Ferrow/guild/admin/PopupTeamEdit.h"
#include "Ferrow/guild/admin/PopupTeamKickOut.h"
#include "Ferrow/guild/admin/PopupTeamLeave.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// A description as long as the create form allows.
constexpr int kDescLimit = 100;

}  // namespace

Widget PopupTeamEdit::Compose() {
  // The number beside the handler is the argument OnClickLevel receives: 0 lowers the minimum and
  // 1 raises it. Swapping them would reverse the buttons.
  const Widget level = Row(IconButton(Tone::Calm, "ui/icon_minus", {&PopupTeamEdit::OnClickLevel, 0}).Name("LevelDown"),
                           Number(Bind(txtLevel)).Type(TypeSize::Heading).Name("Level").Size(110, 60),
                           IconButton(Tone::Calm, "ui/icon_plus", {&PopupTeamEdit::OnClickLevel, 1}).Name("LevelUp"))
                           .Gap(Space::kTight);
  // ChnageGuildType ignores the 0 and 1, so both arrows flip between the same two types.
  const Widget type =
      Row(IconButton(Tone::Calm, "ui/icon_left", {&PopupTeamEdit::ChnageGuildType, 0}).Name("TypeLeft"),
          Line(Bind(txtTeamType)).Name("Type").Size(200, 60),
          IconButton(Tone::Calm, "ui/icon_right", {&PopupTeamEdit::ChnageGuildType, 1}).Name("TypeRight"))
          .Gap(Space::kTight);
  // The team name is typed by a player and is marked Plain, unlike the fixed terms. The level and
  // type rows only change the popup's own fields; closing the dialog drops those changes, because
  // they are sent only by the save button.
  return Dialog(
      {.title = Term("Team_Edit_Title"), .onClose = &PopupTeamEdit::OnPopupClose, .width = 640},
      Row(Icon("guild/logo_none", 96).Name("Logo").Bind(imgLogo), Heading(Bind(txtName)).Plain().Name("TeamName"))
          .Gap(Space::kNormal),
      Field({.hint = Term("Team_Create_Desc_Hint"), .characterLimit = kDescLimit, .lines = 3})
          .Name("Description")
          .Wide()
          .Bind(inputField_GuildDesc),
      Row(Note(Term("Team_Info_MinLevel")), level).Gap(Space::kNormal),
      Row(Note(Term("Team_Info_Type")), type).Gap(Space::kNormal),
      TextButton(Tone::Go, Term("Team_Button_Save"), &PopupTeamEdit::OnChangeModifyGuild).Name("Save"));
}

// All the text is fixed terms, so nothing is bound here and Init has no label to fill.
Widget PopupTeamLeave::Compose() {
  return Dialog(
      {.title = Term("Team_Leave_Title"), .onClose = &PopupTeamLeave::OnPopupClose, .width = 560},
      Plate(Tone::Danger, Icon("ui/icon_friends", 100)), Paragraph(Term("Team_Leave_Desc")),
      Row(TextButton(Tone::Quiet, Term("Team_Button_Cancel"), &PopupTeamLeave::OnPopupClose).Name("Cancel"),
          TextButton(Tone::Danger, Term("Team_Button_Leave"), &PopupTeamLeave::OnClickLeaveGuild).Name("Leave"))
          .Gap(Space::kWide));
}

// The title and description are bound instead of fixed, because the same dialog confirms
// appointing, demoting and removing a member. The confirm button therefore keeps one general term
// for all three.
Widget PopupTeamKickOut::Compose() {
  return Dialog({.title = Bind(txttitle), .onClose = &PopupTeamKickOut::OnPopupClose, .width = 560},
                Heading(Bind(txtNickName)).Plain().Name("Nickname"), Paragraph(Bind(txtDesc)).Name("Desc"),
                Row(TextButton(Tone::Quiet, Term("Team_Button_Cancel"), &PopupTeamKickOut::OnPopupClose).Name("Cancel"),
                    TextButton(Tone::Go, Term("Team_Button_Confirm"), &PopupTeamKickOut::OnClickBan).Name("Confirm"))
                    .Gap(Space::kWide));
}
