/*
 * Follows one piece around the board and turns its loss into one count on the game manager.
 * Initialize resets the petal and listens for matches, and SetTarget then ties it to a piece. From
 * there either OnMatch or LateUpdate notices that the piece is gone, and both end in OnDespawn,
 * which counts first and leaves the animation to PlayOut.
 */
#include "Ferrow/level/Effect_PetalCollect.h"

#include "Ferrow/level/FerrowIngameManager.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/EventInfo.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/match/MatchResult.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(Effect_PetalCollect);

void Effect_PetalCollect::Initialize(SlotObject* cell, const std::string& parameter, float,
                                     const std::string& spreadBlockKeyID) {
  // A pooled petal comes back from its last piece.
  despawnAnimationDelay = 0;
  isDespawning = false;
  isInitialized = true;
  target = nullptr;
  blockInfo = nullptr;
  if (spriteAssistant) {
    spriteAssistant->SetSprite(parameter, 0);
    spriteAssistant->SetSprite(parameter, 1);
  }
  Effect::Initialize(cell, parameter, 0, spreadBlockKeyID);
  PlayAnimation("Idle");
  // Paired with the removal in OnDespawn, so a petal that is reused from the pool does not listen
  // twice.
  InGameManager::Instance().AddEvent(EventType::Match, this, &Effect_PetalCollect::OnMatch);
}

void Effect_PetalCollect::SetTarget(BlockObject* piece) {
  target = piece;
  // The piece's info is remembered beside its view, so LateUpdate can tell when the same view has
  // come to carry another piece.
  blockInfo = piece ? piece->info : nullptr;
  if (piece) GetNode().SetPosition(piece->GetNode().Position());
}

void Effect_PetalCollect::LateUpdate() {
  if (!isInitialized || isDespawning) return;
  if (target && target->GetNode().IsActiveInHierarchy() && target->info == blockInfo) {
    GetNode().SetPosition(target->GetNode().Position());
    return;
  }
  // Its piece went some other way than by a match: blasted, changed, or its view reissued.
  despawnAnimationDelay = 0;
  OnDespawn();
}

void Effect_PetalCollect::OnMatch(const EventInfo& info) {
  if (isDespawning) return;
  // Set on every match, even one that leaves this petal's piece alone; LateUpdate puts it back to
  // 0 if the piece is then lost in another way.
  despawnAnimationDelay = despawnAnimationDelayWhenMatch;
  if (!info.match || !target) return;
  for (const Lease<BlockObject>& matched : info.match->targetBlocks) {
    if (matched.Get() == target.Get()) {
      OnDespawn();
      return;
    }
  }
}

void Effect_PetalCollect::OnDespawn() {
  // A match and the loss of its piece can both end a petal in one frame; it counts once.
  if (isDespawning) return;
  // Set before anything else, since it is what keeps LateUpdate and OnMatch from acting on the
  // petal while it plays out.
  isDespawning = true;
  target = nullptr;
  blockInfo = nullptr;
  InGameManager::Instance().RemoveEvent(EventType::Match, this, &Effect_PetalCollect::OnMatch);
  if (FerrowIngameManager* game = FerrowIngameManager::Find()) ++game->outGameCollectCount;
  StartRoutine(PlayOut());
}

Routine Effect_PetalCollect::PlayOut() {
  if (despawnAnimationDelay > 0) co_await Seconds(despawnAnimationDelay);
  PlayAnimation("Despawn");
  if (despawndelay > 0) co_await Seconds(despawndelay);
  isInitialized = false;
  // Names the base version explicitly: a plain OnDespawn call would reach the override above and
  // return at its isDespawning check.
  Effect::OnDespawn();
}

}  // namespace Pebblegrid
