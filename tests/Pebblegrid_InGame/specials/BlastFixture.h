#pragma once

#include "Pebblegrid_InGame/board/ProbeFixture.h"

namespace Pebblegrid {

/// A board of crates, which neither fall nor match, so that the holes in it show exactly what an effect has hit.
class BlastFixture : public ProbeFixture {
protected:
  /// One letter a cell:
  ///
  ///     x   a crate          2 3   one with that many hit points     .   nothing     #   a hole
  ///     p   a painted floor  r     a red piece on such a floor       R G B Y   coloured pieces
  ///     - |   rockets        m     the missile      b   the bomb     *   the rainbow ball
  void Lay(const Rows& letters, std::string goals = {});
  /// The board in the same letters.
  Rows Letters() const;
  /// The activations at work, by their keys in the catalogue, oldest first.
  std::vector<Activates> Working() const;
};

}  // namespace Pebblegrid
