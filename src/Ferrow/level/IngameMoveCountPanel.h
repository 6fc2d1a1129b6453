#pragma once

#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Platform/scene/Node.h"

namespace Platform {
class Animator;
}

class IngameCoinInfo;

/// The moves left of a move-limited level. From the last five moves a copy of the number pulses as a warning; after a
/// clear, while the end-of-level bonus spends the moves, the goals make way for the coins that the bonus earns.
class IngameMoveCountPanel : public Pebblegrid::IngameModePanel {
public:
  /// From this many moves left the warning runs.
  static constexpr int kWarningMoves = 5;

  /// `param` is the moves left.
  void UpdateState(int param) override;
  /// Where the number is on the board, for effects that fly from it.
  Vec3 GetUIPosition() override;

  /// Ignores a text that is no colour.
  void ChangeColor(std::string_view html);
  void ShowCoinUI();
  /// Starts the coin counter from 0.
  void Initialize();

  /// The number; the same label as the base's `text`.
  Ref<Label> tmpText;
  /// A copy of the number that the warning animates.
  Ref<Label> tmpTextFx;
  /// Has the states "Idle" and "Run".
  Ref<Animator> animFive;
  Color color;
  Ref<Node> missionUI;
  Ref<IngameCoinInfo> coinUI;

  DESCRIBE_DERIVED(IngameMoveCountPanel, Pebblegrid::IngameModePanel, tmpText, tmpTextFx, animFive, color, missionUI,
                   coinUI)
};
