/*
 * Gives special pieces their shared idle animation, their way of going off and their hold on a
 * cell. A hit goes through Detonate or DetonateAtOnce, and both end in GoOff, which deletes the
 * piece and then fires or queues its effect. The queue belongs to the innermost FireHold of the
 * thread. Pieces that outlive their own crush use HideAndHoldCell and ReleaseCell instead.
 */
#include "Pebblegrid_InGame/specials/SpecialBlock.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/TweenAnimation.h"

namespace Pebblegrid {
namespace {

/// The request whose fires are held, and where they wait (`FireHold`).
thread_local const CrushInfo* holdingFor = nullptr;
thread_local std::vector<SpecialBlock::HeldFire>* heldFires = nullptr;

Skeleton* SkeletonOf(const Block& piece) {
  const ResourceObject* view = piece.View();
  const SpriteAssistant* sprites = view ? view->SpriteAssistant() : nullptr;
  return sprites ? sprites->GetSkeletonAnimation(0) : nullptr;
}

}  // namespace

void SpecialBlock::OnEnable() {
  Block::OnEnable();
  obj->StartRoutine(SetIdleStateCoroutine());
  if (const Node* shadow = ViewPart(*View(), ShadowName()))
    if (auto* entrance = shadow->Get<TweenAnimation>()) entrance->Restart();
}

// Something may delete the piece while it still holds its cell.
void SpecialBlock::OnDespawn() {
  ReleaseCell();
  Block::OnDespawn();
}

Routine SpecialBlock::SetIdleStateCoroutine() {
  Skeleton* skeleton = SkeletonOf(*this);
  if (!skeleton) co_return;
  skeleton->Queue(0, "Idle", true);
  co_await Seconds(skeleton->Duration("Create"));
  // The animator is moved on only if it is still in its creation state, so a state entered during
  // the wait is not overridden.
  if (const Animator* animator = View()->Animator(); animator && animator->IsInState("create"))
    obj->PlayAnimation("idle");
}

void SpecialBlock::MixAnimation(const SwapInfo&) {
  if (Skeleton* skeleton = SkeletonOf(*this)) skeleton->Play(0, "Merge", true);
}

Node* SpecialBlock::ViewPart(const ResourceObject& view, std::string_view name) {
  const ComponentDictionary* parts = view.Entity();
  return parts ? (*parts)[name] : nullptr;
}

bool SpecialBlock::IsChainedBy(const CrushInfo& info) const {
  return info.specialCrush && info.block && info.block->IsEqualBlock(this);
}

// `info` is taken by value because the coroutine may resume after the caller's request is gone.
// The copy has its own address, so it never matches a FireHold and fires directly.
Routine SpecialBlock::Detonate(CrushInfo info, float chainDelay, Fire fire) {
  obj->SetState(BlockState::Transform);
  if (IsChainedBy(info)) co_await Seconds(chainDelay);
  GoOff(info, chainDelay, fire);
}

// A false result leaves the piece untouched, since a chained hit needs the wait that only Detonate
// can give.
bool SpecialBlock::DetonateAtOnce(const CrushInfo& info, float chainDelay, Fire fire) {
  if (IsChainedBy(info)) return false;
  obj->SetState(BlockState::Transform);
  GoOff(info, chainDelay, fire);
  return true;
}

void SpecialBlock::GoOff(const CrushInfo& info, float chainDelay, Fire fire) {
  // Bound before the deletion, because the cell's position is still needed once the piece has
  // gone.
  const SlotObject& cell = *obj->slot;
  if (cell.generator) cell.generator->dropWaitTime = -chainDelay;
  obj->Delete(true);
  // Compares addresses, not contents: an equal copy of the held request does not count.
  if (&info == holdingFor)
    heldFires->push_back({.fire = fire, .pos = cell.index, .info = &info});
  else
    fire(cell.index, info);
}

// Saves the outer hold so that holds can nest; they must end in reverse order on the thread that
// made them.
SpecialBlock::FireHold::FireHold(const CrushInfo& info, std::vector<HeldFire>& held)
    : outerInfo(std::exchange(holdingFor, &info)), outerHeld(std::exchange(heldFires, &held)) {}

SpecialBlock::FireHold::~FireHold() {
  holdingFor = outerInfo;
  heldFires = outerHeld;
}

void SpecialBlock::HideAndHoldCell() {
  obj->SetState(BlockState::Transform);
  level = 0;
  // Remembered so that the release unlocks this very cell.
  heldCell = Cell();
  heldCell->SetState(SlotObject::SlotState::Transform, true);
  obj->Hide();
}

void SpecialBlock::ReleaseCell() {
  // The field is cleared first, so a second call, such as the one from OnDespawn, does nothing.
  if (SlotObject* cell = std::exchange(heldCell, nullptr)) cell->SetState(SlotObject::SlotState::Normal, true);
}

}  // namespace Pebblegrid
