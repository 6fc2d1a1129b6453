/*
 * Sums the remaining goal counts and reads one of them by index, answering 0 for an index outside
 * the list.
 */
#include "Ferrow/services/analytics/AppEventLevelFacts.h"

#include <numeric>

int AppEventLevelFacts::TotalRemainMissionCount() const {
  return std::accumulate(remainMissionCounts.begin(), remainMissionCounts.end(), 0);
}

int AppEventLevelFacts::RemainMissionCount(int goal) const {
  return goal >= 0 && goal < static_cast<int>(remainMissionCounts.size()) ? remainMissionCounts[goal] : 0;
}
