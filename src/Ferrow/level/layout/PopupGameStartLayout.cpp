#include "Ferrow/events/WinStreakStartPopupBottom.h"
#include "Ferrow/level/ContinuousGiftUI.h"
#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/lobby/toggle/ItemToggle.h"
#include "Ferrow/lobby/widgets/LevelTextLocalizer.h"
#include "Ferrow/lobby/widgets/MissionClearPanel.h"
#include "Ferrow/lobby/widgets/MissionPanel.h"
#include "Ferrow/shop/BottomPack.h"
#include "Platform/animation/TweenAnimation.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"
#include "Platform/ui/kit/Theme.h"

using namespace Kit;

namespace {

constexpr float kPopupWidth = 640;
/// Wide and tall enough to dim the whole screen from inside the panel, at any aspect.
constexpr Vec2 kTutorialDimSize{2400, 4000};
/// How far the win streak's mark stands below the top of the goals.
constexpr float kStreakMarkDrop = 64;

struct PreBoosterSlot {
  const char* name;
  ItemType type;
  ShopCoin shop;
};
constexpr PreBoosterSlot kPreBoosters[] = {
    {"Rocket", ItemType::PreBoosterHBomb, ShopCoin::PreBooster_Rocket_3},
    {"Bomb", ItemType::PreBoosterSimpleBomb, ShopCoin::PreBooster_Bomb_3},
    {"DiscoBall", ItemType::PreBoosterRainbow, ShopCoin::PreBooster_DiscoBall_3},
};

}  // namespace

Widget GameStartPanel::Compose() {
  const auto toggle = [this](const PreBoosterSlot& slot) {
    return Embed<ItemToggle>(slot.name)
        .Tune<ItemToggle>([&slot](ItemToggle& item) {
          item.itemType = slot.type;
          item.shopCoin = slot.shop;
        })
        .Bind(preboosterToggles);
  };
  // The mark grows with the streak: a spark, a flame, a crown. It stands in the goals' right margin, under the
  // corner where the gift gauge's card has its info button.
  const Widget streak = Stack(Icon("ui/icon_sparkle", 72).Name("Streak0").Bind(objWinAnim),
                              Icon("ui/icon_hard", 72).Name("Streak1").Bind(objWinAnim).Hidden(),
                              Icon("ui/icon_crown", 72).Name("Streak2").Bind(objWinAnim).Hidden(),
                              Badge(Bind(txtWinning), Tone::Warm).Name("StreakCount").At(Anchor::kBottomRight))
                            .Name("WinStreak")
                            .At(Anchor::kTopRight, {-8, -kStreakMarkDrop})
                            .Hidden()
                            .Bind(objWinning);
  // The balloon event's three balloons, one lost for each failed try. They stand one above the other in the goals'
  // margin, where the gift gauge's card, narrower than the goals, leaves them room.
  const auto balloons = Column(Icon("ui/icon_balloon", 52).Name("Balloon0").Bind(objBalloons),
                               Icon("ui/icon_balloon", 52).Name("Balloon1").Bind(objBalloons),
                               Icon("ui/icon_balloon", 52).Name("Balloon2").Bind(objBalloons))
                            .Gap(0)
                            .Name("Balloons")
                            .At(Anchor::kTopLeft, {8, -8})
                            .Hidden();
  TweenAnimation& pop = balloons.GetNode().Add<TweenAnimation>();
  pop.kind = TweenAnimation::Kind::PunchScale;
  pop.value = Vec3(0.3f, 0.3f, 0);
  pop.seconds = 0.6f;
  pop.playsOnEnable = false;
  aniBalloonCollect = pop;
  // From the gift's start level its gauge takes the goals' place.
  const Widget goals = Well(Stack(Embed<MissionPanel>("Goals").Bind(missionPanel),
                                  Embed<MissionClearPanel>("FailedGoals").Hidden().Bind(missionFailPanel),
                                  Embed<ContinuousGiftUI>("GiftGauge").Hidden().Bind(pumbleGiftUI)))
                           .Name("GoalsWell");
  const Widget preBoosterTip = Bubble(Paragraph(Term("Tutorial_PreBooster")))
                                   .Name("PreBoosterTip")
                                   .Width(560)
                                   .At(Anchor::kBottom, {0, 250})
                                   .Hidden()
                                   .Bind(pnPreBoosetText);
  const Widget preBoosters = Column(Note(Term("Popup_GameStart_PreBoosters")),
                                    Row(toggle(kPreBoosters[0]), toggle(kPreBoosters[1]), toggle(kPreBoosters[2])))
                                 .Name("PreBoosters")
                                 .Bind(imgPnPreBooset);
  const Widget start = TextButton(Tone::Go, Term("Popup_GameStart_Play"), &GameStartPanel::OnClickGameStart)
                           .Name("Start")
                           .Width(400)
                           .Bind(startBtn);
  const Widget startWithAd =
      FaceButton(Tone::Reward, Row(Icon("ui/icon_ad", 56), Line(Term("Popup_GameStart_PlayWithAd"))).Gap(Space::kTight),
                 &GameStartPanel::OnClickGameStartWithAd)
          .Name("StartWithAd")
          .Width(400)
          .Hidden()
          .Bind(btnStartWithAd);
  const Widget dimmer = Dim()
                            .Name("TutorialDim")
                            .Size(kTutorialDimSize.x, kTutorialDimSize.y)
                            .At(Anchor::kCenter)
                            .Hidden()
                            .Bind(pnTutorial);
  // Under the start button, turned to point up at it, with the tip below it.
  const Widget arrow = Icon("ui/icon_down", 72)
                           .Name("TutorialArrow")
                           .At(Anchor::kBottom, {0, -75})
                           .Tilt(180)
                           .Hidden()
                           .Bind(tutorialArrow);
  const Widget levelTip = Bubble(Paragraph(Term("Tutorial_Lobby_Main_2").Bind(txtTutorialBox)))
                              .Name("LevelTip")
                              .Width(520)
                              .At(Anchor::kBottom, {0, -250})
                              .Hidden()
                              .Bind(pnLevelTutorialBox);
  // The gauge's info button: what the gift streak is.
  if (pumbleGiftUI)
    Adopt(pumbleGiftUI->GetNode(), {IconButton(Tone::Calm, "ui/icon_info", &GameStartPanel::OnPumbleInfoOpen)
                                        .Name("GiftInfo")
                                        .Size(56)
                                        .Over(Anchor::kTopRight, {-10, -10})
                                        .Bind(btnPumbleInfo)});
  return Stack(Column(Heading(Term("InGame_Goals")).Bind(objGoalsTitle), goals, preBoosters, start, startWithAd)
                   .Gap(Space::kNormal),
               streak, balloons, dimmer, preBoosterTip, arrow, levelTip)
      .Name("GameStartPanel");
}

Widget PopupGameStart::Compose() {
  Ref<LocalizedLabel> title;
  const Widget bubble = Bubble(Paragraph(Bind(txtBubble)))
                            .Name("InfoBubble")
                            .Width(320)
                            .At(Anchor::kBottom, {0, 250})
                            .Hidden()
                            .Bind(objBubble);
  // A hard level says so with a flame, a super-hard one with a skull.
  const auto mark = [](const char* name, Tone tone, const char* icon, const char* term) {
    return Slab(tone, Row(Icon(icon, 48), Number(Term(term))).Gap(Space::kTight)).Name(name).Hidden();
  };
  const Widget hard = mark("HardMark", Tone::Warm, "ui/icon_hard", "Popup_GameStart_Hard");
  const Widget superHard = mark("SuperHardMark", Tone::Danger, "ui/icon_superhard", "Popup_GameStart_SuperHard");
  gameObjectByDifficulty[ImageByDifficulty::Difficulty::Hard].ObjectList.push_back(&hard.GetNode());
  gameObjectByDifficulty[ImageByDifficulty::Difficulty::SuperHard].ObjectList.push_back(&superHard.GetNode());
  const Widget dialog = Dialog(
      {.title = Term("Lobby_Button_Play_Level").Bind(title),
       .onClose = &PopupGameStart::OnPopupClose,
       .width = kPopupWidth},
      Stack(Column(hard, superHard, Embed<GameStartPanel>("Panel").Bind(commonPanel)), bubble),
      Stack(Embed<BottomPackContainer>("OfferStrip").Bind(bottomPackContainer)).Name("OfferSlot").Bind(objOfferSlot),
      Embed<WinStreakStartPopupBottom>("RankStrip").Bind(winStreakBottom).Hidden());
  if (title) title->GetNode().Add<LevelTextLocalizer>();
  // The frame takes the colour of the level: warm for a hard one, red for a super-hard one, purple for a league round.
  if (Node* frame = dialog.GetNode().Find("Panel")) {
    auto& look = frame->Add<ImageByDifficulty>();
    using Difficulty = ImageByDifficulty::Difficulty;
    look.sprites = {{Difficulty::Normal, Theme::Toned("panel", Tone::Calm)},
                    {Difficulty::Hard, Theme::Toned("panel", Tone::Warm)},
                    {Difficulty::SuperHard, Theme::Toned("panel", Tone::Danger)},
                    {Difficulty::League, Theme::Toned("panel", Tone::Special)}};
  }
  return dialog;
}
