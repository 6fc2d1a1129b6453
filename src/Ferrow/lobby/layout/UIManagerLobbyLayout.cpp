#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/HeartPanel.h"
#include "Ferrow/common/hud/StarPanel.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/UIIconSelectMenu.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Ferrow/events/ButtonLeague.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/CollectingEventButtons.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/events/SeasonPassButton.h"
#include "Ferrow/events/TalentShowButton.h"
#include "Ferrow/events/WinningButton.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/rush/ButtonTimeLimit.h"
#include "Ferrow/shop/BundleBanner.h"
#include "Ferrow/shop/PopupShop.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

/// Where on a counter its rewards land: over its icon, at the pill's left end.
constexpr Vec2 kLandingOffset{40, 0};
constexpr float kLandingSize = 8;
/// The play button's place, just above the pager's tab bar: the lower the controls, the more room the room has.
constexpr Vec2 kPlaySize{420, 150};
constexpr Vec2 kPlayOffset{0, 150};
/// The stopwatch of the levels against the clock: at the left edge, above the play button.
constexpr Vec2 kTimeLimitOffset{28, 330};
/// The offer banners on the right edge, under the gear; the left edge holds the season pass.
constexpr Vec2 kBannerOffset{-16, -200};
/// The gear button on the right edge, just under the counter bar.
constexpr Vec2 kOptionOffset{-20, -110};
/// The season pass on the left edge, across from the gear.
constexpr Vec2 kSeasonOffset{20, -110};
/// The weekly contests' buttons on the left edge under the season pass; only one of the two shows at a time.
constexpr Vec2 kWeeklyOffset{20, -500};
/// The collect event's button, at the right edge level with the play button, across from the stopwatch: the side
/// columns above stand over the rooms' walls, which on a 9:16 screen have no height left for it, and no prop stands
/// this low.
constexpr Vec2 kCollectOffset{-10, 142};
/// The cookie and balloon buttons, down the right side under the offer banners, clear of the banner's label.
constexpr Vec2 kCookieOffset{-12, -400};
constexpr Vec2 kBalloonOffset{-12, -575};
/// The height of the pager's tab bar, which the team tutorial's cover leaves free.
constexpr float kTabBarRoom = 130;

/// The build controls, above the play button: the prop slider with its milestone box, the build button in its
/// states and the job button with its badge.
constexpr Vec2 kBuildOffset{0, 310};
constexpr Vec2 kProbMenuSize{640, 260};
/// Oskel, who steps in over the room after the story choice, while the HUD is out.
constexpr Vec2 kOskelSize{300, 360};
constexpr Vec2 kOskelOffset{150, 240};
constexpr float kOskelScale = 1.9f;

/// A counter with its landing point. A landing bumps the landing point's parent, the whole counter.
Widget Counter(Widget panel, Ref<RectTransform>& landing) {
  return Stack(panel, Spacer().Size(kLandingSize).At(Anchor::kLeft, kLandingOffset).Bind(landing));
}

}  // namespace

Widget UIManagerLobby::Compose() {
  const Widget counters = Row(Counter(Embed<HeartPanel>("Hearts").Bind(heartPanel), heartCurrency),
                              Counter(Embed<CoinPanel>("Coins").Bind(coinPanel), coinCurrency),
                              Counter(Embed<StarPanel>("Stars").Bind(starPanel), starCurrency))
                              .Gap(Space::kTight)
                              .Name("Counters")
                              .At(Anchor::kTop, {0, -12})
                              .Bind(trCurrencyParents);
  const Widget play = Stack(Embed<ButtonPlay>("ButtonPlay").Bind(buttonPlay))
                          .Size(kPlaySize.x, kPlaySize.y)
                          .Name("PlaySlot")
                          .At(Anchor::kBottom, kPlayOffset)
                          .Bind(btnStart);
  const Widget option = IconButton(Tone::Calm, "ui/icon_gear", &UIManagerLobby::OnClickOptionPopup)
                            .Name("BtnSetting")
                            .At(Anchor::kTopRight, kOptionOffset);
  const Widget points =
      Number(Bind(txtPoint)).Type(TypeSize::Title).Outline(Tone::Reward).Name("PointText").At(Anchor::kCenter).Hidden();
  // The offer banners, on the left under the counters.
  const Widget banners =
      Embed<BundleBannerContainer>("BundleBanners").Bind(bundleBannerContainer).At(Anchor::kTopRight, kBannerOffset);
  const Widget timeLimit = Embed<ButtonTimeLimit>("ButtonTimeLimit").At(Anchor::kBottomLeft, kTimeLimitOffset);
  const Widget season =
      Embed<SeasonButton>("SeasonPass").Bind(iconSeasonPass).At(Anchor::kTopLeft, kSeasonOffset).Hidden();
  const Widget weekly = Stack(Embed<TalentShowButton>("TalentShow").Bind(iconTalentShow).Hidden(),
                              Embed<WinningButton>("Winning").Bind(iconWinning).Hidden())
                            .Name("WeeklyContests")
                            .At(Anchor::kTopLeft, kWeeklyOffset);
  const Widget slider =
      Stack(ProgressBar(Tone::Go).Bind(sldProb).Size(300, 36), Number(Bind(txtProb)).Name("ProbText"),
            Icon("reward/box_closed", 64).At(Anchor::kRight, {30, 0}).Name("SliderBox").Bind(sldImage))
          .Name("ProbSlider");
  const Widget build =
      Stack(
          TextButton(Tone::Go, Term("Lobby_Build"), &UIManagerLobby::OnClickBuildUp).Name("BtnBuild").Bind(btnBuild[0]),
          TextButton(Tone::Reward, Term("Lobby_Episode_Complete"), &UIManagerLobby::OnClickNewEpisode)
              .Name("BtnEpisodeComplete")
              .Bind(btnBuild[1])
              .Hidden(),
          Spacer().Bind(btnBuild[2]).Hidden(),
          TextButton(Tone::Calm, Term("Lobby_All_Episodes_Done")).Name("BtnAllDone").Bind(btnBuild[3]).Hidden(),
          Embed<ButtonLeague>("ButtonLeague").Bind(btnLeague).Hidden(),
          Icon("ui/icon_sparkle", 60).At(Anchor::kTopRight).Name("FxClear").Bind(fxBtnEpisodeClear).Hidden())
          .Name("BuildSlot")
          .Bind(cvsBtn);
  const Widget jobButton =
      Stack(IconButton(Tone::Calm, "ui/star", &UIManagerLobby::OnClickBuildUp).Name("JobIdle").Bind(objProbBtn[0]),
            Stack(IconButton(Tone::Go, "ui/star", &UIManagerLobby::OnClickJobButton).Name("JobReady"),
                  Embed<ItemJob>("JobItem").Bind(itemJobButton).Hidden())
                .Bind(objProbBtn[1])
                .Hidden(),
            Stack(Badge(Bind(txtJobNoti)).Name("JobBadge")).At(Anchor::kTopRight).Hidden())
          .Name("JobButton");
  const Widget buildBar = Column(slider, Row(build, jobButton).Gap(Space::kWide))
                              .Gap(Space::kTight)
                              .Name("BuildBar")
                              .At(Anchor::kBottom, kBuildOffset);
  const Widget menuPanel = Embed<UIIconSelectMenu>("ProbMenu")
                               .Bind(probMenu)
                               .Size(kProbMenuSize.x, kProbMenuSize.y)
                               .At(Anchor::kBottom, {0, tweenUiProbMenuYPos[0]})
                               .Hidden();
  const Widget buildTutorial = Dim().Stretch().Name("BuildTutorialPanel").Bind(pnBuildTutorial).Hidden();
  const Widget tutorialBox = Bubble(Paragraph(Bind(txtTutorialBox)).Name("TutorialText"))
                                 .Width(560)
                                 .At(Anchor::kCenter, {0, 160})
                                 .Name("TutorialBox")
                                 .Bind(pnLevelTutorialBox)
                                 .Hidden();
  const Widget collect = Embed<MNCollectEvent>("CollectEvent").At(Anchor::kBottomRight, kCollectOffset);
  Ref<Node> oskelBody;
  const Widget oskel = Stack(Stack().Name("Body").Size(kOskelSize.x, kOskelSize.y).Bind(oskelBody))
                           .Size(kOskelSize.x, kOskelSize.y)
                           .Name("Oskel")
                           .At(Anchor::kBottom, kOskelOffset)
                           .Bind(objOskel)
                           .Hidden();
  const Widget cookie = Embed<PumblesCookieButton>("PumblesCookie")
                            .Bind(iconPumblesCookieButton)
                            .At(Anchor::kTopRight, kCookieOffset)
                            .Hidden();
  const Widget balloon = Embed<BalloonCollectButton>("BalloonCollect")
                             .Bind(iconBalloonCollectButton)
                             .At(Anchor::kTopRight, kBalloonOffset)
                             .Hidden();
  // The event buttons down either edge, which leave the room to a build or a dialogue with the counters.
  const Widget leftSide = Stack(timeLimit, season, weekly).Stretch().Name("LeftSide");
  const Widget rightSide = Stack(banners, cookie, balloon, collect).Stretch().Name("RightSide");
  const Widget pager = Embed<ScrollManager>("Pager").Stretch().Bind(mnScroll);
  // The home page is the pager's middle page, the room of the current episode behind its controls; the others are
  // their areas' own.
  const Widget room = Embed<EpisodeSpineManager>("EpisodeRoom").Stretch();
  Adopt(
      mnScroll->Page(ScrollManager::kHomeTab),
      {Backdrop("title/backdrop").Name("Backdrop"), room,
       SafeArea(counters, play, option, leftSide, buildBar, menuPanel, rightSide, oskel).Name("Home").Bind(pnHomeUi)});
  Adopt(mnScroll->Page(ScrollManager::kRankingTab), {Embed<MNRanking>("RankingPage").Stretch()});
  Adopt(mnScroll->Page(ScrollManager::kShopTab), {Embed<MNShop>("MNShop").Stretch().Bind(mnShop)});
  Adopt(mnScroll->Page(ScrollManager::kTeamTab), {ComposeGuildPage()});
  Adopt(mnScroll->Page(ScrollManager::kEpisodeTab), {Embed<MNEpisode>("EpisodePage").Stretch()});
  // The badges of the team: mates' open life requests on its tab, lives that mates sent on the hearts.
  if (mnScroll->btnRect.size() > ScrollManager::kTeamTab && mnScroll->btnRect[ScrollManager::kTeamTab]) {
    cvsBottomGuild = mnScroll->btnRect[ScrollManager::kTeamTab]->GetNode();
    Adopt(mnScroll->btnRect[ScrollManager::kTeamTab]->GetNode(),
          {Badge(Bind(txtReqHeart)).Name("TeamRequestBadge").Over(Anchor::kTopRight, {-20, -10}).Hidden()});
  }
  if (heartPanel)
    Adopt(heartPanel->GetNode(), {Badge(Bind(txtHeartNoti), Tone::Teal)
                                      .Name("TeamLivesBadge")
                                      .Over(Anchor::kTopRight)
                                      .Hidden()
                                      .Bind(lobbyHeartNoti)});
  // The team tutorial's first step: the dark cover and an arrow over the team tab, whose word is the lobby's tutorial
  // box; the tab bar is left uncovered to be tapped.
  const Widget tutorial = Dim().Stretch().Name("TeamTutorialLayer").Hidden().Bind(pnTutorial);
  // The bars that slide out for a build.
  tweenUITopArray[0] = trCurrencyParents;
  tweenUIArray[0] = btnStart;
  if (Node* bar = mnScroll->GetNode().FindDescendant("BuildBar")) tweenUIArray[1] = bar->Get<RectTransform>();
  if (Node* gear = mnScroll->GetNode().FindDescendant("BtnSetting")) tweenUITopArray[1] = gear->Get<RectTransform>();
  if (mnScroll->trTabBar)
    if (Node* tabs = mnScroll->trTabBar->FindDescendant("TabBar")) tweenUITabBar = tabs->Get<RectTransform>();
  if (Node* left = mnScroll->GetNode().FindDescendant("LeftSide")) tweenUISideArray[0] = left->Get<RectTransform>();
  if (Node* right = mnScroll->GetNode().FindDescendant("RightSide")) tweenUISideArray[1] = right->Get<RectTransform>();
  if (probMenu) trProbMenu = probMenu->GetNode().Get<RectTransform>();
  if (oskelBody) {
    oskelBody->SetLocalScale(kOskelScale);
    SkeletonGraphic& graphic = oskelBody->Add<SkeletonGraphic>();
    graphic.GetSkeleton().SetData(SkeletonData::Load("cast/oskel"));
    skeletonOskel = &graphic.GetSkeleton();
  }
  cvsLevelBtn = btnStart ? Ref<Node>(&btnStart->GetNode()) : Ref<Node>();
  // The build tutorial's dark panel covers the whole canvas, notch and all; its arrows stand in the canvas's units.
  return Overlay(pager, Stack(tutorial).Stretch({0, 0, 0, kTabBarRoom}), buildTutorial, SafeArea(tutorialBox), points)
      .Name("Lobby")
      .Bind(cvsLobby);
}
