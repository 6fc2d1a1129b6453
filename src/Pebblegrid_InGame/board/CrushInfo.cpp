#include "Pebblegrid_InGame/board/CrushInfo.h"

#include "Pebblegrid_InGame/board/Util.h"
#include "Platform/core/ProcessState.h"

namespace Pebblegrid {
namespace {

/// The zone reaches this many cells beyond its last row and column, to catch pieces that are still falling in.
constexpr float kZoneMarginCells = 0.5f;

ProcessState<int> idCount;

}  // namespace

int CrushInfo::NextId() { return ++*idCount; }

bool CrushInfo::IsPositionFarFromCrushZone(Vec2 pos) const {
  if (!origin) return false;
  Rect zone = Util::RangeToRect(*origin, xRange, yRange);
  zone.width += kZoneMarginCells;
  zone.height += kZoneMarginCells;
  return !zone.Contains(pos);
}

}  // namespace Pebblegrid
