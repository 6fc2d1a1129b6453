/*
 * Builds the widget trees of three photo album popups: the four-step explanation, the locked photo
 * and the unlocked photo. Bind ties the labels, pictures and ticket notes to the popups' members,
 * through which their code can reach them after composing. The two photo popups share PhotoOf and
 * differ in the grey tint and the lock.
 */
#include "Ferrow/events/AlbumPopups.h"
#include "Ferrow/events/MNAlbum.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kPopupPiece = 150;

/// A photo's six pieces side by side, three across.
Widget PhotoOf(std::vector<Ref<Image>>& pieces) {
  std::vector<Widget> cells;
  // Six cells in rows of three give two rows, so piece 4 sits in the middle of the second. They
  // all start from one picture, and each is bound into `pieces`.
  for (int i = 0; i < MNAlbum::kPieces; ++i)
    cells.push_back(Picture("album/photo_01_1").Size(kPopupPiece, kPopupPiece).Bind(pieces));
  return Stack(Picture("ui/card").Stretch({-12, -12, -12, -12}), Grid(3, {kPopupPiece, kPopupPiece}, cells))
      .Name("Photo");
}

}  // namespace

Widget PopupPhotoAlbumInfo::Compose() {
  // Icons and terms pair up by index, and kSteps sizes both arrays. Raising it without adding
  // entries would leave null pointers at the end, while too many entries would not compile.
  static constexpr const char* kIcons[kSteps] = {"ui/icon_ticket", "album/photo_01_5", "ui/icon_sparkle",
                                                 "ui/icon_gift"};
  static constexpr const char* kTerms[kSteps] = {"Popup_PhotoAlbum_Info_1", "Popup_PhotoAlbum_Info_2",
                                                 "Popup_PhotoAlbum_Info_3", "Popup_PhotoAlbum_Info_4"};
  // Both ticket notes share one place in the stack, and the spring one starts hidden so that they
  // do not overlap.
  const Widget tickets = Stack(Row(Icon("ui/icon_ticket", 48), Note(Term("Popup_PhotoAlbum_Info_Ticket")))
                                   .Gap(Space::kTight)
                                   .Name("TicketNormal")
                                   .Bind(ticketInfos),
                               Row(Icon("ui/icon_flower", 48), Note(Term("Popup_PhotoAlbum_Info_Ticket_Spring")))
                                   .Gap(Space::kTight)
                                   .Name("TicketSpring")
                                   .Bind(ticketInfos)
                                   .Hidden());
  return Dialog(
      {.title = Term("Popup_PhotoAlbum_Info_Title"), .onClose = &PopupPhotoAlbumInfo::OnPopupClose, .width = 640},
      Tappable(StepRows(kIcons, kTerms), &PopupPhotoAlbumInfo::OnTap).Name("Steps"), tickets,
      TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupPhotoAlbumInfo::OnPopupClose).Name("Ok"));
}

Widget PopupPhotoAlbumLocked::Compose() {
  return Dialog(
      {.title = Term("Popup_PhotoAlbum_Locked_Title"), .onClose = &PopupPhotoAlbumLocked::OnPopupClose, .width = 620},
      Heading(Bind(txtTitle)).Name("PhotoTitle"),
      Stack(PhotoOf(imgBg).Tune<Node>([](Node& node) {
        // Greys every image under the photo, its card included. The lock is added outside the
        // tuned widget, so it keeps its colours.
        for (Image* image : node.GetAllInChildren<Image>()) image->isGrey = true;
      }),
            Icon("ui/lock", 110))
          .Name("LockedPhoto"),
      Paragraph(Term("Popup_PhotoAlbum_Locked_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_PhotoAlbum_Locked_Play"), &PopupPhotoAlbumLocked::OnClickPlay).Name("Play"));
}

Widget PopupPhotoAlbumUnlock::Compose() {
  return Dialog(
      {.title = Term("Popup_PhotoAlbum_Unlock_Title"), .onClose = &PopupPhotoAlbumUnlock::OnPopupClose, .width = 620},
      Heading(Bind(txtTitle)).Name("PhotoTitle"), PhotoOf(imgBg),
      Paragraph(Term("Popup_PhotoAlbum_Unlock_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_PhotoAlbum_Unlock_Play"), &PopupPhotoAlbumUnlock::OnClickPlay).Name("Play"));
}
