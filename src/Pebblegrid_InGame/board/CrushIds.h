#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Pebblegrid {

/// The ids of the actions that have hit a piece. A piece is hit by one or two before it goes, and a blast takes
/// thousands of new pieces in a frame, so the first few ids stay in place instead of going to the heap. The rest, which
/// few pieces ever have, lie behind one pointer: the whole takes 24 bytes of the piece, which keeps the fields of the
/// plain pieces after it on the piece's second line.
class CrushIds {
public:
  bool contains(int id) const {
    const auto held = kept.begin() + std::min<std::size_t>(count, kept.size());
    return std::find(kept.begin(), held, id) != held || (more && std::ranges::find(*more, id) != more->end());
  }
  /// Returns whether the id is new.
  bool insert(int id) {
    if (contains(id)) return false;
    if (count < kept.size()) {
      kept[count] = id;
    } else {
      if (!more) more = std::make_unique<std::vector<int>>();
      more->push_back(id);
    }
    ++count;
    return true;
  }
  /// Keeps the room of the rest for the next ids.
  void clear() {
    count = 0;
    if (more) more->clear();
  }

private:
  std::array<int, 3> kept{};
  std::uint32_t count = 0;
  std::unique_ptr<std::vector<int>> more;
};

}  // namespace Pebblegrid
