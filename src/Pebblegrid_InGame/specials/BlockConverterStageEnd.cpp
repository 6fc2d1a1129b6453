/*
 * Spends the moves that are left on special pieces and then sets off specials until none remains
 * and the board is settled. Initialize prepares the pieces, and ActivateCoroutine holds the target
 * cells, starts one staggered conversion for each target and then runs the waves. The conversions
 * share moveCount, which is both the number on the panel and the index into the prepared list. The
 * trails in effectList and the waiting specials in wave are kept as members so that
 * DespawnCoroutine can tidy them up after a tap in mid-sequence.
 */
#include "Pebblegrid_InGame/specials/BlockConverterStageEnd.h"

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Pebblegrid_InGame/view/Effect_TrailTarget.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr std::array blockKeys{"S1", "S3"};
constexpr float kConversionGapSeconds = 0.2f;
constexpr float kThrowSeconds = 0.3f;
constexpr float kPauseBeforeWavesSeconds = 1;
constexpr float kCrushGapSeconds = 0.05f;
constexpr float kWaveGapSeconds = 0.5f;

}  // namespace

REGISTER_COMPONENT(BlockConverterStageEnd);

void BlockConverterStageEnd::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                        const std::string& spreadBlockKeyID) {
  isSkip = false;
  // Two swaps that overlap can spend the last move twice.
  moveCount = std::max(0, InGameManager::Instance().move.Count());
  randomSpecialKeyList = GetRandomSpecialBlockKey(moveCount);
  effectList.clear();
  wave.clear();
  Activate::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

std::vector<BlockPtr> BlockConverterStageEnd::GetRandomSpecialBlockKey(int count) {
  std::vector<BlockPtr> pieces;
  for (int i = 0; i < count; ++i) {
    // A draw of 0 gives the rocket S1, and 1 gives the bomb S3.
    const int kind = LWRandom::GetUniversalRandomValue(0, static_cast<int>(blockKeys.size()));
    pieces.push_back(BlockKey(blockKeys[kind], "").GetNewBlock());
  }
  return pieces;
}

std::vector<TargetNormalPtr> BlockConverterStageEnd::GetNormalBlocks() {
  const InGameManager& game = InGameManager::Instance();
  // One target is asked for each move, but a board with few coloured pieces may yield fewer.
  return game.targetAssistant->GetNormalTargetRandom(Time::Frame(), game.move.Count(), {.isExceptOrange = true});
}

Routine BlockConverterStageEnd::ActivateCoroutine() {
  moveTextUIPosition = InGameManager::Instance().modePanel->GetUIPosition();
  co_await WaitCreateDelay();

  const std::vector<TargetNormalPtr> targets = GetNormalBlocks();
  // Every cell is held before the first conversion starts, because the later ones wait long: the
  // tenth target has a delay of 1.8 s.
  for (const TargetNormalPtr& target : targets) HoldCell(*target->Obj()->slot);
  float effectDelay = 0;
  for (const TargetNormalPtr& target : targets) {
    StartRoutine(ConvertBlockCoroutine(target->Obj(), effectDelay));
    effectDelay += kConversionGapSeconds;
  }
  // Three targets start at 0, 0.2 and 0.4 s and this waits 0.6 s. The last throw lands at 0.7 s,
  // which the pause that follows covers before the cells are released.
  if (effectDelay > 0) co_await Seconds(effectDelay);
  co_await Seconds(kPauseBeforeWavesSeconds);
  ReleaseCells();

  const BoardManager& board = BoardManager::Instance();
  // With no special on the board a wave does nothing, so the loop then just waits, 0.5 s at a
  // time, for the board to settle.
  while (board.IsBoardContainsAnySpecialBlocks() || !InGameManager::Instance().IsBoardSettled()) {
    co_await CrushWave();
    co_await Seconds(kWaveGapSeconds);
  }
  OnDespawn();
}

Routine BlockConverterStageEnd::ConvertBlockCoroutine(Lease<BlockObject> block, float delay) {
  if (delay > 0) co_await Seconds(delay);
  // The piece can disappear during any wait, so the lease and its slot are tested again after each
  // one.
  if (!block || !block->slot) co_return;

  BoardManager& board = BoardManager::Instance();
  Audio::PlaySound("remaining_moves_count");
  const Lease<Effect_TrailTarget> trail =
      dynamic_cast<Effect_TrailTarget*>(board.CreateEffect(board.firstSlot->index, "GameEnd-Throw"));
  if (!trail) co_return;
  trail->GetNode().SetPosition(moveTextUIPosition);
  // Aims at the cell's node and not at the piece, which is deleted when the throw ends.
  trail->SetTarget(&block->slot->GetNode());
  // Listed before the wait, so that a skip during the throw still finds the trail.
  effectList.emplace_back(block, trail);
  co_await Seconds(kThrowSeconds);
  if (!block || !block->slot) {
    if (trail) trail->OnDespawn();
    co_return;
  }

  // Lowered before it is used as an index: with three moves the conversions take entries 2, 1 and
  // 0, and the panel shows the same numbers.
  --moveCount;
  Audio::PlaySound("remaining_moves_count_pop");
  Haptics::Play(HapticPreset::LightImpact);
  const Vec2i cell = block->slot->index;
  block->Delete(true);
  BlockObject* special = board.CreateBlock(cell, randomSpecialKeyList.at(moveCount)->BlockID(), "", false);
  if (trail && special) {
    trail->SetTarget(&special->GetNode());
    // RemoveTrail looks up a trail by its piece, so the trail is listed again under the new one.
    effectList.emplace_back(special, trail);
  }
  InGameManager::Instance().modePanel->UpdateState(moveCount);
}

Routine BlockConverterStageEnd::CrushWave() {
  wave.clear();
  for (BlockObject* special : BoardManager::Instance().GetSpecialBlocks()) {
    // One that is going off already is left to it.
    if (special->State() == BlockState::Transform) continue;
    // The whole wave is marked before the first goes off, and each is set back to Normal just
    // before its own turn.
    special->SetState(BlockState::Transform);
    wave.emplace_back(special);
  }
  for (Lease<BlockObject>& waiting : wave) {
    // Emptying the entry takes this special out of the wave, so DespawnCoroutine resets only those
    // that still wait.
    BlockObject* special = std::exchange(waiting, nullptr);
    if (!special || !special->slot) continue;
    RemoveTrail(*special);
    special->SetState(BlockState::Normal);
    OnBlockCrush(*special);
    special->slot->info->OnCrush({.spreadBlock = slot->AnySpreadBlock(), .nearCrush = true, .specialCrush = true});
    co_await Seconds(kCrushGapSeconds);
  }
}

void BlockConverterStageEnd::RemoveTrail(const BlockObject& block) {
  for (const auto& [piece, trail] : effectList)
    if (piece == &block && trail) trail->OnDespawn();
}

void BlockConverterStageEnd::Update() {
  if (!InputAssistant::IsTouchDown()) return;
  // Must be set before OnDespawn, which passes the flag on by value. A routine that already waits
  // for the board keeps its old value, and the tap starts a second one that does not wait.
  isSkip = true;
  OnDespawn();
}

void BlockConverterStageEnd::OnDespawn() { StartRoutine(DespawnCoroutine(isSkip)); }

Routine BlockConverterStageEnd::DespawnCoroutine(bool isSkipped) {
  co_await Until([isSkipped] { return isSkipped || InGameManager::Instance().IsBoardSettled(); });
  // After a skip nothing may stay held, or the board would never come to rest.
  for (BlockObject* special : wave)
    if (special) special->SetState(BlockState::Normal);
  for (const auto& [piece, trail] : effectList)
    if (trail) trail->OnDespawn();
  Activate::OnDespawn();
}

}  // namespace Pebblegrid
