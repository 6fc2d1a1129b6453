#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "Ferrow/data/spec/ResGetSpecAllData.h"

/// The searches that the design data's look-ups share. An absent table is searched as one with no rows.
namespace SpecTableSearch {

template <class Row>
const std::vector<Row>& Rows(const ResGetSpecAllData::Table<Row>& table) {
  static const std::vector<Row> none;
  return table ? *table : none;
}

/// The first row in table order that matches.
template <class Row, class Match>
std::optional<Row> First(const ResGetSpecAllData::Table<Row>& table, Match&& match) {
  const std::vector<Row>& rows = Rows(table);
  const auto found = std::find_if(rows.begin(), rows.end(), match);
  if (found == rows.end()) return std::nullopt;
  return *found;
}

/// Every row that matches, in table order.
template <class Row, class Match>
std::vector<Row> All(const ResGetSpecAllData::Table<Row>& table, Match&& match) {
  std::vector<Row> found;
  for (const Row& row : Rows(table))
    if (match(row)) found.push_back(row);
  return found;
}

}  // namespace SpecTableSearch
