#pragma once

#include <string>
#include <vector>

#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/GameState.h"

namespace Pebblegrid {

class SlotObject;

using Rows = std::vector<std::string>;

/// A level drawn as text.
struct TestLevel {
  /// Ready for `rows`: a board that is filled at random.
  static Rows RandomRows(int width = 9, int height = 9);
  /// A cell in the notation of `rows`, its pieces from the floor up; null is a hole.
  static std::string Describe(const SlotObject* cell);

  GameJsonData ToRecord() const;

  /// From the top down, with spaces between the cells. A cell is one of these, or several joined by `|`:
  ///
  ///     R G B Y P O   a coloured piece       .   nothing on the main layer     #   a hole
  ///     S1:H  O1:2    any block key          ?   a random piece                ~   a gap that pieces fall through
  ///     S2  F1        one with no parameter  +   covered by a large piece      @   a special-area cell
  ///
  /// So "F1:2|R|V1:1" is a red piece between a floor and an overlay, and "F1:1" a floor with nothing on it.
  Rows rows;
  /// As in a level record: "N:R:10,O1::4". Without goals a level is never won.
  std::string goals{};
  int moves = 99;
  /// What a spawner at the top of every column drops, and `?` draws from: cells such as "R G B S2", or rows of the
  /// spawn table such as "N:R:10:-1:1". When empty there are no spawners and `?` is any of five colours.
  std::string spawns{};
  /// Spawners as in a level record, in place of one on every column: "0:2-N:R|N:B-N:B".
  std::string spawners{};
  std::string tutorials{};
  /// As in a level record; off by default.
  std::string dynamicBalance = "0";
  GameMode mode = GameMode::MoveLimit;
  int seed = 1;
  /// Off by default: hints draw random numbers, and a small board is dead more often than not.
  bool hints = false;
  bool shuffles = false;
};

}  // namespace Pebblegrid
