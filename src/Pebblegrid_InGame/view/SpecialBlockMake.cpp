/*
 * Creates the "SpecialBlockMake" effect at the cell and gives it the special's node to follow.
 */
#include "Pebblegrid_InGame/view/SpecialBlockMake.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/view/Effect_FollowTarget.h"

namespace Pebblegrid {

void ShowSpecialBlockMake(Vec2i pos, BlockObject& special) {
  Effect* effect = BoardManager::Instance().CreateEffect(pos, "SpecialBlockMake");
  // The cast gives null for a missing effect as well as for one of another type, and then no
  // target is set.
  if (auto* follower = dynamic_cast<Effect_FollowTarget*>(effect)) follower->SetTarget(&special.GetNode());
}

}  // namespace Pebblegrid
