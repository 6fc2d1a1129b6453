/*
 * Registers the letter and leaves its movement to DescendingObstacle, configured by id and touch
 * sound.
 */
#include "Pebblegrid_InGame/obstacles/Block_BringDown.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_BringDown);

Block_BringDown::Block_BringDown() : DescendingObstacle("O3", "ob_mail_out_touch") {}

}  // namespace Pebblegrid
