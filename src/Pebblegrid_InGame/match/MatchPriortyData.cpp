/*
 * Keeps one shared instance of each pattern in a fixed array, whose order serves both as the order
 * of trial and as the priority number.
 */
#include "Pebblegrid_InGame/match/MatchPriortyData.h"

#include "Pebblegrid_InGame/match/Match_2x2.h"
#include "Pebblegrid_InGame/match/Match_3x3.h"
#include "Pebblegrid_InGame/match/Match_4x1.h"
#include "Pebblegrid_InGame/match/Match_5x1.h"
#include "Pebblegrid_InGame/match/Match_NormalCrush.h"

namespace Pebblegrid::MatchPriortyData {
namespace {

const Match_5x1 kFive;
const Match_3x3 kCrossing;
const Match_4x1 kFour;
const Match_2x2 kSquare;
const Match_NormalCrush kThree;
constexpr std::array<const Match*, 5> kList{&kFive, &kCrossing, &kFour, &kSquare, &kThree};

}  // namespace

std::span<const Match* const> List() { return kList; }

int GetMatchPriority(const Match& match) {
  // Patterns are compared by ID, not by address: "4x1" gives 2, and an ID not listed gives 5.
  return static_cast<int>(std::ranges::find(kList, match.MatchID(), &Match::MatchID) - kList.begin());
}

}  // namespace Pebblegrid::MatchPriortyData
