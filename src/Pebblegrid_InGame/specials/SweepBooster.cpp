/*
 * Walks a line of cells once and gives each crush a delay that grows with its distance, holes
 * included.
 */
#include "Pebblegrid_InGame/specials/SweepBooster.h"

#include "Pebblegrid_InGame/specials/CarriedFloor.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {

void SweepBooster::Sweep(std::span<SlotObject* const> line, const BlockKey& source) const {
  Haptics::Play(HapticPreset::Activate);
  CrushInfo info{.block = source.GetNewBlock(), .specialCrush = true};
  CarriedFloor floor;
  for (size_t distance = 0; distance < line.size(); ++distance) {
    const SlotObject* cell = line[distance];
    if (!cell) continue;
    info.spreadBlock = floor.Enter(*cell);
    info.effectDelay = effectDelay * static_cast<float>(distance);
    // Makes both delays add up to `despawnDelay`: with 1 second and steps of 0.1, position 3 gets
    // 0.3 and 0.7.
    info.despawnDelay = despawnDelay - info.effectDelay;
    cell->info->OnCrush(info);
  }
}

}  // namespace Pebblegrid
