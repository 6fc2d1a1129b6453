/*
 * Lays out the ranking strip at the bottom of the start popup and the cards that stand in it. One
 * layout serves two events, win streak and talent show: Compose fills lists in which index 0
 * belongs to the first and index 1 to the second, and binds the pieces that change between them.
 * The card row starts empty.
 */
#include "Ferrow/events/WinStreakStartPopupBottom.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

// A card's 150 in height leaves 20 of the strip's 170 free.
constexpr Vec2 kSlotSize{150, 150};
constexpr float kMedalSize = 52;
constexpr float kCrestSize = 34;
constexpr float kStripHeight = 170;
constexpr float kIconSize = 56;

}  // namespace

Widget WinStreakBottomSlot::Compose() {
  // The order matters to code that picks by index: the player's own frame comes first, the plain
  // card second. In sprRank, entries 0 to 2 are medals 1 to 3, and entry 3 is the plain round
  // badge.
  sprFrame = {Sprite::Load("events/rank_row_mine"), Sprite::Load("ui/card")};
  sprRank = {Sprite::Load("guild/medal_1"), Sprite::Load("guild/medal_2"), Sprite::Load("guild/medal_3"),
             Sprite::Load("ui/round")};
  const Widget place = Stack(Icon("guild/medal_1", kMedalSize).Name("Medal").Bind(imgRank),
                             Number(Bind(txtRank)).Type(TypeSize::Small).Outline(Tone::Night).Name("Place"));
  const Widget card =
      Stack(Picture("ui/card").Stretch().Name("Frame").Bind(imgFrame),
            Column(Row(place, Icon("guild/logo_none", kCrestSize).Name("Crest").Bind(imgGuild)).Gap(Space::kTight),
                   Note(Bind(txtName)).Plain().Name("Name"),
                   Number(Bind(txtCnt)).Type(TypeSize::Body).Outline(Tone::Night).Name("Score"))
                .Gap(2));
  return Tappable(card, &WinStreakBottomSlot::OnClickRanking).Size(kSlotSize.x, kSlotSize.y).Name("StripRow");
}

Widget WinStreakStartPopupBottom::Compose() {
  // Templates are set only while the list is empty, so composing again keeps those already there.
  if (rankSlot.empty())
    rankSlot = {TemplateOf<WinStreakBottomSlot>("WinStreakBottomSlot"),
                TemplateOf<WinStreakBottomSlot>("TalentShowBottomSlot")};
  strLocalTitle = {"WinStreak_Strip_Title", "TalentShow_Strip_Title"};
  sprTitleBg = {Sprite::Load("events/streak_flame"), Sprite::Load("events/talent_cup")};
  sprSlideBg = {Theme::Toned("well", Tone::Warm), Theme::Toned("well", Tone::Special)};
  // The icon and the heading start with the win streak's look, entry 0 of the lists above.
  const Widget title =
      Row(Icon("events/streak_flame", kIconSize).Name("TitleIcon").Bind(imgTitleBg),
          Heading(Term("WinStreak_Strip_Title").Bind(txtTitle)).Name("Title"), Spacer().Wide(), Icon("ui/clock", 36),
          Number(Bind(txtTimer)).Type(TypeSize::Small).Outline(Tone::Night).Name("Timer"))
          .Gap(Space::kTight);
  const Widget list = Stack(Picture("ui/well").Stretch().Name("SlideBg").Bind(imgSlideBg),
                            Scrolling(Axis::Horizontal, Row().Gap(Space::kTight).Bind(trParent))
                                .Bind(scrollRect)
                                .Height(kStripHeight)
                                .Wide()
                                .Name("StripList"))
                          .Wide();
  return Column(title, list).Gap(Space::kTight).Wide().Name("RankStrip");
}
