/*
 * Builds the widget tree of a ranking row and loads the sprites it switches between. Bind ties the
 * parts to the row's fields, so later code can change them without searching the tree. The whole
 * content strip is one tap target leading to OnClickBubble, with the frame stretched behind it.
 */
#include "Ferrow/guild/bubbles/RankGuildInfoBubble.h"
#include "Ferrow/guild/ranking/GuildRankSlot.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr Vec2 kRowSize{640, 112};

}  // namespace

Widget GuildRankSlot::Compose() {
  // In order of place: index 0 holds the first medal, so place 3 is at index 2.
  sprRank = {Sprite::Load("guild/medal_1"), Sprite::Load("guild/medal_2"), Sprite::Load("guild/medal_3")};
  sprFrame = {Sprite::Load("ui/card"), Sprite::Load("ui/well")};
  sprBg = {Sprite::Load("ui/pill"), Sprite::Load("ui/pill")};
  imgNullLogo = Sprite::Load("guild/logo_none");
  objBubble = TemplateOf<RankGuildInfoBubble>("RankGuildInfoBubble");
  // Medal and number share one 84 by 84 square, so swapping them does not move the crest or the
  // name.
  const Widget place = Stack(Icon("guild/medal_1", 76).Name("Medal").Bind(imgRank),
                             Heading(Bind(txtRank)).Type(TypeSize::Title).Name("Place"))
                           .Size(84, 84);
  const Widget members =
      Stack(Picture("ui/pill").Stretch().Bind(imgMember),
            Row(Icon("ui/icon_friends", 30).Bind(imgPeople), Line(Bind(txtMember)).Name("Members")).Gap(Space::kTight))
          .Size(120, 44);
  const Widget name = Column(Heading(Bind(txtGuildName)).Plain().Name("TeamName").AlignLeft(), members)
                          .Gap(Space::kTight)
                          .Gather(Anchor::kLeft)
                          .Wide();
  const Widget score =
      Row(Icon("ui/star", 40), Number(Bind(txtScore)).Type(TypeSize::Heading).Name("Score")).Gap(Space::kTight);
  return Stack(
             Picture("ui/card").Stretch().Name("Frame").Bind(imgFrame),
             Tappable(Row(place, Icon("guild/logo_none", 80).Name("Logo").Bind(logo), name, score).Gap(Space::kNormal),
                      &GuildRankSlot::OnClickBubble)
                 .Name("Team")
                 .Pad(Space::kNormal, Space::kTight))
      .Size(kRowSize.x, kRowSize.y);
}
