/*
 * Builds the ranking page: a title and two tabs above a framed well, where a players' list and a
 * teams' list lie on the same spot. Compose makes the whole widget tree and fills the page's
 * fields through Bind along the way. The players' side starts shown and the teams' side hidden,
 * while an offline panel and a loading spinner wait hidden over them. Fields bound more than once
 * take their entries in the order of the binds, so moving a block can change the index it answers
 * to.
 */
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/events/RankingSlot.h"
#include "Ferrow/guild/ranking/GuildRankSlot.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

// Width of the tab row; the two tabs share it, less the gap between them.
constexpr float kPageWidth = 660;
constexpr float kTabHeight = 64;
/// The lists fill the page below the title and the tabs, with a margin at the sides and the bottom.
constexpr Padding kListsInsets{30, 30, 320, 10};
// Keeps the lists off the well's edge: with the side inset of 30, a list starts 30 + 12 = 42 from
// the page's side.
constexpr float kWellRim = 12;
/// The page stops above the pager's tab bar.
constexpr float kTabBarRoom = 130;
/// The players' scroll buttons hang over the list's right rim, clear of the pinned row.
constexpr float kScrollButtonsOut = 34;
constexpr float kScrollButtonsUp = 60;

/// A tab's face in a tone of the theme.
WidgetOf<Image> Toned(Tone tone) {
  // The tone is captured by value, so the tuning step holds its own copy whenever it runs.
  return Picture("ui/button_small").Stretch().Tune<Image>([tone](Image& face) {
    face.SetSprite(Theme::Toned("button_small", tone));
  });
}

Widget Spinner() {
  const auto spin = [](Node& node) {
    Animator& animator = node.Add<Animator>();
    animator.states = AnimatorStates::Load("loading/clips#spinner");
    // Names a state of the set loaded above, so renaming it in the clips needs the same change
    // here.
    animator.start = "Spin";
    animator.isRealTime = true;
  };
  return Picture("loading/spinner").Tune<Node>(spin).Name("Spinner");
}

}  // namespace

Widget MNRanking::Compose() {
  // Tab index 0 opens no list; its entries stay empty so that the tabs keep their numbers.
  pnRankingTab = {Ref<Node>()};
  pnCheck = {Ref<Node>()};
  txtTab = {Ref<Label>()};
  toggleTab = {Ref<Node>()};
  // The three entries are the same colour, so a label looks alike whichever one is read.
  colorChat = {Color::Hex(0x7D552F), Color::Hex(0x7D552F), Color::Hex(0x7D552F)};

  // One builder serves both tabs, which differ in term, name and index. The night-toned face lies
  // between the card and the words and starts hidden, so neither tab looks chosen until its
  // pnCheck entry is shown. The index goes to the shared tap handler and must agree with the tab's
  // place in the bound fields.
  const auto tab = [this](const char* term, const char* name, int idx) {
    return Tappable(Stack(Picture("ui/card").Stretch(), Toned(Tone::Night).Hidden().Bind(pnCheck),
                          Line(Term(term)).Type(TypeSize::Body).Bind(txtTab)),
                    {&MNRanking::OnCilckChatBtnGuild, idx})
        .Name(name)
        .Height(kTabHeight)
        .Wide()
        .Bind(toggleTab);
  };
  const Widget tabs = Row(tab("Ranking_Tab_Players", "TabRankingPlayers", kPlayersTab),
                          tab("Ranking_Tab_Teams", "TabRankingTeams", kTeamsTab))
                          .Gap(Space::kTight)
                          .Width(kPageWidth);

  // One list widget fills two fields, dynamicContent and scrollPlayers, so both reach the same
  // list.
  const auto players = DynamicList<RankingDynamicContentPanel>(Axis::Vertical)
                           .Name("RankingPlayersList")
                           .Tune<RankingDynamicContentPanel>([](RankingDynamicContentPanel& panel) {
                             panel.rankPrefab = TemplateOf<RankingSlot>("RankingSlot");
                             panel.spacing = Space::kTight;
                             panel.fillSize = true;
                           })
                           .Bind(dynamicContent)
                           .Bind(scrollPlayers);
  // isShowSlot is set on this pinned row and not on the list's row template, though both are of
  // the same class.
  const auto mine = Embed<RankingSlot>("RankingMyRow")
                        .Tune<RankingSlot>([](RankingSlot& row) { row.isShowSlot = true; })
                        .Bind(myRank);
  // Part of the players' area, so the buttons vanish with it when that area is hidden.
  const Widget scrollButtons =
      Column(IconButton(Tone::Calm, "ui/icon_up", &MNRanking::OnClickScrollUp).Name("RankingScrollUp"),
             IconButton(Tone::Calm, "ui/icon_down", &MNRanking::OnClickScrollDown).Name("RankingScrollDown"))
          .Gap(Space::kTight)
          .At(Anchor::kRight, {kScrollButtonsOut, kScrollButtonsUp});
  // The pinned own row spans the list as the list's rows do, however wide the screen makes it.
  const Widget playersArea = Stack(players.Stretch(), mine.Wide().At(Anchor::kBottom).Hidden(), scrollButtons)
                                 .Stretch()
                                 .Name("RankingPlayers")
                                 .Bind(pnRankingTab);

  // Built like the players' list, but with the guild types and without scroll buttons.
  const auto teams = DynamicList<GuildRankingDynamicContentPanel>(Axis::Vertical)
                         .Name("RankingTeamsList")
                         .Tune<GuildRankingDynamicContentPanel>([](GuildRankingDynamicContentPanel& panel) {
                           panel.rankPrefab = TemplateOf<GuildRankSlot>("GuildRankSlot");
                           panel.spacing = Space::kTight;
                           panel.fillSize = true;
                         })
                         .Bind(guildDynamicContent)
                         .Bind(scrollTeams);
  const auto myTeam = Embed<GuildRankSlot>("RankingMyTeamRow")
                          .Tune<GuildRankSlot>([](GuildRankSlot& row) { row.isShowSlot = true; })
                          .Bind(myGuildRank);
  // Bound after the players' area, which makes it entry 2 of pnRankingTab: the empty entry is 0
  // and the players' area is 1.
  const Widget teamsArea = Stack(teams.Stretch(), myTeam.Wide().At(Anchor::kBottom).Hidden())
                               .Stretch()
                               .Name("RankingTeams")
                               .Hidden()
                               .Bind(pnRankingTab);

  // Starts 110 below the top while the lists start at 320, so the title, the gap and the tabs must
  // fit in 210, of which the tabs take 64.
  const Widget header = Column(Ribbon(Tone::Pink, Term("Ranking_Title")).Name("RankingTitle"), tabs)
                            .Gap(Space::kNormal)
                            .At(Anchor::kTop, {0, -110});
  const Widget lists = Stack(Picture("ui/well").Stretch(),
                             Stack(playersArea, teamsArea).Stretch(Padding::All(kWellRim)).Name("RankingListsArea"))
                           .Stretch(kListsInsets)
                           .Name("RankingLists");
  // pnOffline takes both states, this one first and the offline panel second, so showing one calls
  // for hiding the other.
  const Widget online = Overlay(header, lists).Name("RankingOnline").Bind(pnOffline);
  const Widget offline = Panel(Tone::Calm, Column(Icon("guild/offline", 150), Heading(Term("Ranking_Offline_Title")),
                                                  Paragraph(Term("Ranking_Offline_Desc")).Width(460))
                                               .Gap(Space::kNormal))
                             .Name("RankingOffline")
                             .At(Anchor::kCenter)
                             .Hidden()
                             .Bind(pnOffline);
  const Widget loading = Stack(Spinner()).Name("RankingLoading").At(Anchor::kCenter).Hidden().Bind(pnLoading);
  // The backdrop stays outside SafeArea, so the safe insets do not shrink it. With the bottom
  // inset of 130 and the lists' own 10, the well ends 140 above the safe area's foot.
  return Overlay(Backdrop().Name("Backdrop"), SafeArea(Stack(online, offline, loading).Stretch({0, 0, 0, kTabBarRoom})))
      .Name("RankingRoot");
}
