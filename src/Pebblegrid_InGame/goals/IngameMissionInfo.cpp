/*
 * Shows one goal's remaining count, or a check mark once it is done. Setup, updates and raises all
 * go through Refresh, which adds the flights to the goal's count and displays the lowest sum since
 * the last reset. The done test uses the newest sum instead.
 */
#include "Pebblegrid_InGame/goals/IngameMissionInfo.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid {

REGISTER_COMPONENT(IngameMissionInfo);

void IngameMissionInfo::InitMission(MissionPtr goal, const ObjectContainer& container) {
  mission = std::move(goal);
  minCount.reset();
  const ResourceObject* view = container.FindResource(*mission->block);
  imageBlock->SetSprite(view ? mission->block->GetMissionIcon(*view) : Sprite());
  Refresh(0, false);
}

void IngameMissionInfo::Refresh(int effectCount, bool playCollectAnim) {
  currentShowCount = mission->count + effectCount;
  // A goal at 4 with 1 flight still gives 5; once that lands, 4 plus 0 is a new low and the effect
  // may play.
  if (!minCount || currentShowCount < *minCount) {
    minCount = currentShowCount;
    if (playCollectAnim) PlayCollect();
  }
  const bool isDone = IsCheckImageEnable();
  if (isDone) Audio::PlaySound("task_check");
  SetText(std::to_string(*minCount));
  imageComplete->GetNode().SetActive(isDone);
  textCount->GetNode().SetActive(!isDone);
}

void IngameMissionInfo::PlayCollect() {
  Audio::PlaySound("match_collect");
  anim->Play("Collect");
  if (impactParticle) impactParticle->Restart();
}

void IngameMissionInfo::AddCount(int count) {
  // If kept, a low of 3 would hide a raise to 5.
  minCount.reset();
  mission->count += count;
  Refresh(0, false);
}

void IngameMissionInfo::SetText(std::string text) { textCount->SetText(std::move(text)); }

bool IngameMissionInfo::IsCheckImageEnable() const {
  const BoardManager* board = BoardManager::Find();
  // At zero the board can still hold the check mark back; without a board the count alone decides.
  return currentShowCount <= 0 && !(board && board->IsMissionCompleteLocked(*mission));
}

}  // namespace Pebblegrid
