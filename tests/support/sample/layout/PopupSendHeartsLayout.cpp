/*
 * Builds the heart-sending popup's widget tree: a dialog with a scrolling list of friend cards, a
 * note field, a switch and two buttons. Compose gets one card per entry of kFriends from
 * ComposeFriend, and Bind ties widgets to members such as picks, note and btnSend, through which
 * the class can reach them.
 */
#include "Platform/ui/kit/Kit.h"
#include "support/sample/PopupSendHearts.h"

using namespace Kit;

// Runs once per friend, so the checkboxes of all cards are bound to the same picks. The card takes
// the friend's name, while its checkbox is always named Pick.
Widget PopupSendHearts::ComposeFriend(const Friend& person) {
  const Widget level = Row(Icon("ui/star", 30), Note(Verbatim(std::to_string(person.level)))).Gap(Space::kTight);
  return Card(Row(Plate(Tone::Reward, Icon(person.portrait, 58)),
                  Column(Heading(Verbatim(person.name)).Plain(), level).Gap(0).Gather(Anchor::kLeft).Wide(),
                  Checkbox(&PopupSendHearts::Refresh).Name("Pick").Bind(picks)))
      .Name(person.name);
}

Widget PopupSendHearts::Compose() {
  // FaceButton takes a whole widget as its face, so the caption and the heart with the txtPicked
  // count are put together first.
  const Widget send =
      Row(Number(Term("Sample_Send")).Type(TypeSize::Button).Outline(Tone::Go),
          Stack(Icon("ui/heart", 60), Number(Bind(txtPicked)).Type(TypeSize::Body).Outline(Tone::Danger)));
  return Dialog(
      {.title = Term("Sample_Title"), .onClose = &PopupSendHearts::Close, .dims = false},
      Paragraph(Term("Sample_Description")),
      ScrollList(Repeat(std::size(kFriends), [this](int i) { return ComposeFriend(kFriends[i]); })).Height(460),
      Field({.hint = Term("Sample_NoteHint"), .characterLimit = kNoteLimit}).Name("Note").Bind(note),
      Row(Line(Term("Sample_AskBack")), Spacer(), Switch().Name("AskBack").Bind(asksBack)).Pad(Space::kTight, 0),
      Row(TextButton(Tone::Calm, Term("Sample_All"), &PopupSendHearts::OnClickAll).Name("All"),
          FaceButton(Tone::Go, send, &PopupSendHearts::OnClickSend).Name("Send").Wide().Bind(btnSend)));
}
