#pragma once

#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Label;
class Slider;
}  // namespace Platform

/// The season pass's button on the lobby's home page: a key in a gauge that fills toward the next step of the track,
/// the time left in the season, and a badge with the rewards that wait to be claimed. A won level's keys fly into
/// it; when they complete a step, the gauge fills and the pass popup shows the step, or the lobby's chain goes on.
///
/// The lobby shows it from the season's start level on and hides it at the month's turn.
class SeasonButton : public Component {
public:
  Kit::Widget Compose();

  /// The gauge of `remain` keys against the next step's goal, title 0 and the badge.
  void InitData(int remain);
  void Noti();
  void SetTitle(int idx);
  /// The gauge after a grant of keys that reached `steps` new steps, over `duration` seconds; then the chain goes on
  /// (to the pass popup when a step that shows itself was reached).
  void SetSld(int remain, int steps, float duration, int preKey);
  void OnClick();
  /// Input back on, and the lobby's chain goes on to the talent show's start.
  void OpenTalentShowPopup();
  void ResetSldData();
  void AddTutorial() { isTutorial = true; }
  void SetKeyImg();

  /// The goal that the gauge measures against: the next step's, or the bank's ten keys past the last step.
  float currentMaxKey = 10;
  bool isCompelete = false;
  int remainKey = 0;
  bool isTutorial = false;
  /// The lobby tutorial's arrow, from the pool, while it points here.
  Ref<Node> tutorialBtn;

  Ref<Slider> imgFill;
  Ref<Label> txtTimer;
  Ref<Node> noti;
  Ref<Label> txtNotiCnt;
  /// 0 the pass's name, 1 "step reached".
  std::vector<Ref<Node>> titleBg;
  /// 0 the key, 1 the spring key.
  std::vector<Ref<Node>> objKey;

protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

private:
  /// The gauge's goal for the step the player stands on.
  static float GoalAfter(int step);
  /// Opens the pass popup in step mode after a moment, then the gauge shows what is left.
  Routine OpenPopup(int preKey);
  void OpenListAfterPurchase();
};
