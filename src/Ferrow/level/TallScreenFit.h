#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

namespace Platform {
class Camera;
class RectTransform;
}  // namespace Platform

/// On a screen taller than the standard 9:16, the board's camera keeps to the width, which leaves bare room above and
/// below the board. This grows the level's panels and the board into it: each panel scales about its pivot as far as
/// the screen's width allows, and the board grows to fill the room between the top panels and the booster bar, in
/// whose middle it is placed. On the standard screen and on wider ones nothing changes.
class TallScreenFit : public Component {
public:
  struct Panel {
    Ref<RectTransform> rect;
    /// The most that it may grow by.
    float most = 1;
  };

  /// How much taller than 9:16 the screen is, and at least 1.
  static float Tallness();

  /// The goals and the moves, grown first; `below` move down by as much as these grow.
  Panel top;
  std::vector<Panel> below;
  Panel bar;
  /// The node that scales the board, and the board's camera, whose place the layout data gives for other screens.
  Ref<Node> boardFit;
  Ref<Camera> boardCamera;

protected:
  void Start() override;
  void LateUpdate() override;

private:
  void Fit();

  /// What a fit depends on: the screen, the board, and the panels' sizes before they grow, once they are laid out.
  struct Inputs {
    Vec2 screen{0};
    Vec2i board{0};
    Vec2 top{0};
    Vec2 bar{0};
    bool IsNear(const Inputs& other) const;
  };
  Inputs MeasureInputs() const;
  /// Whether a tutorial has lifted a panel out of its place, or moved the character onto its stand.
  bool IsAnyPanelAway() const;

  Vec2 restCameraPosition{0};
  std::vector<Vec2> restPositions;
  /// Where each panel stands at rest: the top one, those below, the bar.
  std::vector<Ref<Node>> homeParents;
  Inputs fitted;
  Vec2i fittedBoard{0};
};
