/*
 * Picks effect and sound from the level left after a hit, then breaks the frame or shows its next
 * stage.
 */
#include "Pebblegrid_InGame/obstacles/Block_WeddingPhotoFrame.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kWholeLevel = 3;

}  // namespace

REGISTER_BLOCK(Block_WeddingPhotoFrame);

Block_WeddingPhotoFrame::Block_WeddingPhotoFrame()
    : HitPointObstacle(
          {.id = "O21", .footprint = Footprint::TwoByTwo, .level = kWholeLevel, .touchSound = "ob_photo_frame_touch"}) {
}

Routine Block_WeddingPhotoFrame::Crush(CrushInfo info) {
  ReduceHp(info);
  // Level 2 gives effect 2 and sound 1, level 0 gives effect 0 and sound 3. The cap keeps a hit
  // that takes nothing at sound 1.
  const int stage = std::min(level, kWholeLevel - 1);
  ShowEffect(std::to_string(stage));
  PlayState("Crush");
  Audio::PlaySound(fmt::format("ob_photo_frame_break_{}", kWholeLevel - stage));
  BreakOrShowStage(info);
  co_return;
}

}  // namespace Pebblegrid
