#pragma once

#include <array>

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large box of eight rockets, two in each of four colours. A match lights one of its own colour and any other hit
/// one at random. With the last of them the box crushes the whole board.
class Block_FireworkBox : public Obstacle {
public:
  Block_FireworkBox() : Obstacle({.id = "O24", .footprint = Footprint::TwoByTwo}) {}

  std::string Parameter() const override;
  bool IsValidParameter(const std::string& parameter) const override;
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;

  BlockColor color_1 = BlockColor::R;
  BlockColor color_2 = BlockColor::G;
  BlockColor color_3 = BlockColor::Y;
  BlockColor color_4 = BlockColor::B;

  DESCRIBE_DERIVED(Block_FireworkBox, Block, color_1, color_2, color_3, color_4)

private:
  static constexpr int kLineCount = 8;

  /// Lines count from 0.
  BlockColor GetLineColor(int line) const;
  /// The line that this hit lights, if any.
  std::optional<int> PickLine(const CrushInfo& info) const;
  Routine GoOff(int lastLine, CrushInfo info);

  /// Which lines are lit.
  std::array<bool, kLineCount> isCrushed{};
};

}  // namespace Pebblegrid
