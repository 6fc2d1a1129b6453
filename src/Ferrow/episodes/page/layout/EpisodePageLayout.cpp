/*
 * Builds the widget trees of the episode card, the chapter button and the episode page. Bind ties
 * a widget to a field of its owner, and through those fields the page logic later fills, shows and
 * hides it. MNEpisode's tree also creates the two templates that its card and button code
 * instantiates, so it has to be composed before that code runs. Much of what depends on progress
 * or network starts hidden and waits for the logic to turn it on.
 */
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/episodes/page/AreaSlot.h"
#include "Ferrow/episodes/page/BtnChapter.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/events/MNAlbum.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

constexpr float kPageWidth = 660;
// Narrower than the page by 60, which leaves 30 on each side of a centred card.
constexpr float kCardWidth = 600;
constexpr float kPictureHeight = 240;
constexpr float kBarWidth = 380;
constexpr float kTabHeight = 70;
/// The page stops above the pager's tab bar.
constexpr float kTabBarRoom = 130;
/// The chapter's plate (124 high) over the list of cards, which starts below it, and the tabs over the panel.
constexpr float kChapterRoom = 136;
// The tabs start 30 below the top and are 70 high, so they end at 100; the panel begins 12 below
// them. Change these together.
constexpr float kPanelTop = 112;
constexpr float kPanelBottom = 40;

/// `width` wide in the middle of its parent, and as tall as the parent less `top` and `bottom`: on a tall screen the
/// list shows more of its cards, so that a card scrolled up does not run under the chapter's plate.
template <class W>
W FullHeight(const W& widget, float width, float top, float bottom = 0) {
  // The tune comes after Stretch and replaces its anchors and offsets. For width 660 and top 136
  // in a parent 1000 high, the widget spans -330 to 330 around the centre and is 864 high. The
  // lower corner carries `bottom`, the upper one minus `top`.
  return widget.Stretch({0, 0, top, bottom}).template Tune<RectTransform>([width, top, bottom](RectTransform& rect) {
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetOffsets({-width / 2, bottom}, {width / 2, -top});
  });
}

}  // namespace

Template AreaSlot::MakeTemplate() { return TemplateOf<AreaSlot>("AreaSlot"); }

Widget AreaSlot::Compose() {
  // The lock and the check mark lie over the picture and start hidden.
  const Widget picture =
      Stack(Picture("rooms/parlour/thumb_0").Stretch().Bind(episodeBg),
            Icon("ui/lock", 120).Name("Lock").At(Anchor::kCenter).Bind(imgLock).Hidden(),
            Icon("ui/check", 96).Name("Done").At(Anchor::kTopRight, {-16, -16}).Bind(goComplete).Hidden())
          .Size(kCardWidth - 24, kPictureHeight)
          .Name("Picture");
  // The fill is inset by 6 on each side, so a 380 by 44 frame holds a 368 by 32 bar. The milestone
  // layer is empty here and spans the whole frame, so a position along it is a position along the
  // bar.
  const Widget bar = Stack(Picture("ui/card").Stretch().Name("Frame").Bind(sldFrame),
                           ProgressBar(Tone::Go).Stretch({6, 6, 6, 6}).Bind(sldProb),
                           Spacer().Stretch().Name("Milestones").Bind(tfRewardGroup))
                         .Size(kBarWidth, 44)
                         .Name("Bar");
  const Widget progress = Column(bar, Number(Bind(txtProb)).Type(TypeSize::Small).Name("Progress")).Gap(Space::kTight);
  // Both buttons sit in one stack and share a place; Show starts hidden, so that Go alone is seen
  // at first.
  const Widget buttons =
      Stack(TextButton(Tone::Go, Term("Episode_Page_Go"), &AreaSlot::OnClickGoBtn, ButtonSize::Small)
                .Name("BtnGo")
                .Bind(goBtn),
            TextButton(Tone::Calm, Term("Episode_Page_Show"), &AreaSlot::OnClickShow, ButtonSize::Small)
                .Name("BtnShow")
                .Bind(showEpisodeBtn)
                .Hidden())
          .Name("Buttons")
          .Bind(btnGroup);
  const Widget bottom = Row(progress, buttons).Gap(Space::kNormal).Name("Bottom").Bind(pnBottom);
  // The bubble goes into the outer stack beside the card, not into the card's column, so opening
  // it does not push the card's rows apart.
  const Widget bubble = Embed<RewardBubble>("RewardBubble").Bind(rewardBubble).Hidden();
  const Widget card =
      Card(Column(Tappable(picture, &AreaSlot::OnClickLock).Name("Face"), Heading(Bind(txtTitle)).Name("Title"), bottom)
               .Gap(Space::kTight))
          .Name("Card")
          .Width(kCardWidth);
  return Stack(card, bubble).Name("AreaSlot").Bind(bubbleMaskRect);
}

Template BtnChapter::MakeTemplate() { return TemplateOf<BtnChapter>("BtnChapter"); }

// The number and the lock share the middle of the chip. It starts at kSmall; kWide has the same
// height, so only the width changes when a chip grows.
Widget BtnChapter::Compose() {
  return Tappable(Stack(Picture(sprChapterBg[0]).Stretch().Bind(imgChatperBg), Number(Bind(txtLevel)).Name("Number"),
                        Icon("ui/lock", 40).Name("Lock").Bind(goLock).Hidden()),
                  &BtnChapter::OnClickChapter)
      .Size(kSmall.x, kSmall.y)
      .Name("BtnChapter")
      .Bind(btnChapter);
}

Widget MNEpisode::Compose() {
  areaSlot = AreaSlot::MakeTemplate();
  chapterBtn = BtnChapter::MakeTemplate();
  // One index picks the highlight, the label and the argument of OnClickTab, which keeps the three
  // in step. The toned face lies over the plain card and stays hidden until its tab is chosen.
  const auto tab = [this](int i, const char* term, const char* name) {
    return Tappable(
               Stack(Picture("ui/card").Stretch(),
                     Picture("ui/button_small")
                         .Stretch()
                         .Tune<Image>([](Image& face) { face.SetSprite(Theme::Toned("button_small", Tone::Night)); })
                         .Bind(pnCheck[i])
                         .Hidden(),
                     Line(Term(term)).Bind(txtTab[i])),
               {&MNEpisode::OnClickTab, i})
        .Name(name)
        .Height(kTabHeight)
        .Wide();
  };
  const Widget tabs =
      Row(tab(kAreasTab, "Episode_Page_Tab_Areas", "TabAreas"), tab(kAlbumTab, "Episode_Page_Tab_Album", "TabAlbum"))
          .Gap(Space::kTight)
          .Width(kPageWidth);
  // The heading has a fixed width, so a longer chapter text does not push the arrows apart.
  const Widget chapter =
      Plate(Tone::Calm, Row(IconButton(Tone::Calm, "ui/icon_left", &MNEpisode::OnClickPreviousChapter)
                                .Name("ChapterBack")
                                .Bind(btnArrow[0]),
                            Heading(Bind(txtCurrentChapter)).Name("Chapter").Width(300),
                            IconButton(Tone::Calm, "ui/icon_right", &MNEpisode::OnClickNextChapter)
                                .Name("ChapterNext")
                                .Bind(btnArrow[1]))
                            .Gap(Space::kNormal))
          .Name("ChapterPlate");
  // At first the only child of the cards' column; CreateChapter adds the cards to the same column
  // and moves this entry behind them.
  const Widget league = TextButton(Tone::Go, Term("Episode_Page_League"), &MNEpisode::OnClickLeagutGo)
                            .Name("LeagueEntry")
                            .Bind(objLeague)
                            .Hidden();
  const auto list =
      ScrollList(Column(league).Gap(Space::kNormal).Name("Cards").Bind(trAreaSlotParent)).Name("Areas").Bind(scroll);
  // Sits beside the online content under the areas panel, so Init can swap the two while the tabs
  // stay in place.
  const Widget offline =
      Panel(Tone::Calm, Column(Icon("guild/offline", 150), Heading(Term("Episode_Page_Offline"))).Gap(Space::kNormal))
          .Name("AreasOffline")
          .At(Anchor::kCenter)
          .Bind(objOffline[1])
          .Hidden();
  const Widget areas =
      Overlay(Overlay(chapter.At(Anchor::kTop), FullHeight(list, kPageWidth, kChapterRoom)).Bind(objOffline[0]),
              offline)
          .Name("AreasPanel")
          .Bind(pnArea[kAreasTab]);
  // Empty, but it gives OnClickTab a panel to switch for the album tab; the album's content is the
  // separate page below.
  const Widget album = Overlay(Spacer()).Name("AlbumPanel").Bind(pnArea[kAlbumTab]).Hidden();
  // The album page stays awake beside the tabs, for its tickets and its tutorial; it shows itself with its tab.
  const Widget albumPage = Embed<MNAlbum>("AlbumPage").Stretch();
  // Placed by hand: the tabs at the top, the tab's panel under them.
  const Widget open = Overlay(tabs.At(Anchor::kTop, {0, -30}),
                              FullHeight(Overlay(areas, album, albumPage), kPageWidth, kPanelTop, kPanelBottom))
                          .Name("EpisodeOpen");
  // The backdrop stays outside the safe area and so reaches the screen's edges, while the tabs and
  // panels keep within it.
  return Overlay(Backdrop().Name("Backdrop"), SafeArea(Stack(Overlay(open)).Stretch({0, 0, 0, kTabBarRoom})))
      .Name("EpisodePage");
}
