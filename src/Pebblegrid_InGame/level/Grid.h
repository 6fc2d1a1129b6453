#pragma once

#include <stdexcept>
#include <vector>

#include "Platform/Prelude.h"

namespace Pebblegrid {

/// One value for each position of a board. It is walked column by column, from the bottom up.
template <class T>
class Grid {
public:
  Grid() = default;
  explicit Grid(Vec2i size) : size(size), values(static_cast<size_t>(size.x * size.y)) {}

  Vec2i Size() const { return size; }
  bool Contains(Vec2i pos) const { return pos.x >= 0 && pos.y >= 0 && pos.x < size.x && pos.y < size.y; }

  const T& operator[](Vec2i pos) const { return values[IndexOf(pos)]; }
  T& operator[](Vec2i pos) { return values[IndexOf(pos)]; }

  bool empty() const { return values.empty(); }
  auto begin() const { return values.begin(); }
  auto end() const { return values.end(); }

private:
  size_t IndexOf(Vec2i pos) const {
    if (!Contains(pos)) throw std::out_of_range("the position is outside the grid");
    return static_cast<size_t>(pos.x * size.y + pos.y);
  }

  Vec2i size{0, 0};
  std::vector<T> values;
};

}  // namespace Pebblegrid
