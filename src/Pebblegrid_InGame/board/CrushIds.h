#pragma once

#include <algorithm>
#include <array>
#include <vector>

namespace Pebblegrid {

/// The ids of the actions that have hit a piece. A piece is hit by one or two before it goes, and a blast takes
/// thousands of new pieces in a frame, so the first few ids stay in place instead of going to the heap.
class CrushIds {
public:
  bool contains(int id) const {
    const auto held = kept.begin() + std::min(count, kept.size());
    return std::find(kept.begin(), held, id) != held || std::ranges::find(more, id) != more.end();
  }
  /// Returns whether the id is new.
  bool insert(int id) {
    if (contains(id)) return false;
    if (count < kept.size())
      kept[count] = id;
    else
      more.push_back(id);
    ++count;
    return true;
  }
  void clear() {
    count = 0;
    more.clear();
  }

private:
  std::array<int, 4> kept{};
  size_t count = 0;
  std::vector<int> more;
};

}  // namespace Pebblegrid
