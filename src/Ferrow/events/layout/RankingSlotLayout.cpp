/*
 * Builds one player's row of the ranking page: place, name with level and team, and a league
 * badge, over a frame picture. Compose first loads the sprites, colours and text styles the row
 * can switch between, then binds the parts to the row's fields. MNRanking uses this class both for
 * its list rows and for the pinned row below them.
 */
#include "Ferrow/events/RankingSlot.h"
#include "Ferrow/guild/bubbles/RankGuildInfoBubble.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

// Local to this file and larger than RankingPopupLayout::kRowSize, which is 600 by 104.
constexpr Vec2 kRowSize{640, 112};

}  // namespace

Widget RankingSlot::Compose() {
  sprRank = {Sprite::Load("guild/medal_1"), Sprite::Load("guild/medal_2"), Sprite::Load("guild/medal_3")};
  sprFrame = {Sprite::Load("ui/well"), Sprite::Load("ui/card")};
  sprBg = {Sprite::Load("ui/pill"), Sprite::Load("ui/pill_dark")};
  imgNullLogo = Sprite::Load("guild/logo_none");
  // Holds a template for later use; the bubble is no part of the row's own tree.
  objBubble = TemplateOf<RankGuildInfoBubble>("RankGuildInfoBubble");
  colorTxtRank = {Color::Hex(0x1F5570), Color::Hex(0x7E4127)};
  colorTxtGuild = {Color::Hex(0x18553F), Color::Hex(0x644218)};
  // Pairs by index with sprBg: dark text for the light pill, cream for pill_dark.
  colorTxtBadge = {Color::Hex(0x5A2E00), Color::Hex(0xFFF5E1)};

  const Widget place = Stack(Icon("guild/medal_1", 76).Name("Medal").Bind(imgRank),
                             Heading(Bind(txtRank)).Type(TypeSize::Title).Name("Place"))
                           .Size(84, 84);
  const auto name = Heading(Bind(txtNickName)).Plain().Name("Nickname").AlignLeft();
  // The plain look is the heading's own; a pass owner's name is gold, outlined in the reward tone.
  TextStyle plain = name.Get<Label>().Style();
  TextStyle vip = Theme::Outlined(TypeSize::Heading, Tone::Reward);
  vip.color = Color::Hex(0xFFE27A);
  // Copied so that a name does not shift sideways when its style changes.
  vip.align = plain.align;
  vip.hasMarkup = false;
  fontMaterial = {plain, vip};

  const Widget team =
      Row(Icon("guild/logo_none", 40).Name("Logo").Bind(logo), Note(Bind(txtGuildName)).Plain().Name("TeamName"))
          .Gap(Space::kTight);
  // With the badge shown, this column gets 640 - 84 - 96 = 460, less the gaps and the padding.
  const Widget who = Column(name, Row(Note(Bind(txtLevel)).Name("Level"), team).Gap(Space::kNormal))
                         .Gap(0)
                         .Gather(Anchor::kLeft)
                         .Wide();
  const Widget badge =
      Stack(Picture("ui/pill").Stretch().Bind(imgBadgeBg),
            Row(Icon("ui/icon_crown", 30), Line(Bind(txtLeagueBadge)).Type(TypeSize::Small).Name("Tiara"))
                .Gap(Space::kTight))
          .Size(96, 42)
          .Name("LeagueBadge")
          .Bind(objLeagueBadge)
          .Hidden();
  // The frame lies beneath the tappable content, so swapping its sprite leaves the tap target
  // alone.
  return Stack(Picture("ui/card").Stretch().Name("Frame").Bind(imgFrame),
               Tappable(Row(place, who, badge).Gap(Space::kNormal), &RankingSlot::OnClickBubble)
                   .Name("Player")
                   .Pad(Space::kNormal, Space::kTight))
      .Size(kRowSize.x, kRowSize.y);
}
