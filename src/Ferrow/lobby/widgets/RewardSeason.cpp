/*
 * Fills a reward icon, then starts a timed routine that returns it and its marker to the pool.
 */
#include "Ferrow/lobby/widgets/RewardSeason.h"

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(RewardSeason);

void RewardSeason::Init(ItemType type, Node* trPos, int cnt) {
  if (imgItem) imgItem->SetSprite(RewardSprite(type));
  if (txtRewardCnt) txtRewardCnt->SetText(RewardCountText(type, cnt));
  StartRoutine(ReturnLater(trPos));
}

Routine RewardSeason::ReturnLater(Ref<Node> marker) {
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kShownSeconds);
  ObjectGenerator& pool = ObjectGenerator::Instance();
  // The marker may be null, as Init takes a plain pointer; the icon goes back either way.
  if (marker) pool.UnActiveObject(marker.Get());
  // The node this routine belongs to goes back last, when no work is left.
  pool.UnActiveObject(&GetNode());
}
