/*
 * Moves a flyer along a curve towards one coloured piece and replaces that piece on arrival.
 * GetTarget claims a piece with the target assistant and then fixes the curve's start, centre and
 * planned duration, so these belong together and are renewed together. ActivateCoroutine checks
 * the target anew on each fixed step, and a lost one leads to a fresh curve from the present
 * position. Crush withdraws the claim, makes the new block and leaves the final wait to Despawn.
 */
#include "Pebblegrid_InGame/specials/BlockConverterFly.h"

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/board/Util.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/FlightCurve.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Pebblegrid_InGame/view/SpecialBlockMake.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

constexpr float kBulge = 0.7f;
constexpr float kArrivalUnits = 0.05f * Global::SlotOffset;
constexpr float kLingerSeconds = 0.5f;

}  // namespace

REGISTER_COMPONENT(BlockConverterFly);

void BlockConverterFly::Initialize(SlotObject* cell, const std::string& text, float delay,
                                   const std::string& spreadBlockKeyID) {
  parameter = BlockKey(text);
  // Cleared first, since GetTarget would otherwise withdraw a claim that an earlier use had left
  // here.
  target = nullptr;
  GetTarget();
  Activate::Initialize(cell, text, delay, spreadBlockKeyID);
}

Routine BlockConverterFly::ActivateCoroutine() {
  co_await FixedStep();
  co_await WaitCreateDelay();
  for (;; co_await FixedStep()) {
    // The search may find nothing, so the test is repeated below, and the next step tries again.
    if (IsTargetMissing()) GetTarget();
    if (IsTargetMissing()) {
      // A level that is over cannot end while this still looks for a piece.
      if (IsLevelDecided()) co_return OnDespawn();
    } else if (IsTargetFar()) {
      // With 0.5 s flown of a planned 2 s this is 0.25; a curve of no length goes straight to its
      // end.
      DoBezierMove(maxTime > 0 ? time / maxTime : 1);
      time += Time::Delta();
    } else {
      co_return Crush();
    }
  }
}

bool BlockConverterFly::IsTargetMissing() const { return !target || target->IsMissing(); }

bool BlockConverterFly::IsTargetFar() const {
  return glm::distance(Vec2(GetNode().Position()), Vec2(target->GetNode()->Position())) > kArrivalUnits;
}

void BlockConverterFly::GetTarget() {
  TargetAssistant& targeting = *InGameManager::Instance().targetAssistant;
  // The target is null from here on, so an empty search result leaves the flyer without one.
  if (target) targeting.RemoveITargetUser(*this, *std::exchange(target, nullptr));
  time = 0;
  const auto found = targeting.GetNormalTargetRandom(
      Time::Frame(), 1, {.isExceptOrange = true, .isPatternCheck = true, .isExceptDelayMatch = true});
  if (found.empty()) return;

  target = found.front();
  expectCrushList.insert(target->Obj());
  targeting.AddITargetUser(*this, *target);
  GetBezierCenterPos();
  GetSpeed();
}

void BlockConverterFly::GetBezierCenterPos() {
  startPos = GetNode().Position();
  centerPos = FlightCurve::GetPointPos(startPos, target->GetNode()->Position(), kBulge);
}

void BlockConverterFly::GetSpeed() {
  // At 0.5 s for each cell, a curve three cells long takes 1.5 s.
  maxTime = unitTime * FlightCurve::GetBezierDistance(startPos, centerPos, target->GetNode()->Position()) /
            Global::SlotOffset;
}

void BlockConverterFly::DoBezierMove(float t) {
  // The end point is read on each step, so a piece that shifts is still reached at 1.
  GetNode().SetPosition(Util::Bezier(Clamp01(t), startPos, centerPos, target->GetNode()->Position()));
}

void BlockConverterFly::Crush() {
  BoardManager& board = BoardManager::Instance();
  // Copied before Delete, because the new block needs the cell after the old piece has gone.
  const Vec2i cell = target->Obj()->slot->index;
  InGameManager::Instance().targetAssistant->RemoveITargetUser(*this, *target);
  target->Obj()->Delete(true);
  if (BlockObject* made = board.CreateBlock(cell, parameter)) ShowSpecialBlockMake(cell, *made);
  board.workingActivates.erase(this);
  StartRoutine(Despawn());
}

Routine BlockConverterFly::Despawn() {
  // Only its trail is left to fade.
  for (const Ref<Node>& part : activeList) part->SetActive(false);
  co_await Seconds(kLingerSeconds);
  OnDespawn();
}

}  // namespace Pebblegrid
