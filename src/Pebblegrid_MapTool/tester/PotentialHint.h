#pragma once

#include "Pebblegrid_InGame/assist/HintList.h"
#include "Pebblegrid_MapTool/tester/BoardState.h"

namespace Pebblegrid {

/// A move, and roughly how many goal pieces it would reach.
class PotentialHint : public Hint {
public:
  enum class Type { SwapMatch, SwapMix, SwapSpecial, ClickSpecial };

  PotentialHint(const BoardState& boardState, const Hint& hint);
  /// Moves the special in `from` to `to`, or taps it when the two are the same.
  PotentialHint(const BoardState& boardState, SlotObject& from, SlotObject& to);

  Type type;
  int potential = 0;

private:
  int GetPotential() const;
  int GetMatchCrushPotential() const;
  int GetMatchMixPotential() const;
  int GetPayloadPotential() const;
  /// `reference` is the key of the piece that a colour special would clear; empty for the commonest.
  int GetSpecialCrushPotential(Vec2i pos, const Block* piece, const std::string& reference = {}) const;
  int GetNearestObstacleDistance() const;
  static bool IsNearCrushBlock(const Block* piece, const Block* reference);

  const BoardState* boardState;
};

/// Weighs every tap and swap of a special, and then every hint.
struct PotentialHintList {
  PotentialHintList(const BoardState& boardState, const HintList& list);

  /// The first of the best, if any is worth anything.
  std::optional<PotentialHint> valuableHint;
};

}  // namespace Pebblegrid
