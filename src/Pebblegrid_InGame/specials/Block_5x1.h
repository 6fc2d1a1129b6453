#pragma once

#include "Pebblegrid_InGame/specials/SpecialBlock.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

class BlockConverter;

/// The rainbow ball, made from five in a line. It clears every piece of one colour.
class Block_5x1 final : public SpecialBlock {
public:
  static constexpr std::string_view kId = "S4";

  std::string BlockID() const override { return std::string(kId); }
  BlockPtr Clone() const override { return std::make_shared<Block_5x1>(); }
  /// With no colour left to clear, a tap does not waste one that could be swapped with another.
  bool IsCrushOnUserInput() const override;

  Routine Crush(CrushInfo info) override;

private:
  /// Holds the converter back until the board has stopped falling, so that it sees what the player sees.
  static Routine WaitWhenCrushedNotUserInputCoroutine(Lease<BlockConverter> converter);
  static bool IsBoardNotDropState();
};

}  // namespace Pebblegrid
