/*
 * Copies the editor's integer weights into a level's float settings, and picks an entry at random
 * in proportion to its weight.
 */
#include "Pebblegrid_InGame/level/DynamicBalanceInfo.h"

#include <numeric>

#include "Pebblegrid_InGame/level/LWRandom.h"

namespace Pebblegrid {

DynamicBalanceInfo::DynamicBalanceInfo(const DynamicBalanceDefault& defaults) : rate(defaults.percent) {
  const std::array weights{defaults.AAAAA, defaults.AABAA, defaults.AAAA, defaults.AABA, defaults.ABAA, defaults.AAA};
  std::ranges::transform(weights, obsRate.begin(), [](int weight) { return static_cast<float>(weight); });
}

int DynamicBalanceInfo::GetRandomObsIndex() const {
  const float draw = LWRandom::GetUniversalRandomValue(0.f, std::accumulate(obsRate.begin(), obsRate.end(), 0.f));
  float start = 0;
  for (size_t i = 0; i < obsRate.size(); ++i) {
    const float end = start + obsRate[i];
    // With weights 15, 0, 45, 0, 0, 40, a draw of 20 lies between 15 and 60 and gives 2; a zero
    // weight spans nothing.
    if (draw >= start && draw < end) return static_cast<int>(i);
    start = end;
  }
  return static_cast<int>(obsRate.size()) - 1;
}

}  // namespace Pebblegrid
