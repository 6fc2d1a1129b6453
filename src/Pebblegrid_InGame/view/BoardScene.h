#pragma once

#include <functional>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

class DynamicBalanceAssistant;
class IngameMissionPanel;
class IngameModePanel;
class InGameManager;
class InputAssistant;
class TutorialAssistant;

/// Everything that a level is played in: cameras, backdrop, pool, managers, assistants and the goal and move panels.
///
///     InGameManager& game = BoardScene().Build(root);
///     game.InitializeGame(record.ConvertToData(), seed);
///
/// To use a subclass of one of the parts, set its maker first: `scene.manager = BoardScene::Make<MyManager>`.
struct BoardScene {
  /// The node layers, each drawn over the one before by a camera of its own.
  static constexpr int kBoardLayer = 0;
  static constexpr int kHudLayer = 5;
  static constexpr int kTutorialLayer = 8;
  static constexpr int kFlightLayer = 9;

  /// Adds one part to the node that it is given.
  template <class Part>
  using Maker = std::function<Part&(Node&)>;
  template <class Part>
  static Part& Make(Node& node) {
    return node.Add<Part>();
  }

  /// Builds the scene as a child of `root`. Its components wake together: inside this call if `root` is active.
  InGameManager& Build(Node& root) const;

  // Where a maker is empty, the plain part is made.
  Maker<InGameManager> manager;
  Maker<InputAssistant> input;
  Maker<TutorialAssistant> tutorial;
  Maker<DynamicBalanceAssistant> dynamicBalance;
  Maker<IngameMissionPanel> missionPanel;
  Maker<IngameModePanel> modePanel;
};

}  // namespace Pebblegrid
