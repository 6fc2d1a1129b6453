/*
 * Lays out the album page, the slot for one photo in its list, and the cover at the list's head.
 * The page holds two views in the same place, the list and a single photo, under a row of tabs;
 * beside them stand an offline notice and the tutorial's shade. Nearly all of it is composed
 * hidden, and `objOffline` and `objAlbum` hold the alternatives by index, so nothing shows until
 * code outside the layout picks one of each. The slots and the cover are templates that the list
 * makes its rows from. Several fields come in pairs where index 0 is the unfinished state and
 * index 1 the finished one.
 */
#include "Ferrow/episodes/page/BtnChapter.h"
#include "Ferrow/events/AlbumSlot.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/lobby/widgets/AlbumStartImg.h"
#include "Larchway.Module.Template/badge/Badge.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;
using BadgeView = Tamblin::Larchway::Badge;

namespace {

// The cover and the slots are both 40 narrower than this, 620, which fits the list's 630.
constexpr float kPageWidth = 660;
// Side of a piece in the single photo: three across make 528 of the page's 660.
constexpr float kPiece = 176;
constexpr float kSlotPiece = 64;
constexpr float kToggleHeight = 60;
constexpr float kListHeight = 800;
/// What the list's well takes of the page's width.
constexpr float kListInset = 30;
/// How far the tutorial's shade reaches beyond the page on each side: past any edge of the canvas.
constexpr float kShadeReach = 1600;
constexpr float kSlotHeight = 250;

/// A tab's face in a tone of the theme.
WidgetOf<Image> Toned(Tone tone) {
  return Picture("ui/button_small").Stretch().Tune<Image>([tone](Image& face) {
    face.SetSprite(Theme::Toned("button_small", tone));
  });
}

/// The album's cover at the head of the list: how many photos are done.
Widget CoverLayout() {
  // This layout has no class with a Compose of its own, so it adds the component to the root being
  // composed and binds the count into it. It can therefore run only while a template or tree is
  // being composed, as when TemplateOf calls it.
  AlbumStartImg& cover = ComposedRoot().Add<AlbumStartImg>();
  return Plate(Tone::Special,
               Row(Icon("ui/icon_ticket", 80), Column(Heading(Term("Album_Cover_Title")).Name("CoverTitle"),
                                                      Number(Verbatim("0/0")).Name("CoverCount").Bind(cover.txtAlbum))
                                                   .Gap(Space::kTight))
                   .Gap(Space::kNormal))
      .Name("AlbumCover")
      .Size(kPageWidth - 40, 150);
}

/// The photo of the list's slots, small, three pieces across.
Widget SlotPicture(std::vector<Ref<Image>>& pieces) {
  // One picture per piece, bound into `pieces` in reading order. With kPieces at six, three
  // columns of 64 give a block of 192 by 128.
  std::vector<Widget> cells;
  for (int i = 0; i < MNAlbum::kPieces; ++i)
    cells.push_back(Picture("album/photo_01_1").Size(kSlotPiece, kSlotPiece).Bind(pieces));
  return Grid(3, {kSlotPiece, kSlotPiece}, cells).Name("Pieces");
}

}  // namespace

Widget AlbumSlot::Compose() {
  // The lock is a tinted sheet over the whole face. It is hidden where it is used, and it comes
  // last there so that it covers the pieces and the check.
  const Widget lock = Stack(Picture("ui/well_tint").Stretch(), Icon("ui/lock", 72)).Stretch().Name("Lock").Bind(pnLock);
  const Widget face =
      Stack(SlotPicture(imgIllust),
            Icon("ui/check", 56).Name("Check").At(Anchor::kTopRight, {-4, -4}).Bind(objCheck).Hidden(), lock.Hidden())
          .Name("Face");
  // Shown while the photo is unfinished. It shares its place in the card with the "complete" line:
  // index 0 of `objComplete` is this row, index 1 the line, and they have to be switched together.
  const Widget progress =
      Row(ProgressBar(Tone::Go).Size(130, 26).Bind(sldCnt), Number(Bind(txtCnt)).Type(TypeSize::Small).Name("Count"))
          .Gap(Space::kTight);
  const Widget doneText = Line(Term("Album_Slot_Complete")).Type(TypeSize::Small).Name("DoneText");
  const Widget card = Card(Column(Line(Bind(txtAlbumName)).Type(TypeSize::Small).Name("Title"), face,
                                  Stack(progress.Bind(objComplete[0]), doneText.Bind(objComplete[1]).Hidden()))
                               .Gap(Space::kTight))
                          .Width(260);
  // The badge is a sibling of the card and not part of the tappable, so it can reach 6 past the
  // card's corner. The same node is bound both as `trRect` and as `pnSlot`, so hiding one hides
  // the other.
  const Widget slot = Stack(Tappable(card, &AlbumSlot::OnClickSlot).Name("BtnPlay").Bind(btnPlay),
                            Embed<BadgeView>("Badge").At(Anchor::kTopRight, {-6, -6}).Bind(badge))
                          .Name("Slot")
                          .Bind(trRect)
                          .Bind(pnSlot);
  // Takes the slot's place for a photo that cannot be opened yet. It has no tap handler, and both
  // stand in the same stack, so `pnSlot` has to be hidden when it is shown.
  const Widget soon =
      Plate(Tone::Quiet, Column(Icon("ui/icon_sparkle", 64), Line(Term("Album_Coming_Soon"))).Gap(Space::kTight))
          .Size(260, 200)
          .Name("ComingSoon")
          .Bind(goComingSoon)
          .Hidden();
  // The row keeps its full size of 620 by 250 whichever of the two it shows, so the list's spacing
  // does not change.
  return Stack(slot, soon).Size(kPageWidth - 40, kSlotHeight).Name("AlbumSlot");
}

Widget MNAlbum::Compose() {
  // Templates come first and add nothing to the page.
  albumPrefab = TemplateOf<AlbumSlot>("AlbumSlot");
  albumEventPrefab = TemplateOf<AlbumEventSlot>("AlbumEventSlot");
  chapterBtn = BtnChapter::MakeTemplate();
  // The binds in the piece loop below fill these four lists, one entry per piece. They are emptied
  // first so that composing again does not leave old entries in front, which would shift every
  // piece's index.
  imgillust.clear();
  imgillustCover.clear();
  imgillustEffect.clear();
  imgillustEffect_2.clear();

  // Makes one tab. Its highlighted face lies over the plain card and starts hidden, and the label
  // comes after both so that it stays readable in either state. The handler receives i + 1, so the
  // first tab reports 1 and the second 2, while the arrays are indexed from 0. A null `badgeField`
  // leaves the badge out.
  const auto toggle = [this](int i, const char* term, const char* name, Ref<BadgeView>* badgeField) {
    std::vector<Widget> face = {Picture("ui/card").Stretch(), Toned(Tone::Night).Bind(toggleOn[i]).Hidden(),
                                Line(Term(term)).Type(TypeSize::Body).Bind(toggleText[i])};
    if (badgeField) face.push_back(Embed<BadgeView>("Badge").At(Anchor::kTopRight, {-4, -4}).Bind(*badgeField));
    return Tappable(Stack(face), {&MNAlbum::OnAlbumToggleValueChanged, i + 1})
        .Name(name)
        .Height(kToggleHeight)
        .Wide()
        .Bind(toggles[i]);
  };
  // Only the event tab passes a badge field, so the normal tab never has a badge to show.
  const Widget kinds = Row(toggle(0, "Album_Tab_Normal", "ToggleNormal", nullptr),
                           toggle(1, "Album_Tab_Event", "ToggleEvent", &badgeInEventToggle))
                           .Gap(Space::kTight)
                           .Width(kPageWidth);

  // The list of photos.
  const auto list = DynamicList<AlbumDynamicContentPanel>(Axis::Vertical)
                        .Name("AlbumList")
                        .Tune<AlbumDynamicContentPanel>([](AlbumDynamicContentPanel& panel) {
                          panel.firstItemPrefab = TemplateOf("AlbumCover", &CoverLayout);
                          panel.spacing = Space::kTight;
                          panel.fillSize = true;
                        })
                        .Bind(dynamicContent)
                        .Size(kPageWidth - kListInset, kListHeight - 110 + TallRoom());
  // The list sits sunk in its own well, so that where it cuts a photo off reads as its edge, clear of the button.
  const Widget listView =
      Column(
          Stack(Picture("ui/well").Stretch({-kListInset / 2, -kListInset / 2, -kListInset / 2, -kListInset / 2}), list),
          TextButton(Tone::Calm, Term("Album_Button_Photo"), &MNAlbum::OnClickPhotoView, ButtonSize::Small)
              .Name("BtnPhotoView"))
          .Gap(Space::kNormal)
          .Name("ListView")
          .Bind(objAlbum[kListView])
          .Hidden();

  // One photo, its pieces under covers until they are drawn.
  std::vector<Widget> cells;
  // Each piece is a stack of four layers: the picture, a second picture for the fade, the cover,
  // and the glow on top. The cover starts shown, so a fresh page gives no piece away. The four
  // lists are bound in the same loop, so one index means the same piece in each.
  for (int i = 0; i < kPieces; ++i) {
    // The array's length is tied to kPieces. With fewer pieces the six names no longer compile;
    // with more, the extra entries would be null.
    static constexpr const char* kNames[kPieces] = {"Piece1", "Piece2", "Piece3", "Piece4", "Piece5", "Piece6"};
    cells.push_back(Stack(Picture("album/photo_01_1").Stretch().Name("Picture").Bind(imgillust),
                          Picture("album/photo_01_1").Stretch().Name("Fade").Bind(imgillustEffect).Hidden(),
                          Stack(Picture("ui/well").Stretch(), Icon("ui/icon_sparkle", 56))
                              .Stretch()
                              .Name("Cover")
                              .Bind(imgillustCover),
                          Picture("rooms/parlour/glow").Stretch().Name("Glow").Bind(imgillustEffect_2).Hidden())
                        .Size(kPiece, kPiece)
                        .Name(kNames[i]));
  }
  // The spacer gives `objComplete[0]` a node although the unfinished state has nothing of its own
  // to show, so both states can be switched by index in the same way. The ribbon is index 1. The
  // card reaches 14 past the pieces and forms the photo's border.
  const Widget photo = Stack(Picture("ui/card").Stretch({-14, -14, -14, -14}),
                             Grid(3, {kPiece, kPiece}, cells).Name("Pieces"), Spacer().Bind(objComplete[0]),
                             Ribbon(Tone::Reward, Term("Album_Photo_Complete"))
                                 .Name("Done")
                                 .At(Anchor::kBottom, {0, -24})
                                 .Bind(objComplete[1])
                                 .Hidden(),
                             // A burst of sparkles: the photo's own ribbon already says it is complete.
                             Stack(Icon("ui/icon_sparkle", 220), Icon("ui/icon_sparkle", 120).Over(Anchor::kTopLeft),
                                   Icon("ui/icon_sparkle", 90).Over(Anchor::kBottomRight))
                                 .Name("Clear")
                                 .At(Anchor::kCenter)
                                 .Bind(clearObj)
                                 .Hidden())
                           .Name("Photo")
                           .Bind(objPhoto);
  // Both texts start hidden, yet the row has a fixed height of 34, so the plate and the buttons
  // below do not move when they appear.
  const Widget signature = Row(Line(Verbatim("")).Type(TypeSize::Small).Name("Date").Bind(txtData).Hidden(),
                               Line(Verbatim("")).Type(TypeSize::Small).Name("NickName").Bind(txtNickName).Hidden())
                               .Gap(Space::kNormal)
                               .Height(34);
  // The two notes share one place: index 0 while pieces are missing, index 1 once the photo is
  // complete.
  const Widget progress =
      Column(Row(ProgressBar(Tone::Go).Size(360, 34).Bind(sldPhoto),
                 Number(Bind(txtCurrentPoint)).Type(TypeSize::Body).Name("Progress"))
                 .Gap(Space::kNormal),
             Stack(Note(Term("Album_Progress_Desc")).Name("ProgressText").Bind(objCompleteText[0]),
                   Note(Term("Album_Complete_Desc")).Name("CompleteText").Bind(objCompleteText[1]).Hidden()))
          .Gap(4);
  // The button is bound twice, as the thing to press and as an image whose look can be changed.
  // Beside it in the stack is a marker of 2 by 2 at the button's centre: it draws nothing and only
  // gives `trPieceParect` a position that follows the button.
  const Widget draw =
      Stack(FaceButton(Tone::Go,
                       // The word over what a draw costs: a ticket and how many the player holds.
                       Column(Number(Term("Album_Button_Draw")).Type(TypeSize::Body),
                              Row(Icon("ui/icon_ticket", 44).Name("Ticket").Bind(imgGachaTicket),
                                  Number(Verbatim("0")).Type(TypeSize::Small).Name("Tickets").Bind(txtTicekCnt))
                                  .Gap(Space::kTight)),
                       &MNAlbum::OnClickGacha)
                .Name("BtnDraw")
                .Bind(btnGacha)
                .Bind(imgBtnGacha),
            Spacer().Size(2, 2).Name("PieceStart").At(Anchor::kCenter).Bind(trPieceParect));
  // Leads back to the list, and has its own badge field, apart from the one on the event tab.
  const Widget listButton = Stack(IconButton(Tone::Calm, "ui/icon_left", &MNAlbum::OnClickListView).Name("BtnList"),
                                  Embed<BadgeView>("Badge").At(Anchor::kTopRight, {4, 4}).Bind(badgeInListBtn));
  // The frame under the gift icon is an empty holder of 100 by 100, bound as `trRewardBox`.
  const Widget box =
      Stack(Tappable(Stack(Frame("RewardBox").Size(100, 100).Bind(trRewardBox), Icon("ui/icon_gift", 90)),
                     &MNAlbum::OnClickBox)
                .Name("BtnBox")
                .Bind(btnBox));
  std::vector<Widget> previews;
  // There is room for three rewards, and each round binds one icon and one count, so the two lists
  // stay in step. The names are picked from literals and not built, so the pointers handed over
  // stay valid.
  for (int i = 0; i < 3; ++i)
    previews.push_back(Column(Icon("ui/coin", 56).Bind(boxIcons),
                              Number(Verbatim("")).Type(TypeSize::Small).Outline(Tone::Night).Bind(boxCounts))
                           .Name(i == 0   ? "Reward0"
                                 : i == 1 ? "Reward1"
                                          : "Reward2"));
  // Starts hidden and is placed in the photo view's overlay, not in the row of buttons, so that
  // opening it does not move them.
  const Widget bubble = Bubble(Row(previews).Gap(Space::kNormal)).Name("BoxBubble").Bind(objBox).Hidden();
  const Widget buttons =
      Row(listButton, draw, IconButton(Tone::Calm, "ui/icon_info", &MNAlbum::OnClickOpen).Name("BtnInfo"), box)
          .Gap(Space::kNormal);
  // Composed without children and bound as a parent to be filled later. The fixed height holds the
  // space, so the title and the photo stay put while the row is empty.
  const Widget chapters = Row().Gap(Space::kTight).Name("Chapters").Bind(trCharpterParent).Height(80);
  // The column hangs from the top, while the bubble is placed from the bottom, 200 to the right
  // and 170 up, near the box at the right end of the buttons. A change in the rows' heights can
  // part the two.
  const Widget photoView = Overlay(Column(chapters, Ribbon(Tone::Warm, Bind(txtTitle)).Name("Title"), photo, signature,
                                          Plate(Tone::Calm, progress).Name("ProgressPlate"), buttons)
                                       .Gap(Space::kTight)
                                       .At(Anchor::kTop),
                                   bubble.At(Anchor::kBottom, {200, 170}))
                               .Name("PhotoView")
                               .Bind(objAlbum[kPhotoView]);

  // The views start 70 below the top: the tabs take 60 and 10 stays free under them. Both views
  // hang in the same place, so only one of them may be shown at a time.
  const Widget content = Overlay(kinds.At(Anchor::kTop), Overlay(listView, photoView).At(Anchor::kTop, {0, -70}))
                             .Name("AlbumContent")
                             .Bind(objOffline[0])
                             .Hidden();
  // The counterpart of the content: index 1 of `objOffline`, where the content is index 0. Both
  // start hidden, so the page shows neither before its state is known.
  const Widget offline = Panel(Tone::Calm, Column(Icon("guild/offline", 150), Heading(Term("Album_Offline_Title")),
                                                  Paragraph(Term("Album_Offline_Desc")).Width(460))
                                               .Gap(Space::kNormal))
                             .Name("AlbumOffline")
                             .At(Anchor::kCenter)
                             .Bind(objOffline[1])
                             .Hidden();
  // The tutorial's shade is lifted out of the page when it shows, so it reaches past the page to the whole screen.
  const Widget shade = Dim()
                           .Stretch({-kShadeReach, -kShadeReach, -kShadeReach, -kShadeReach})
                           .Name("AlbumTutorialShade")
                           .Bind(pnTutoBg)
                           .Hidden();
  // The shade comes last so that it lies over the content and the offline notice alike.
  return Overlay(content, offline, shade).Name("AlbumPage");
}
