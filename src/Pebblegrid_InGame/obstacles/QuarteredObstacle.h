#pragma once

#include <array>
#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"

namespace Pebblegrid {

/// A fixed piece of two cells by two whose quarters each have a colour, and break under hits of that colour. They are
/// numbered upper left, upper right, lower left, lower right, which is also the order of the parameter's letters.
class QuarteredObstacle : public Obstacle {
public:
  static constexpr int kQuarterCount = 4;

  std::string Parameter() const override;
  /// Up to four colour letters. The quarters that they do not reach keep the kind's own colours.
  bool IsValidParameter(const std::string& parameter) const override;
  /// The copy is unbroken.
  BlockPtr Clone() const override;
  /// Throws a `FormatError` for a parameter that is not valid.
  void Initialize(BlockObject* object, const std::string& parameter) override;
  /// The view's first four sprite renderers are the quarters.
  void SetShape(ResourceObject& view, Vec2i pos) override;

  BlockColor ColorOf(int quarter) const;
  /// From the piece's own cell.
  static Vec2i CellOf(int quarter);

  BlockColor color_1, color_2, color_3, color_4;

  DESCRIBE_DERIVED(QuarteredObstacle, Block, color_1, color_2, color_3, color_4)

protected:
  QuarteredObstacle(std::string_view id, const std::array<BlockColor, kQuarterCount>& colors,
                    std::string_view touchSound = {});

  virtual std::string BrokenSpriteName(BlockColor color) const = 0;

  std::vector<int> UnbrokenQuarters() const;
  /// The colour of the piece that a hit comes from, or else that of an unbroken quarter, drawn at random.
  BlockColor ColorOfHit(const CrushInfo& info) const;
  /// Marks it broken, and shows that.
  void BreakQuarter(int quarter);

private:
  std::array<bool, kQuarterCount> isCrushed{};
};

}  // namespace Pebblegrid
