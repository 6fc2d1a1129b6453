/*
 * Builds the lobby's team page as one tree of widgets and ties its nodes to fields of
 * UIManagerLobby, through which texts are filled and parts shown or hidden. Small pieces are made
 * first and nested into larger ones, ending in the returned root. The root stacks an offline
 * notice, a cover for players below the team level and the page proper, which has one set of
 * panels for team members and one for players without a team. Fields such as pnGuild are bound
 * more than once to gather alternatives, so their order has to stay in step with the numbers the
 * tabs pass.
 */
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

// Shared by the header, the own-team column and the no-team column, so they line up. Lists are 620
// wide, which leaves 40 of the 660 for the well around them.
constexpr float kPageWidth = 660;
constexpr float kTabHeight = 64;
/// The lists' heights on the standard screen; a taller one gives them its extra room.
constexpr float kStandardChatHeight = 640;
constexpr float kStandardListHeight = 720;
constexpr float kLogoSize = 112;
constexpr float kCrestSize = 132;
/// A list inside its well on the page.
constexpr float kListWidth = 620;
// An empty strip at the right end of the header's row. The pencil button is laid over the card,
// not in the row, so without the strip long texts would run under it.
constexpr float kEditRoom = 56;
/// Under a list: room for one small button.
constexpr float kButtonRoom = 84;
// Used by the create form and the search field alike, so a name that fits when a team is made can
// also be typed in full when searching.
constexpr int kNameLimit = 30;
constexpr int kDescLimit = 100;
/// The page stops above the pager's tab bar.
constexpr float kTabBarRoom = 130;

/// A tab's face in a tone of the theme.
WidgetOf<Image> Toned(Tone tone) {
  return Picture("ui/button_small").Stretch().Tune<Image>([tone](Image& face) {
    face.SetSprite(Theme::Toned("button_small", tone));
  });
}

/// A recycling list of team rows.
template <class Panel, class Row>
WidgetOf<ScrollView, Panel> TeamList(const char* name, const char* rowName) {
  // Panel is a template parameter, so the word template is needed before Tune<Panel> for the angle
  // brackets to be read as arguments. The lambda holds rowName as a bare pointer; the callers
  // below pass string literals, which stay valid.
  return DynamicList<Panel>(Axis::Vertical).Name(name).template Tune<Panel>([rowName](Panel& panel) {
    panel.guildPrefab = TemplateOf<Row>(rowName);
    panel.fillSize = true;
    panel.spacing = Space::kTight;
  });
}

/// Placed by hand over what it points at, so the layer that holds it must not lay it out.
Widget Arrow() {
  return Icon("ui/icon_pointer", 90).Name("GuildArrow").Tune<Node>([](Node& node) {
    node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  });
}

Widget Spinner() {
  const auto spin = [](Node& node) {
    Animator& animator = node.Add<Animator>();
    animator.states = AnimatorStates::Load("loading/clips#spinner");
    animator.start = "Spin";
    animator.isRealTime = true;
  };
  return Picture("loading/spinner").Tune<Node>(spin).Name("Spinner");
}

}  // namespace

Widget UIManagerLobby::ComposeGuildPage() {
  // Both heights grow by the same TallRoom(): with 100 spare units the chat becomes 740 high and
  // the lists 820. Sizes further down are worked out from these two, not from the constants.
  const float chatHeight = kStandardChatHeight + TallRoom();
  const float listHeight = kStandardListHeight + TallRoom();
  // These two are kept as templates and take no place in the tree returned below.
  chatSlot = TemplateOf<GuildChatSlot>("GuildChatSlot");
  arrow = TemplateOf("GuildArrow", &Arrow);

  // A tab: its idle face, its lit face (the selection mark) and its label, coloured as the tab is chosen.
  const auto tab = [](const char* term, const char* name, std::vector<Ref<Node>>& marks,
                      std::vector<Ref<Label>>& labels, Handler<> onClick) {
    // Layers run from back to front: plain card, night face, label. The night face starts hidden,
    // so no tab is lit until code with the marks list lights one. The lists come in by reference,
    // which lets the chat tabs and the find tabs fill separate ones.
    return Tappable(Stack(Picture("ui/card").Stretch(), Toned(Tone::Night).Hidden().Bind(marks),
                          Line(Term(term)).Type(TypeSize::Body).Bind(labels)),
                    std::move(onClick))
        .Name(name)
        .Height(kTabHeight)
        .Wide();
  };

  const Widget offline = Panel(Tone::Calm, Column(Icon("guild/offline", 150), Heading(Term("Team_Offline_Title")),
                                                  Paragraph(Term("Team_Offline_Desc")).Width(460))
                                               .Gap(Space::kNormal))
                             .Name("TeamOffline")
                             .At(Anchor::kCenter)
                             .Bind(pnOffline);

  // The cover below the team level, with the tutorial's two steps on it: a padlock while teams are still locked, the
  // team emblem once they are open.
  const auto coverFace = [](const char* icon, const char* iconName, const char* term) {
    return Column(Icon(icon, 132).Name(iconName), Heading(Term("Lobby_Tab_Team")), Paragraph(Term(term)).Width(460))
        .Gap(Space::kNormal);
  };
  // First in pnGuildTutorial and visible at the start; the step below is second and starts hidden.
  // Both share one Stack, so showing the two together would draw one over the other.
  const Widget notDue =
      coverFace("ui/lock", "TeamLockIcon", "Team_Locked_Desc").Name("TeamNotDue").Bind(pnGuildTutorial);
  const Widget firstStep = coverFace("lobby/tab_team", "TeamOpenIcon", "Team_Tutorial_Desc")
                               .Name("TeamTutorial")
                               .Bind(pnGuildTutorial)
                               .Hidden();
  const Widget locked = Panel(Tone::Calm, Stack(notDue, firstStep)).Name("TeamLocked").At(Anchor::kCenter);
  // The button sits 340 below the centre, clear of the middle of the locked panel. Layer and
  // button have separate fields, but the button cannot be seen while the layer around it is
  // hidden.
  const Widget tutorialJoin =
      Overlay(Dim(), TextButton(Tone::Go, Term("Team_Tutorial_Join"), &UIManagerLobby::GuildTutorial_2)
                         .Name("TeamTutorialJoin")
                         .At(Anchor::kCenter, {0, -340})
                         .Bind(goGuildJoinBtn))
          .Name("TeamTutorialBlack")
          .Hidden()
          .Bind(pnGuildTutorialBlack);
  // tutorialJoin comes second so that its dimming falls over the locked panel. The cover goes into
  // pnStartGuild ahead of the page proper.
  const Widget cover = Overlay(locked, tutorialJoin).Name("TeamCover").Bind(pnStartGuild);

  // The own team: its header, then chat and members.
  const Widget header = Card(Row(Icon("", kLogoSize).Name("TeamLogo").Bind(guildTitleLogo),
                                 Column(Heading(Bind(txtGuildName)).Plain().Name("TeamName"),
                                        Paragraph(Bind(txtDesc)).Type(TypeSize::Small).Plain().Name("TeamDesc"),
                                        Row(Icon("ui/star", 34), Line(Bind(txtTeamScore)).Name("TeamScore"),
                                            Icon("ui/icon_up", 30), Line(Bind(txtTeamLevel)).Name("TeamLevel"),
                                            Icon("ui/icon_friends", 34), Line(Bind(txtPeople)).Name("TeamPeople"))
                                            .Gap(Space::kTight),
                                        Row(Note(Bind(txtTeamType)).Name("TeamType"),
                                            Icon("ui/circle", 22).Name("TeamActivityDot").Bind(imgActivity),
                                            Line(Bind(txtActivity)).Type(TypeSize::Small).Name("TeamActivity"))
                                            .Gap(Space::kTight))
                                     .Gap(4)
                                     .Wide(),
                                 // Room for the edit button in the corner.
                                 Spacer().Width(kEditRoom))
                                 .Gap(Space::kNormal)
                                 .Wide())
                            .Width(kPageWidth)
                            .Name("TeamHeader");
  // Stacked beside the header card and not inside its row, so the corner anchor holds. It starts
  // hidden and is reached through btnEdit.
  const Widget editButton = IconButton(Tone::Calm, "ui/icon_pencil", &UIManagerLobby::OnClickGuildEdit)
                                .Name("TeamEdit")
                                .Hidden()
                                .At(Anchor::kTopRight, {-16, -16})
                                .Bind(btnEdit);
  // The find ribbon stands first among the titles and the own header second, while the panels
  // further down put the own team first. The same index therefore does not mean the same state in
  // pnTeamTitle and pnInitGuild.
  const Widget findTitle = Ribbon(Tone::Pink, Term("Team_Title_Find")).Name("TeamFindTitle");
  const Widget titles =
      Stack(findTitle.Bind(pnTeamTitle), Stack(header, editButton).Bind(pnTeamTitle)).Name("TeamTitles");

  // The number given to the handler is the tab's place, 0 for chat and 1 for members, the same
  // order in which the two panels are bound to goChatBtn. A new tab needs a panel at the matching
  // place.
  const Widget chatTabs = Column(Row(tab("Team_Tab_Chat", "TabTeamChat", btnChatCheckGuild, txtChatLabel,
                                         {&UIManagerLobby::OnCilckChatBtnGuild, 0}),
                                     tab("Team_Tab_Members", "TabTeamMembers", btnChatCheckGuild, txtChatLabel,
                                         {&UIManagerLobby::OnCilckChatBtnGuild, 1}))
                                     .Gap(Space::kTight)
                                     .Wide(),
                                 Spacer().Height(2))
                              .Wide();

  // Made invisible with alpha 0 instead of Hidden(), so the node stays active and can be faded in
  // through cvsCoinGroup. The 8 by 8 spacer shows nothing; it marks the point bound as trCoinPos.
  const Widget coinCounter = Stack(Counter("ui/coin", Verbatim("")).Name("TeamChatCoins").Bind(txtCoinChat),
                                   Spacer().Size(8).At(Anchor::kLeft, {40, 0}).Bind(trCoinPos))
                                 .With<CanvasGroup>()
                                 .Tune<CanvasGroup>([](CanvasGroup& group) { group.alpha = 0; })
                                 .Bind(cvsCoinGroup)
                                 .At(Anchor::kTopRight, {-10, -10});
  // The plus turns the lambda, which captures nothing, into a plain function pointer. The lobby is
  // looked up at the moment of the tap, and if none is found the tap does nothing.
  const Widget askButton =
      FaceButton(
          Tone::Danger, Row(Icon("ui/heart", 44), Number(Term("Team_Ask_Lives")).Type(TypeSize::Small)),
          +[] {
            if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickHeart();
          },
          ButtonSize::Small)
          .Name("TeamAskLives")
          .Bind(goHeartBtn);
  // Shares its spot and goHeartBtn with the ask button, which comes first. It starts hidden, so
  // the ask button is the one showing until the two are switched.
  const Widget coolButton =
      FaceButton(Tone::Locked, Row(Icon("ui/clock", 40), Number(Bind(txtHeartTimer)).Type(TypeSize::Small)),
                 &UIManagerLobby::OnClickDisableHeart, ButtonSize::Small)
          .Name("TeamAskCooldown")
          .Hidden()
          .Bind(goHeartBtn);
  // The send button gets no click handler here and is reached through btnMessage. The two life
  // buttons are stacked, so they take up one place in the row.
  const Widget input =
      Row(Field({.hint = Term("Team_Chat_Hint")}).Wide().Name("TeamChatInput").Bind(inputFieldChat),
          IconButton(Tone::Calm, "ui/icon_chat").Name("TeamChatSend").Bind(btnMessage), Stack(askButton, coolButton))
          .Gap(Space::kTight)
          .Wide();
  // A plain scroll list, unlike the recycling team lists: its rows go under trChatParent. The
  // fixed height keeps the input row in place however few messages there are.
  const auto chatList = ScrollList(Column().Gap(Space::kTight).Name("TeamChatRows").Bind(trChatParent))
                            .Height(chatHeight)
                            .Wide()
                            .Name("TeamChatList")
                            .Bind(chatScroll);
  const Widget chat =
      Stack(Column(chatList, input).Gap(Space::kTight).Wide(), coinCounter).Wide().Name("TeamChat").Bind(goChatBtn);
  const auto memberList = DynamicList<GuildInfoDynamicContentPanel>(Axis::Vertical)
                              .Name("TeamMemberList")
                              .Tune<GuildInfoDynamicContentPanel>([](GuildInfoDynamicContentPanel& panel) {
                                panel.guildPrefab = TemplateOf<GuildInfoSlot>("GuildInfoSlot");
                                panel.fillSize = true;
                                panel.spacing = Space::kTight;
                              })
                              .Bind(myGuilddynamicPanel);
  // The list gives up room for the leave button: with no extra screen height, 640 - 84 = 556. The
  // panel starts hidden, so chat is what a team member sees first.
  const Widget members =
      Column(Well(memberList.Size(kListWidth, chatHeight - kButtonRoom)).Wide(),
             TextButton(Tone::Danger, Term("Team_Button_Leave"), &UIManagerLobby::OnClickGuildLeave, ButtonSize::Small)
                 .Name("TeamLeave"))
          .Gap(Space::kTight)
          .Height(chatHeight)
          .Wide()
          .Name("TeamMembers")
          .Hidden()
          .Bind(goChatBtn);
  const Widget own = Column(chatTabs, Stack(chat, members).Wide()).Gap(Space::kTight).Width(kPageWidth).Name("TeamOwn");

  // No team yet: the recommended teams, the search with the teams the player waits on, and the create form.
  const Widget findTabs =
      Row(tab("Team_Tab_Recommend", "TabTeamRecommend", btnCheckGuild, txtLabel, {&UIManagerLobby::OnCilckBtnGuild, 0}),
          tab("Team_Tab_Search", "TabTeamSearch", btnCheckGuild, txtLabel, {&UIManagerLobby::OnCilckBtnGuild, 1}),
          tab("Team_Tab_Create", "TabTeamCreate", btnCheckGuild, txtLabel, {&UIManagerLobby::OnCilckBtnGuild, 2}))
          .Gap(Space::kTight)
          .Wide();
  // First of three panels in pnGuild, followed by search and create, in the order of the numbers
  // 0, 1 and 2 that the tabs pass. None of the three is hidden here, so code holding pnGuild has
  // to leave just one showing.
  const Widget recommend =
      Column(Well(TeamList<GuildViewDynamicContentPanel, GuildTeamViewSlot>("TeamRecommendList", "GuildTeamViewSlot")
                      .Bind(dynamicContent)
                      .Size(kListWidth, listHeight - 40))
                 .Wide())
          .Height(listHeight)
          .Wide()
          .Name("TeamRecommend")
          .Bind(pnGuild);

  const Widget searchBar =
      Row(Field({.hint = Term("Team_Search_Hint"), .characterLimit = kNameLimit})
              .Name("TeamSearchInput")
              .Wide()
              .Bind(inputField_SearchGuildName),
          IconButton(
              Tone::Go, "ui/icon_search",
              +[] {
                if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickSearchGuild();
              })
              .Name("TeamSearchGo"),
          IconButton(Tone::Quiet, "ui/icon_cross", &UIManagerLobby::OnClickRemoveSearchGuild).Name("TeamSearchClear"))
          .Gap(Space::kTight)
          .Wide();
  // Two button heights come off the list, for the search bar above and the button below, and 40
  // more as margin: 720 - 168 - 40 = 512. It is the visible one of the pair in pnSearch.
  const Widget results =
      Stack(TeamList<GuildSearchDynamicContentPanel, GuildTeamViewSlot>("TeamSearchResults", "GuildTeamViewSlot")
                .Bind(dynamicSearchContentPanel)
                .Size(kListWidth, listHeight - 2 * kButtonRoom - 40))
          .Wide()
          .Name("TeamSearchFound")
          .Bind(pnSearch);
  // Takes off 80 instead of 40, because the title above this list needs room too: 720 - 168 - 80 =
  // 472. Change both sums together, or the button below shifts when the lists are switched.
  const Widget pending =
      Column(Note(Term("Team_Pending_Title")).Name("TeamPendingTitle").Bind(pendingTitle),
             TeamList<GuildPendingDynamicContentPanel, GuildTeamPendingSlot>("TeamPendingList", "GuildTeamPendingSlot")
                 .Bind(dynamicPendingContentPanel)
                 .Size(kListWidth, listHeight - 2 * kButtonRoom - 80))
          .Gap(Space::kTight)
          .Wide()
          .Name("TeamSearchPending")
          .Hidden()
          .Bind(pnSearch);
  // Under both panels: the way back to the full list, after a clear as well as over an empty result. The lists above
  // leave room for it and for the search bar, so the column stays under the tabs.
  const Widget viewList = TextButton(Tone::Calm, Term("Team_Button_ViewList"), &UIManagerLobby::OnClickGuildList)
                              .Name("TeamViewList")
                              .Bind(btnViewList);
  // Gathered at the top: the field stays under the tabs whether the button under the lists shows or not.
  const Widget search = Column(searchBar, Well(Stack(results, pending).Wide()).Wide(), viewList)
                            .Gap(Space::kTight)
                            .Gather(Anchor::kTop)
                            .Height(listHeight)
                            .Wide()
                            .Name("TeamSearch")
                            .Bind(pnGuild);

  // The value widget already carries the plain name, so the buttons add a suffix: "TeamCreateType"
  // gives "TeamCreateTypeDown" and "TeamCreateTypeUp". Callers pass 0 with the left button and 1
  // with the right one.
  const auto picker = [](Widget value, Handler<> down, Handler<> up, const char* name, const char* left,
                         const char* right) {
    return Row(IconButton(Tone::Calm, left, std::move(down)).Name((std::string(name) + "Down").c_str()),
               std::move(value), IconButton(Tone::Calm, right, std::move(up)).Name((std::string(name) + "Up").c_str()))
        .Gap(Space::kTight);
  };
  // The whole crest takes the tap; the pencil in the corner is a picture without a handler of its
  // own.
  const Widget crest = Tappable(Stack(Icon("guild/logo_none", kCrestSize).Name("TeamCreateLogo").Bind(sprLogo),
                                      Icon("ui/icon_pencil", 40).At(Anchor::kBottomRight)),
                                &UIManagerLobby::OnClickLogo)
                           .Name("TeamCreateCrest");
  const Widget createForm =
      Column(Row(crest, Column(Note(Term("Team_Create_Name")),
                               Field({.hint = Term("Team_Create_Name_Hint"), .characterLimit = kNameLimit})
                                   .Name("TeamCreateName")
                                   .Wide()
                                   .Bind(inputField_GuildName))
                            .Gap(Space::kTight)
                            .Gather(Anchor::kLeft)
                            .Wide())
                 .Gap(Space::kNormal)
                 .Wide(),
             Field({.hint = Term("Team_Create_Desc_Hint"), .characterLimit = kDescLimit, .lines = 3})
                 .Name("TeamCreateDesc")
                 .Wide()
                 .Bind(inputField_GuildDesc),
             Row(Note(Term("Team_Info_Type")).Wide().AlignLeft(),
                 picker(Line(Bind(txtGuildType)).Name("TeamCreateType").Size(200, 60),
                        {&UIManagerLobby::ChnageGuildType, 0}, {&UIManagerLobby::ChnageGuildType, 1}, "TeamCreateType",
                        "ui/icon_left", "ui/icon_right"))
                 .Wide(),
             Row(Note(Term("Team_Info_MinLevel")).Wide().AlignLeft(),
                 picker(Number(Bind(txtMimumLevel)).Type(TypeSize::Heading).Name("TeamCreateLevel").Size(200, 60),
                        {&UIManagerLobby::OnClickLevel, 0}, {&UIManagerLobby::OnClickLevel, 1}, "TeamCreateLevel",
                        "ui/icon_minus", "ui/icon_plus"))
                 .Wide(),
             Spacer(),
             FaceButton(Tone::Go,
                        Row(Number(Term("Team_Button_Create")), Icon("ui/coin", 44),
                            Number(Bind(txtCreateCoin)).Name("TeamCreatePrice"))
                            .Gap(Space::kTight),
                        &UIManagerLobby::OnClickCreateGuild)
                 .Name("TeamCreateGo"))
          .Gap(Space::kNormal)
          .Wide();
  // Given the same height as the two list panels, so changing tabs does not alter the page's size.
  const Widget create =
      Column(Card(createForm).Wide().Tall()).Height(listHeight).Wide().Name("TeamCreate").Bind(pnGuild);

  const Widget none =
      Column(findTabs, Stack(recommend, search, create).Wide()).Gap(Space::kTight).Width(kPageWidth).Name("TeamNone");
  const Widget panels = Stack(own.Bind(pnInitGuild), none.Bind(pnInitGuild)).Name("TeamPanels");
  const Widget open = Column(titles, panels).Gap(Space::kNormal).At(Anchor::kTop, {0, -110}).Name("TeamOpen");
  const Widget page = Overlay(open).Name("TeamPage").Bind(pnStartGuild);

  // A bare spinner that leaves the page behind it in view. The reconnect layer below adds
  // BlockingDim over the whole area and has its own field, so the two can be switched separately.
  const Widget listLoading = Stack(Spinner()).Name("TeamLoading").At(Anchor::kCenter).Hidden().Bind(goLoading);
  const Widget chatLoading =
      Overlay(BlockingDim(), Spinner().At(Anchor::kCenter)).Name("TeamReconnect").Hidden().Bind(goLoading_notBack);

  // The backdrop lies outside SafeArea so that it can reach the screen's edges, while the contents
  // keep within it. Later entries lie on top, which is why the loading layers come last. Offline
  // notice, cover and page all start hidden: until one is shown, the backdrop stands alone.
  return Overlay(Backdrop().Name("Backdrop"),
                 SafeArea(Stack(offline.Hidden(), cover.Hidden(), page.Hidden(), listLoading, chatLoading)
                              .Stretch({0, 0, 0, kTabBarRoom})))
      .Name("TeamRoot");
}
