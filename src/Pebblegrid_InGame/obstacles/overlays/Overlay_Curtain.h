#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/level/GameState.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"

namespace Platform {
class Animator;
class TextRenderer;
}  // namespace Platform

namespace Pebblegrid {

struct CollectInfo;

/// A curtain that locks a rectangle of cells. No hit touches it: it takes in the pieces of its colour that are
/// collected anywhere on the board, and rolls up when the last that it asks for has landed on its tag.
///
/// Its parameter is width, height, colour and count, as in "4_5_R_20". `level` is the count that is left.
class Overlay_Curtain : public Obstacle {
public:
  /// The view has a tag for each height between these.
  static constexpr int kMinHeight = 3;
  static constexpr int MaxHeight = 11;

  Overlay_Curtain();
  Overlay_Curtain(const Overlay_Curtain& original);

  std::string Parameter() const override;
  bool IsValidParameter(const std::string& parameter) const override;
  bool IsSearchable() const override { return false; }
  std::vector<Vec2i> InitialShape() const override;
  Sprite GetMissionIcon(const ResourceObject& view) const override;
  using Block::AddTargetWeight;
  /// Homing effects go for the pieces that feed it.
  void AddTargetWeight(BlockObject& target) override;

  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnJoinBoard() override;
  void OnLeaveBoard() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine OnCrush(CrushInfo) override { co_return; }
  /// Rolls up, shatters and frees its cells.
  Routine Crush(CrushInfo info) override;

  int width = 3;
  int height = 3;
  BlockColor color = BlockColor::R;

  DESCRIBE_DERIVED(Overlay_Curtain, Block, width, height, color)

private:
  std::string GetBlockColorKey() const { return ColorLetter(color); }
  void Collect(const CollectInfo& info);
  void OnFlightLanded();

  // The view, in Overlay_Curtain_View.cpp
  void ShapeCloth(const ResourceObject& view) const;
  void ShapeTag(const ResourceObject& view);
  void ShowCount() const;
  void ShowLanding() const;
  Routine RollUp();
  void Shatter() const;

  /// It has counted enough, though pieces may still be on their way; and then, it has begun to go.
  bool isClear = false;
  bool isCurshed = false;
  /// The pieces that are flying to the tag.
  int effectCount = 0;
  std::string targetCollectKey;
  /// Kept while pieces fly to it and while it goes, so that what the last move earned still counts.
  StopHold stopHold;

  Ref<TextRenderer> countText;
  Ref<Node> objCollectTarget;
  Ref<Animator> tagAnimator;
  std::string tagAnimationHeaderName;
};

}  // namespace Pebblegrid
