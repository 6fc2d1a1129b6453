/*
 * Turns a number of coloured pieces into blocks of one kind, with a picture flying to each.
 * InitBlockList reads the order, finds the pieces through the derived class's FindTargets and
 * claims them; one ConvertBlockCoroutine for each piece then runs side by side with the others.
 * Once all have ended, the cells are released, a new converter is launched for what could not be
 * made, and the new blocks look for matches. OnDespawn lets go of whatever is still in blockList,
 * so the list must be cleared first when the work has succeeded.
 */
#include "Pebblegrid_InGame/specials/DirectedConverter.h"

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/specials/Launch.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Pebblegrid_InGame/view/Effect_FakeBlockFly.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kRetrySeconds = 0.5f;

TargetAssistant& Targeting() { return *InGameManager::Instance().targetAssistant; }

// Null when the object has gone and also when it no longer sits in a cell.
BlockObject* PlacedPiece(const TargetBlock& block) { return block.Obj() && block.Obj()->slot ? block.Obj() : nullptr; }

/// A transforming piece ignores gravity, so one that was chosen in mid-fall is brought down by hand.
void LowerIntoCell(BlockObject& piece) {
  if (piece.IsFarFromSlot()) piece.DropPosition();
  // In the same step: it may be let go or replaced before the next, and nothing lifts a piece that has overshot.
  if (!piece.IsFarFromSlot()) piece.GetNode().SetLocalPosition(Vec3(0));
}

Routine WaitNMatchCoroutine(Lease<BlockObject> made) {
  if (!made->slot) co_return;
  // Another piece has taken this one's place in the cell, so this one is removed rather than
  // matched.
  if (made->slot->Blocks[made->info->Layer()] != made) {
    made->Delete(true);
    co_return;
  }
  co_await Seconds(Global::DropDelay);
  InGameManager::Instance().matchAssistant->MatchBlock(made, 0, false);
}

}  // namespace

REGISTER_COMPONENT(BlockConverterAnywhere);
REGISTER_COMPONENT(BlockConverterTop);

std::vector<TargetNormalPtr> BlockConverterAnywhere::FindTargets(int wanted) const {
  return Targeting().GetNormalTargetRandom(Time::Frame(), wanted, {.isExceptOrange = true, .isExceptDelayMatch = true});
}

std::vector<TargetNormalPtr> BlockConverterTop::FindTargets(int wanted) const {
  return Targeting().GetNormalTargetRandomFromTop(Time::Frame(), wanted);
}

void DirectedConverter::Initialize(SlotObject* cell, const std::string& text, float delay,
                                   const std::string& spreadBlockKeyID) {
  isAffectByDropCount = isWaitIfCannotCreateExactAmount = isNeedToWait = isReady = isEnd = false;
  spawnOffset = Vec3(0);
  parameter = text;
  blockList.clear();
  createdBlockList.clear();
  Activate::Initialize(cell, text, delay, spreadBlockKeyID);
}

void DirectedConverter::OnDespawn() {
  ReleaseCells();
  // The list is emptied before its pieces are let go, so a second call finds nothing to undo.
  for (const TargetNormalPtr& block : std::exchange(blockList, {})) LetGo(*block);
  isEnd = true;
  Activate::OnDespawn();
}

Routine DirectedConverter::ActivateCoroutine() {
  co_await WaitCreateDelay();
  // Gives the launcher time to set the options: HandOnRemainder fills in spawnOffset and the
  // waiting flag only after Launch has returned.
  co_await NextFrame();
  co_await InitBlockList();
  isReady = true;

  // The pieces are already claimed here, so those caught in mid-fall are still lowered while the
  // start is held back.
  while (isNeedToWait) {
    for (const TargetNormalPtr& block : blockList)
      if (BlockObject* piece = PlacedPiece(*block)) LowerIntoCell(*piece);
    co_await NextFrame();
  }

  std::vector<RoutineHandle> conversions;
  // Goes over a copy, which stays valid if blockList is emptied meanwhile.
  for (const TargetNormalPtr& block : std::vector(blockList))
    conversions.push_back(StartRoutine(ConvertBlockCoroutine(block)));
  if (effectDelay > 0) co_await Seconds(effectDelay);
  // The conversions overlap, so five of them take about as long as one.
  for (const RoutineHandle& conversion : conversions) co_await conversion;

  ReleaseCells();
  HandOnRemainder();
  for (const Lease<BlockObject>& made : createdBlockList)
    if (made) made->StartRoutine(WaitNMatchCoroutine(made));
  blockList.clear();
  OnDespawn();
}

Routine DirectedConverter::InitBlockList() {
  const size_t dash = parameter.find('-');
  // "3-S1" asks for three blocks of kind S1. Only the first dash separates, and a count that
  // cannot be read becomes 1.
  count = Text::ParseInt(parameter.substr(0, dash)).value_or(1);
  if (dash != parameter.npos) convertTo = BlockKey(parameter.substr(dash + 1));

  blockList = FindTargets(count);
  while (isWaitIfCannotCreateExactAmount && std::ssize(blockList) < count) {
    if (IsLevelDecided() && BoardManager::Instance().IsBoardStable()) {
      // Neither a move nor a refill will bring more pieces, and the level cannot end while this waits.
      count = static_cast<int>(blockList.size());
      break;
    }
    // Nothing has been claimed yet, so a partial result can simply be dropped and the search
    // repeated.
    blockList.clear();
    co_await Seconds(kRetrySeconds);
    blockList = FindTargets(count);
  }

  for (const TargetNormalPtr& block : blockList) {
    BlockObject& piece = *block->Obj();
    // A claim has several parts: the state, the held cell, the expected crush and the entry with
    // the target assistant.
    piece.SetState(BlockState::Transform);
    HoldCell(*piece.slot);
    expectCrushList.insert(piece);
    Targeting().AddITargetUser(*this, *block);
  }
}

Routine DirectedConverter::ConvertBlockCoroutine(TargetNormalPtr block) {
  if (const auto* row = BlockGenerator::GlobalDropInfo->Find(convertTo);
      isAffectByDropCount && row && (*row)->count <= 0) {
    // The drop budget for this kind is used up; a count of 0 also keeps HandOnRemainder from
    // launching another converter.
    count = 0;
    LetGo(*block);
    co_return;
  }
  // Charged before the flight, so that conversions starting after this one see the lower budget.
  // It is given back below if no block is made.
  BlockGenerator::ReduceDropInfo(convertTo);

  const Lease<Effect_FakeBlockFly> picture = dynamic_cast<Effect_FakeBlockFly*>(
      BoardManager::Instance().CreateEffect(slot->index, "FakeBlockFly", convertTo.ToString(), effectDelay));
  if (picture) {
    picture->GetNode().SetPosition(GetNode().Position() + spawnOffset);
    if (const BlockObject* piece = PlacedPiece(*block)) picture->SetTarget(&piece->slot->GetNode());
  }

  // Ends early when the piece is lost, and the test below then takes the failure path.
  for (float remaining = effectDelay; remaining > 0 && PlacedPiece(*block); remaining -= Time::Delta()) {
    LowerIntoCell(*block->Obj());
    co_await NextFrame();
  }

  if (BlockObject* made = PlacedPiece(*block) ? Replace(*block->Obj()) : nullptr) {
    createdBlockList.emplace_back(made);
    // The old piece's cell was the aim until now; the picture follows the new block from here.
    if (picture) picture->SetTarget(&made->GetNode());
  } else {
    Targeting().RemoveITargetUser(*this, *block);
    BlockGenerator::AddDropInfo(convertTo);
  }
}

BlockObject* DirectedConverter::Replace(BlockObject& piece) const {
  // The offset and the cell are read before Delete, and the new block takes over the same offset
  // within its cell.
  const Vec3 aboveCell = piece.GetNode().LocalPosition();
  const Vec2i cell = piece.slot->index;
  piece.info->OnHide({.nearCrush = true});
  piece.Delete(true);
  BlockObject* made = BoardManager::Instance().CreateBlock(cell, convertTo, false);
  if (made) made->GetNode().SetLocalPosition(aboveCell);
  return made;
}

void DirectedConverter::LetGo(const TargetBlock& block) {
  Targeting().RemoveITargetUser(*this, block);
  if (BlockObject* piece = PlacedPiece(block)) piece->SetState(BlockState::Normal);
}

void DirectedConverter::HandOnRemainder() const {
  // With a count of 5 and three blocks made, "2-S1" is passed on. The signed size keeps the result
  // negative, and not huge, when count was set to 0.
  const auto missing = count - std::ssize(createdBlockList);
  if (missing <= 0) return;
  auto& next = Launch<DirectedConverter>(slot->index, Kind(), fmt::format("{}-{}", missing, convertTo.ToString()));
  next.spawnOffset = {Global::SlotOffset / 2, Global::SlotOffset / 2, 0};
  // The successor searches until it finds the full number or the level is decided and the board
  // stable.
  next.isWaitIfCannotCreateExactAmount = true;
}

}  // namespace Pebblegrid
