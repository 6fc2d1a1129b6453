#include "BoardBench.h"

namespace Pebblegrid {
namespace {

/// Every cell has a floor, an obstacle or an overlay, and there is just enough room to play.
void CrowdedWithObstacles(benchmark::State& state) {
  const Rows rows{
      "F2|? F2|? F1:2|? F1:2|? F1:2|? F1:2|? F1:2|? F3:2|? F3:2|?",
      "F2|? F2|? F1:2|? F1:2|? F1:2|? F1:2|? F1:2|? F3:2|? F3:2|?",
      "O42:3 F1:2|? F1:2|? F1:2|? F1:2|? F1:2|? F1:2|? F1:2|? O20:G3",
      "O20:R3 F3:1|? F3:1|? F1:1|? F1:1|? F1:1|? F3:1|? F3:1|? O42:3",
      "?|V1 ?|V1 ?|O17:2 O46:B3 O9:2 O46:Y3 ?|O17:2 ?|V3 ?|V3",
      "+ + O1:3 ?|V1 ?|V1 ?|V1 O7:3 + +",
      "O36:5 + O1:5 ? ? ? O12 O38:11 +",
      "+ + O20:B2 ? ? ? O37 + +",
      "O21:3 + O1:4 ?|V2:3_3_R_15 ? ? O20:P2 O27:O +",
  };
  MeasurePlay(state, {.rows = rows, .goals = "F1::99,F2::99,O37::99,N:O:99", .spawns = "R G B Y", .shuffles = true}, {},
              20);
}

BENCHMARK(CrowdedWithObstacles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Pebblegrid
