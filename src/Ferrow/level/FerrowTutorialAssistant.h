#pragma once

#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

class IngameBoosterButton;
namespace Platform {
class GraphicRaycaster;
class LocalizedLabel;
class RectTransform;
}  // namespace Platform

/// The level tutorial as the player sees it. Over the board's own lifted cells and hand it puts a hint with the
/// character beside it, and for a booster step a tappable copy of that booster's button with an arrow pointing at it;
/// for a goal step it lifts the goal panel and points there. The first step waits a moment, so that the board has
/// opened before the hint appears.
///
/// A step's text names its hint, "Tutorial_" followed by it, and five texts also pick the step's kind: "Hammer",
/// "Dart", "PaintRoller" and "Shuffle" present that booster, "Goal" the goals.
class FerrowTutorialAssistant : public Pebblegrid::TutorialAssistant {
public:
  /// Seconds before the first step of a level.
  static constexpr float kFirstStepSeconds = 1.5f;

  /// The tutorial canvas, over the board, the HUD and the booster bar.
  Kit::Widget Compose();
  /// The character's stand on the tutorial layer, among the HUD's skeletons.
  Kit::Widget ComposeCharacterStand();

  void Initialize(const std::vector<Pebblegrid::TutorialInfo>& steps) override;
  void Show() override;
  void Hide() override;
  /// Takes the step's overlay away but keeps the step, which ends when its booster has been used.
  void HideTemporary();
  /// A booster has been applied: that ends a booster step.
  void OnSwap(const Pebblegrid::EventInfo& info);

  /// Whether a step's text points the arrow at something: a booster or the goals.
  static bool IsShowArrowType(std::string_view text);
  /// The booster button that a step's text presents: 0 to 3, or none for any other text.
  static std::optional<int> BoosterIndexOf(std::string_view text);

  void ShowBoosterButton(IngameBoosterButton& button);
  void HideBoosterButton();
  void ShowGoalPanel();
  void HideGoalPanel();
  void ShowCharacter();
  void HideCharacter();
  void ShowTextPanel(float anchor);
  void HideTextPanel();
  void ShowArrow(Node& target, bool isAbove);
  void HideArrow();

  Ref<RectTransform> canvasTF;
  Ref<Node> panel;
  Ref<LocalizedLabel> panelText;
  Ref<Node> goalObj;
  Ref<Node> originGoalTF;
  /// Hammer, Dart, PaintRoller, Shuffle.
  std::vector<Ref<IngameBoosterButton>> boosterObj;
  Ref<Node> characterObj;
  Ref<Node> originCharacterTF;
  Ref<Node> moveCharacterTF;
  Ref<Node> arrow;
  int uiLayer = 0;
  /// Those of the HUD and of the booster bar.
  std::vector<Ref<GraphicRaycaster>> uiRayCaster;
  /// The dimmed booster bar, under a plain step and under a booster step.
  Ref<Node> backgroundNormal;
  Ref<Node> backgroundBooster;
  float firstTime = kFirstStepSeconds;
  Ref<Node> boosterBtn;

private:
  /// Where a node moved onto the tutorial canvas came from, to put it back exactly.
  struct Origin {
    Ref<Node> node;
    Ref<Node> parent;
    /// Holds the lifted node's room in its parent's layout, so that its neighbours stay where they are.
    Ref<Node> place;
    int siblingIndex = 0;
    Vec2 anchorMin{0}, anchorMax{0}, pivot{0}, anchoredPosition{0}, sizeDelta{0};
  };

  Routine ShowAfterWait(float seconds);
  Routine FollowOriginal(Ref<Node> copy, Ref<Node> original);
  void SetUiInput(bool isOn);
  /// Chooses the dim of the booster bar: the booster step's, or the plain one.
  void SelectBackground(bool isBooster);
  /// Lays the chosen dim over the booster bar while a step shows.
  void ShowBackground(bool isShown);
  /// Moves a node under another canvas, where it keeps its place on screen.
  Origin Lift(Node& node, Node& newParent, int layer);
  void PutBack(Origin& origin, int layer);
  void ReleaseStepViews();

  bool isBoosterBackground = false;
  RoutineHandle showWait;
  RoutineHandle following;
  Origin goalOrigin;
  Origin characterOrigin;
};
