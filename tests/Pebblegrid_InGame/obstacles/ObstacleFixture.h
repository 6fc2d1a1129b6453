#pragma once

#include "Pebblegrid_InGame/board/ProbeFixture.h"
#include "Platform/core/Event.h"

namespace Pebblegrid {

/// A board on which obstacles are hit one at a time, and which notes what the player would see and hear.
class ObstacleFixture : public ProbeFixture {
protected:
  using Names = std::vector<std::string>;

  void SetUp() override;
  void TearDown() override;

  /// Four empty cells by four, with the piece in the lower left corner.
  static Rows RowsAround(const std::string& key);

  /// Tells a cell that a piece of this colour was matched beside it.
  void MatchBeside(Vec2i cell, const std::string& color = "R");
  /// Hits a cell directly, as a piece of that key would.
  void HitFrom(Vec2i cell, const std::string& sourceKey);
  /// The obstacles' sounds since the last call.
  Names TakeSounds() { return std::exchange(sounds, {}); }
  /// The names of the effects of that kind's view that are showing at a cell.
  Names EffectsAt(Vec2i cell, const std::string& key) const;
  /// The named parts of a piece's view that are shown, one after another.
  std::string ShownParts(Vec2i cell) const;

private:
  Names sounds;
  Subscription listener;
};

}  // namespace Pebblegrid
