/*
 * Lets blast tests draw a board with one letter a cell and read it back the same way. Lay turns
 * letters into keys and starts the level, Letters turns the settled cells back, and both use the
 * one table; Working tells which activations are running.
 */
#include "Pebblegrid_InGame/specials/BlastFixture.h"

#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {
namespace {

const OrderedMap<char, std::string> kCells{
    {'x', "Q:crate"}, {'2', "Q:crate2"}, {'3', "Q:crate3"}, {'p', "Q:paint"}, {'r', "Q:paint|R"},
    {'-', "S1:H"},    {'|', "S1:V"},     {'m', "S2"},       {'b', "S3"},      {'*', "S4"},
};

char LetterOf(const std::string& cell) {
  // The whole text of a cell must match: "Q:paint|R" gives `r`, while paint under another colour
  // gives `?`.
  const auto known = std::ranges::find(kCells, cell, [](const auto& entry) { return entry.second; });
  if (known != kCells.end()) return known->first;
  return cell.size() == 1 ? cell.front() : '?';
}

}  // namespace

void BlastFixture::Lay(const Rows& letters, std::string goals) {
  Rows rows;
  for (const std::string& line : letters) {
    std::string& row = rows.emplace_back();
    // Letters outside the table stand for themselves, so "x.-" becomes "Q:crate . S1:H".
    for (const char letter : line) row += (row.empty() ? "" : " ") + kCells.ValueOr(letter, std::string(1, letter));
  }
  Start({.rows = rows, .goals = std::move(goals)});
}

Rows BlastFixture::Letters() const {
  Rows rows;
  for (int y = Board().map.size.y - 1; y >= 0; --y) {
    std::string& row = rows.emplace_back();
    for (int x = 0; x < Board().map.size.x; ++x) row += LetterOf(TextAt({x, y}));
  }
  return rows;
}

std::vector<Activates> BlastFixture::Working() const {
  std::vector<Activates> keys;
  // The list may hold empty entries, which are skipped.
  for (const Activate* working : Board().workingActivates)
    if (working)
      for (const auto& [key, entry] : Board().objects.activates)
        if (entry.objResource == ObjectGenerator::Instance().GetOriginObject(&working->GetNode())) keys.push_back(key);
  return keys;
}

}  // namespace Pebblegrid
