/*
 * Launches a converter at the anchor, sets it up, then polls it once a frame until it reports
 * ready or its lease is empty.
 */
#include "Pebblegrid_InGame/obstacles/ThrowContents.h"

#include "Pebblegrid_InGame/specials/DirectedConverter.h"
#include "Pebblegrid_InGame/specials/Launch.h"

namespace Pebblegrid {

Routine ThrowContents(Vec2i anchor, Activates converterKind, int count, std::string pieceId) {
  // A count of 3 and the piece "F2" give the parameter "3-F2".
  const Lease<DirectedConverter> converter =
      Launch<DirectedConverter>(anchor, converterKind, fmt::format("{}-{}", count, pieceId));
  converter->spawnOffset = Vec3(Global::SlotOffset / 2, Global::SlotOffset / 2, 0);
  converter->isWaitIfCannotCreateExactAmount = true;
  while (converter && !converter->IsReady()) co_await NextFrame();
}

}  // namespace Pebblegrid
