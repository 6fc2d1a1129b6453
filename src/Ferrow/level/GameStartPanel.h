#pragma once

#include <string>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Pebblegrid_InGame/specials/PreBoosterData.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Canvas;
class Label;
class LocalizedLabel;
class TweenAnimation;
}  // namespace Platform
class ContinuousGiftUI;
class ItemToggle;
class MissionClearPanel;
class MissionPanel;

/// The body of the level start popup: the level's goals (or, on a retry, the goals of the try that failed), the
/// win-streak flame, the three pre-booster switches and the start buttons. Starting spends the pre-boosters that are
/// switched on, hands the level to the Game scene and switches to it; from the Game scene that is the retry.
///
/// It also runs the small tutorials of the popup: the first level's pointer at the start button, and the
/// pre-boosters' on the level that unlocks the first of them.
class GameStartPanel : public Component {
public:
  Kit::Widget Compose();

  /// Fills the panel for level `gid` (the league round's number in a league).
  void InitGameStartData(int gid);
  /// The start button.
  void OnClickGameStart();
  /// True when a life is there to play with; otherwise opens the lives popup.
  bool CheckToStartGame();
  /// The retry's start after a rewarded ad, which adds one pre-booster of chance.
  void OnClickGameStartWithAd();
  /// Spends the pre-boosters and switches to the Game scene with the level. Ignored while a scene switch runs, so
  /// that a second press spends nothing.
  void StartGame(std::vector<Pebblegrid::PreBoosterData> presetBoosters);
  /// Spends one of each pre-booster that is switched on and hands them, after `presetBoosters`, to the level.
  void InitPreboosters(std::vector<Pebblegrid::PreBoosterData> presetBoosters);
  /// The streak gift's info.
  void OnPumbleInfoOpen();

  /// The block id of the special piece that a pre-booster places; throws for any other item.
  static std::string GetPreBoosterBlockID(ItemType itemType);
  /// A new special piece of that pre-booster, for one placement at the start.
  static Pebblegrid::PreBoosterData MakePreBooster(ItemType itemType);
  /// The sorting order of the top popup, on which the tutorials stack their layers.
  static int GetPopupSortingOrder();

  bool isLevelTutorial() const;
  void SetLevelTutorial();
  void LeveclEndTutorial();
  void SetLevelTutorialBox(bool isOn, const std::string& text);
  bool isPumbleTutorial() const;
  /// Points at the gift gauge's info button, the gauge lifted over the dimmer.
  void SetPumbleTutorial();
  void EndTutorial();
  bool isPreBoosetTutorial() const;
  void SetPreBoosterTutorial();
  Routine EndPreBoosetTutotialCorutine();
  void EndPreBooseterTutotial();
  void EndClickPreBoosterTutorial();

  void SetWinning();
  void SetBtnEventUI(int streak);
  /// The balloon event's indicator: one balloon pops for each failed try of the level, up to three.
  void SetBalloonCollect();
  /// Whether the balloon event runs for the player with steps still to reach.
  static bool IsBalloonCollectShown();

  int gid = 0;
  Ref<MissionPanel> missionPanel;
  Ref<MissionClearPanel> missionFailPanel;
  /// The goals' heading, which goes with them when the gift's gauge stands in their place.
  Ref<Node> objGoalsTitle;
  /// Rocket, bomb and disco ball, in that order.
  std::vector<Ref<ItemToggle>> preboosterToggles;
  /// The streak gift's gauge; while it shows it takes the goals' place.
  Ref<ContinuousGiftUI> pumbleGiftUI;
  Ref<Button> startBtn;
  Ref<Button> btnStartWithAd;

  /// Dims the popup while a tutorial points at one part of it.
  Ref<Node> pnTutorial;
  Ref<Node> tutorialArrow;
  Ref<Node> pnLevelTutorialBox;
  Ref<LocalizedLabel> txtTutorialBox;
  /// The pre-booster row, lifted over the dimmer during its tutorial.
  Ref<Node> imgPnPreBooset;
  Ref<Node> pnPreBoosetText;
  /// Armed a moment after the pre-booster tutorial shows, so that the tap that opened the popup does not end it.
  bool isPreBoosterTutorial = false;

  Ref<Node> objWinning;
  Ref<Label> txtWinning;
  /// The flame of a streak of n, for n up to 2.
  std::vector<Ref<Node>> objWinAnim;

  /// The balloons' pop as a try more has failed.
  Ref<TweenAnimation> aniBalloonCollect;
  std::vector<Ref<Node>> objBalloons;

  /// Puts `part` on a canvas of its own above the dimmer, or takes it off again; the season pass's tutorial lifts
  /// its parts the same way.
  static void Lift(const Ref<Node>& part, bool isLifted, int sortingOrder);

private:
  void Update() override;
  /// Hides every tutorial part and puts back what was lifted.
  void ResetTutorials();

  /// The gift gauge's info button, and the arrow of its tutorial while it points there.
  Ref<Node> btnPumbleInfo;
  Ref<Node> pumbleArrow;
};
