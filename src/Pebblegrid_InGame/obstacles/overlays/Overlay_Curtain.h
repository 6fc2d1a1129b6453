#pragma once

#include "Pebblegrid_InGame/obstacles/ColorCollector.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

namespace Platform {
class Animator;
class TextRenderer;
}  // namespace Platform

namespace Pebblegrid {

/// A curtain that locks a rectangle of cells, and rolls up when the last piece that it asks for has landed on its tag.
///
/// Its parameter is width, height, colour and count, as in "4_5_R_20". `level` is the count that is left.
class Overlay_Curtain : public ColorCollector {
public:
  /// The view has a tag for each height between these.
  static constexpr int kMinHeight = 3;
  static constexpr int MaxHeight = 11;

  Overlay_Curtain();
  Overlay_Curtain(const Overlay_Curtain& original);

  std::string Parameter() const override;
  bool IsValidParameter(const std::string& parameter) const override;
  std::vector<Vec2i> InitialShape() const override;
  Sprite GetMissionIcon(const ResourceObject& view) const override;

  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  /// Rolls up, shatters and frees its cells.
  Routine Crush(CrushInfo info) override;

  int width = 3;
  int height = 3;

  DESCRIBE_DERIVED(Overlay_Curtain, Block, width, height, color)

private:
  std::string GetBlockColorKey() const { return ColorLetter(color); }
  Vec3 FlightTarget() const override;
  void OnFlightLanded(bool isLast) override;

  // The view, in Overlay_Curtain_View.cpp
  void ShapeCloth(const ResourceObject& view) const;
  void ShapeTag(const ResourceObject& view);
  void ShowCount() const;
  void ShowLanding() const;
  Routine RollUp();
  void Shatter() const;

  Ref<TextRenderer> countText;
  Ref<Node> objCollectTarget;
  Ref<Animator> tagAnimator;
  std::string tagAnimationHeaderName;
};

}  // namespace Pebblegrid
