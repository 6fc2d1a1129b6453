#pragma once

#include <span>

#include "Pebblegrid_InGame/match/Match.h"

/// The order in which a group is tried against the patterns.
namespace Pebblegrid::MatchPriortyData {

/// Five in a line, bomb, four in a line, square, plain three.
std::span<const Match* const> List();
/// The pattern's place in the list, or the list's length for one that is not in it.
int GetMatchPriority(const Match& match);

}  // namespace Pebblegrid::MatchPriortyData
