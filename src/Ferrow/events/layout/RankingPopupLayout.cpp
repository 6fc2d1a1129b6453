/*
 * Builds the shared ranking popup and its row. Compose wraps a list and a pinned row, both made
 * beforehand by the caller, in a dialog with a countdown, a result card and a bottom button, and
 * points the popup's fields at the parts it makes. ComposeRow binds a row's fields in the same way
 * and loads the sprites, colours and text styles the row can switch between. The result card, the
 * ended look and the bottom button are built at once but start hidden, so a change of state needs
 * no new widgets.
 */
#include "Ferrow/events/layout/RankingPopupLayout.h"

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/events/RankingRewardItem.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Pieces.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace RankingPopupLayout {

namespace {

// The 24 is twice the padding of 12 around the list area below, so a row fits exactly: 624 - 24 =
// 600. Change the two together.
constexpr Vec2 kListArea{kRowSize.x + 24, 640};
constexpr Vec2 kResultSize{kRowSize.x, 180};

}  // namespace

Widget Compose(RankingPopup& popup, const Look& look, Widget list, Widget pinnedRow) {
  const Widget timer =
      Slab(Tone::Night,
           Row(Icon("ui/clock", 36), Number(Verbatim("")).Name("Time").Bind(popup.txtTime)).Gap(Space::kTight))
          .Name("Countdown");
  // The button is wrapped as a Widget so that both arms of the conditional have one type. Without
  // a handler a spacer takes its place and btnInfo is not bound here.
  const Widget info = look.onInfo
                          ? Widget(IconButton(Tone::Calm, "ui/icon_info", look.onInfo).Name("Info").Bind(popup.btnInfo))
                          : Spacer();
  // The weekly contests' box says what the group plays for.
  const Widget box = look.hasRewardBox ? Widget(Row(Frame("RewardBox").Size(72, 72).Bind(popup.tfRewardBox),
                                                    Note(Term("Ranking_Header_Prizes")).Name("PrizesNote"))
                                                    .Gap(Space::kTight)
                                                    .Name("Prizes"))
                                       : Spacer();
  const Widget header =
      Row(Icon(look.emblem, 96).Name("Emblem"), Column(timer, box).Gap(Space::kTight), Spacer().Wide(), info)
          .Gap(Space::kNormal)
          .Width(kListArea.x);

  // Lies over the foot of the well. The reward starts shown and the no-reward line hidden; they
  // are alternatives at the card's right end, so switch them as a pair.
  const Widget result =
      Card(Row(Column(Note(Term("Ranking_Result_Rank")),
                      Number(Verbatim("#0")).Type(TypeSize::Title).Bind(popup.txtRank))
                   .Gap(0),
               Spacer().Wide(),
               Stack(Embed<RankingRewardItem>("ResultReward").Bind(popup.imgReward).Size(96, 96))
                   .Name("Reward")
                   .Bind(popup.objReward),
               Line(Term("Ranking_Result_NoReward")).Name("NoReward").Bind(popup.objNoReward).Hidden())
               .Gap(Space::kNormal)
               .Pad(Space::kWide, Space::kNormal))
          .Size(kResultSize.x, kResultSize.y)
          .At(Anchor::kBottom, {0, 8})
          .Name("Result")
          .Bind(popup.pnBottom)
          .Hidden();

  // The pinned row reaches over the list's lower edge, so no row of the list shows beneath its frame.
  const Widget listArea = Stack(list.Stretch(), pinnedRow.At(Anchor::kBottom, {0, -8}).Hidden())
                              .Stretch(Padding::All(12))
                              .Name("RankingArea")
                              .Bind(popup.rtRanking);
  // The list area and the result come last so that they lie above both backgrounds.
  const Widget well =
      Stack(Picture("ui/well").Stretch().Name("RunningLook").Bind(popup.backgrounds),
            Picture("ui/well_tint").Stretch().Name("EndedLook").Bind(popup.backgrounds).Hidden(), listArea, result)
          .Size(kListArea.x, kListArea.y)
          .Name("Group");
  const auto bottom =
      TextButton(Tone::Go, Term("OK"), &Popup::OnPopupClose).Name("Bottom").Bind(popup.btnBottom).Hidden();
  // Points at the button's own label, so it is valid just as long as that button lives.
  popup.txtBtnClose = &bottom.Get<Label>();

  const Widget dialog =
      Dialog({.title = Term(look.title), .onClose = &Popup::OnPopupClose, .tone = look.tone}, header, well, bottom);
  // Dialog makes the close button itself, so it is looked up by path; if nothing is found,
  // btnClose keeps its earlier value.
  if (Node* close = dialog.Get<Node>().Find("Panel/Close")) popup.btnClose = close;
  return Overlay(dialog, Embed<RewardBubble>("Bubble").Bind(popup.rewardBubble).At(Anchor::kCenter));
}

Widget ComposeRow(RankingRowSlot& row, const char* scoreIcon) {
  row.sprRank = {Sprite::Load("guild/medal_1"), Sprite::Load("guild/medal_2"), Sprite::Load("guild/medal_3")};
  row.sprFrame = {Sprite::Load("events/rank_row_mine"), Sprite::Load("events/rank_row")};
  // Pairs by index with colorTxtScore: dark brown text goes with the light pill at 0, cream text
  // with pill_dark at 1.
  row.sprBg = {Sprite::Load("ui/pill"), Sprite::Load("ui/pill_dark")};
  row.nullLogo = Sprite::Load("guild/logo_none");
  row.colorTxtRank = {Color::Hex(0x1F5570), Color::Hex(0x7E4127)};
  row.colorTxtTeam = {Color::Hex(0x18553F), Color::Hex(0x644218)};
  row.colorTxtScore = {Color::Hex(0x5A2E00), Color::Hex(0xFFF5E1)};

  const Widget place = Stack(Icon("guild/medal_1", 70).Name("Medal").Bind(row.imgRank),
                             Heading(Verbatim("")).Type(TypeSize::Title).Name("Place").Bind(row.txtRank))
                           .Size(78, 78);
  const auto name = Heading(Verbatim("")).Plain().Name("Nickname").AlignLeft().Bind(row.txtUserName);
  // Read from the finished heading, after AlignLeft, so the vip style can copy its alignment and a
  // name stays in place when the styles are swapped.
  TextStyle plain = name.Get<Label>().Style();
  TextStyle vip = Theme::Outlined(TypeSize::Heading, Tone::Reward);
  vip.color = Color::Hex(0xFFE27A);
  vip.align = plain.align;
  // Keeps tag-like characters in a nickname as ordinary text.
  vip.hasMarkup = false;
  row.fontMaterial = {plain, vip};

  const Widget team = Row(Icon("guild/logo_none", 36).Name("Logo").Bind(row.logo),
                          Note(Verbatim("")).Plain().Name("TeamName").Bind(row.txtGuildName))
                          .Gap(Space::kTight)
                          .Name("Team")
                          .Bind(row.pnGuild);
  // Wide takes what the fixed parts leave: 600 - 78 - 108 - 72 = 342, less the gaps and the
  // padding.
  const Widget who = Column(name, team).Gap(0).Gather(Anchor::kLeft).Wide();
  const Widget score =
      Stack(Picture("ui/pill").Stretch().Bind(row.scoreFrame),
            Row(Icon(scoreIcon, 30), Line(Verbatim("0")).Type(TypeSize::Small).Name("Score").Bind(row.txtScore))
                .Gap(Space::kTight))
          .Size(108, 44)
          .Name("ScoreFrame");
  const Widget reward = Embed<RankingRewardItem>("RowReward").Bind(row.objReward).Size(72, 72);
  return Stack(Picture("events/rank_row").Stretch().Name("Frame").Bind(row.imgFrame),
               Row(place, who, score, reward).Gap(Space::kNormal).Pad(Space::kNormal, Space::kTight))
      .Size(kRowSize.x, kRowSize.y);
}

}  // namespace RankingPopupLayout
