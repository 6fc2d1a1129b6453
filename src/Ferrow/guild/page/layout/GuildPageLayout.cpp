#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/animation/Animator.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

constexpr float kPageWidth = 660;
constexpr float kTabHeight = 64;
constexpr float kChatHeight = 640;
constexpr float kListHeight = 720;
constexpr float kLogoSize = 112;
/// The page stops above the pager's tab bar.
constexpr float kTabBarRoom = 130;

/// A tab's face in a tone of the theme.
WidgetOf<Image> Toned(Tone tone) {
  return Picture("ui/button_small").Stretch().Tune<Image>([tone](Image& face) {
    face.SetSprite(Theme::Toned("button_small", tone));
  });
}

Widget Arrow() { return Icon("ui/icon_up", 90).Name("GuildArrow"); }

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
  chatSlot = TemplateOf<GuildChatSlot>("GuildChatSlot");
  arrow = TemplateOf("GuildArrow", &Arrow);

  // A tab: its idle face, its lit face (the selection mark) and its label, coloured as the tab is chosen.
  const auto tab = [](const char* term, const char* name, std::vector<Ref<Node>>& marks,
                      std::vector<Ref<Label>>& labels, Handler<> onClick) {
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

  // The cover below the team level, with the tutorial's two steps on it.
  const Widget notDue = Column(Paragraph(Term("Team_Locked_Desc")).Width(460)).Name("TeamNotDue").Bind(pnGuildTutorial);
  const Widget firstStep =
      Column(Paragraph(Term("Team_Tutorial_Desc")).Width(460)).Name("TeamTutorial").Bind(pnGuildTutorial);
  const Widget locked =
      Panel(Tone::Calm,
            Column(Icon("ui/lock", 132), Heading(Term("Lobby_Tab_Team")), Stack(notDue, firstStep)).Gap(Space::kNormal))
          .Name("TeamLocked")
          .At(Anchor::kCenter);
  const Widget tutorialJoin =
      Overlay(Dim(), TextButton(Tone::Go, Term("Team_Tutorial_Join"), &UIManagerLobby::GuildTutorial_2)
                         .Name("TeamTutorialJoin")
                         .At(Anchor::kCenter, {0, -260})
                         .Bind(goGuildJoinBtn))
          .Name("TeamTutorialBlack")
          .Hidden()
          .Bind(pnGuildTutorialBlack);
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
                                     .Wide())
                                 .Gap(Space::kNormal)
                                 .Wide())
                            .Width(kPageWidth)
                            .Name("TeamHeader");
  const Widget findTitle = Ribbon(Tone::Pink, Term("Team_Title_Find")).Name("TeamFindTitle");
  const Widget titles = Stack(findTitle.Bind(pnTeamTitle), header.Bind(pnTeamTitle)).Name("TeamTitles");

  const Widget chatTabs =
      Column(Row(tab("Team_Tab_Chat", "TabTeamChat", btnChatCheckGuild, txtChatLabel,
                     {&UIManagerLobby::OnCilckChatBtnGuild, 0}),
                 // PENDING(guild): the members tab (myGuildInit, the member list) shows once its list exists.
                 tab("Team_Tab_Members", "TabTeamMembers", btnChatCheckGuild, txtChatLabel,
                     {&UIManagerLobby::OnCilckChatBtnGuild, 1})
                     .Hidden())
                 .Gap(Space::kTight)
                 .Wide(),
             Spacer().Height(2))
          .Wide();

  const Widget coinCounter = Stack(Counter("ui/coin", Verbatim("")).Name("TeamChatCoins").Bind(txtCoinChat),
                                   Spacer().Size(8).At(Anchor::kLeft, {40, 0}).Bind(trCoinPos))
                                 .With<CanvasGroup>()
                                 .Tune<CanvasGroup>([](CanvasGroup& group) { group.alpha = 0; })
                                 .Bind(cvsCoinGroup)
                                 .At(Anchor::kTopRight, {-10, -10});
  const Widget askButton =
      FaceButton(
          Tone::Danger, Row(Icon("ui/heart", 44), Number(Term("Team_Ask_Lives")).Type(TypeSize::Small)),
          +[] {
            if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickHeart();
          },
          ButtonSize::Small)
          .Name("TeamAskLives")
          .Bind(goHeartBtn);
  const Widget coolButton =
      FaceButton(Tone::Locked, Row(Icon("ui/clock", 40), Number(Bind(txtHeartTimer)).Type(TypeSize::Small)),
                 &UIManagerLobby::OnClickDisableHeart, ButtonSize::Small)
          .Name("TeamAskCooldown")
          .Hidden()
          .Bind(goHeartBtn);
  const Widget input =
      Row(Field({.hint = Term("Team_Chat_Hint")}).Wide().Name("TeamChatInput").Bind(inputFieldChat),
          IconButton(Tone::Calm, "ui/icon_chat").Name("TeamChatSend").Bind(btnMessage), Stack(askButton, coolButton))
          .Gap(Space::kTight)
          .Wide();
  const auto chatList = ScrollList(Column().Gap(Space::kTight).Name("TeamChatRows").Bind(trChatParent))
                            .Height(kChatHeight)
                            .Wide()
                            .Name("TeamChatList")
                            .Bind(chatScroll);
  const Widget chat =
      Stack(Column(chatList, input).Gap(Space::kTight).Wide(), coinCounter).Wide().Name("TeamChat").Bind(goChatBtn);
  // The member list (the members tab) is laid in here by the team's member screens.
  const Widget members = Column().Height(kChatHeight).Wide().Name("TeamMembers").Hidden().Bind(goChatBtn);
  const Widget own = Column(chatTabs, Stack(chat, members).Wide()).Gap(Space::kTight).Width(kPageWidth).Name("TeamOwn");

  // No team yet: recommended, search and create; each tab is filled by the screens that find and make teams.
  const Widget findTabs =
      Row(tab("Team_Tab_Recommend", "TabTeamRecommend", btnCheckGuild, txtLabel, {&UIManagerLobby::OnCilckBtnGuild, 0}),
          tab("Team_Tab_Search", "TabTeamSearch", btnCheckGuild, txtLabel, {&UIManagerLobby::OnCilckBtnGuild, 1}),
          tab("Team_Tab_Create", "TabTeamCreate", btnCheckGuild, txtLabel, {&UIManagerLobby::OnCilckBtnGuild, 2}))
          .Gap(Space::kTight)
          .Wide();
  const auto findPanel = [this](const char* name) {
    return Column().Height(kListHeight).Wide().Name(name).Bind(pnGuild);
  };
  const Widget none =
      Column(findTabs, Stack(findPanel("TeamRecommend"), findPanel("TeamSearch"), findPanel("TeamCreate")).Wide())
          .Gap(Space::kTight)
          .Width(kPageWidth)
          .Name("TeamNone");
  const Widget panels = Stack(own.Bind(pnInitGuild), none.Bind(pnInitGuild)).Name("TeamPanels");
  const Widget open = Column(titles, panels).Gap(Space::kNormal).At(Anchor::kTop, {0, -110}).Name("TeamOpen");
  const Widget page = Overlay(open).Name("TeamPage").Bind(pnStartGuild);

  const Widget listLoading = Stack(Spinner()).Name("TeamLoading").At(Anchor::kCenter).Hidden().Bind(goLoading);
  const Widget chatLoading =
      Overlay(BlockingDim(), Spinner().At(Anchor::kCenter)).Name("TeamReconnect").Hidden().Bind(goLoading_notBack);

  return Overlay(Backdrop().Name("Backdrop"),
                 SafeArea(Stack(offline.Hidden(), cover.Hidden(), page.Hidden(), listLoading, chatLoading)
                              .Stretch({0, 0, 0, kTabBarRoom})))
      .Name("TeamRoot");
}
