#pragma once

#include <ranges>
#include <utility>
#include <vector>

#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"

/// Shuffles and weighted draws from the board's stream.
namespace Pebblegrid::Util {

/// The items in a new order; the sequence stays as it is.
template <class Sequence>
auto Shuffle(const Sequence& sequence) {
  std::vector<std::ranges::range_value_t<Sequence>> items(sequence.begin(), sequence.end());
  LWRandom::UniversalShuffle(items);
  return items;
}

/// Every item of `weighted` once into `ordered`, the heavier ones tending to come first, using `weighted` up. Each
/// counts one more than its weight, so a weight of 0 still has a chance. Weights must not be negative. One who draws
/// again and again keeps the storage of both lists.
template <class T>
void RandomizeListByWeight(std::vector<std::pair<T, int>>& weighted, std::vector<T>& ordered) {
  ordered.clear();
  ordered.reserve(weighted.size());
  while (!weighted.empty()) {
    int total = 0;
    for (const auto& entry : weighted) total += entry.second + 1;
    int draw = LWRandom::GetUniversalRandomValue(0, total);
    auto taken = weighted.begin();
    for (; draw > taken->second; ++taken) draw -= taken->second + 1;
    ordered.push_back(std::move(taken->first));
    weighted.erase(taken);
  }
}

/// The same, as a new list.
template <class T>
std::vector<T> RandomizeListByWeight(std::vector<std::pair<T, int>> weighted) {
  std::vector<T> ordered;
  RandomizeListByWeight(weighted, ordered);
  return ordered;
}

/// One item of a list or `OrderedMap` of items and float weights, or the empty value of the item type.
///
/// A gap of width 1 follows each item's share, and a draw that falls into one picks nothing. Spawners then wait a frame
/// and draw again. Levels are tuned to that, so the gaps stay, as does the draw that is made with nothing to pick.
template <class Weighted>
auto RandomizeObjectByWeight(const Weighted& weighted) {
  using Item = typename Weighted::value_type::first_type;
  float total = 0;
  for (const auto& [item, weight] : weighted)
    if (weight > 0) total = total + weight + 1;

  const float draw = LWRandom::GetUniversalRandomValue(0.f, total);
  float start = 0;
  for (const auto& [item, weight] : weighted) {
    if (!(weight > 0)) continue;
    if (draw >= start && draw <= start + weight) return Item(item);
    start = start + weight + 1;
  }
  return Item{};
}

/// The distinct items, in the order they first appear.
template <class Sequence>
auto ToHashSet(const Sequence& sequence) {
  OrderedSet<std::ranges::range_value_t<Sequence>> set;
  for (const auto& item : sequence) set.insert(item);
  return set;
}

}  // namespace Pebblegrid::Util
