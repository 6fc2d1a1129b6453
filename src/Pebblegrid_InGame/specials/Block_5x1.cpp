#include "Pebblegrid_InGame/specials/Block_5x1.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/BlockConverter.h"
#include "Pebblegrid_InGame/specials/Launch.h"

namespace Pebblegrid {
namespace {

/// Just long enough for the hold to be set before the converter looks at it.
constexpr float kCascadeCreateDelaySeconds = 0.01f;
constexpr float kHoldCheckSeconds = 0.2f;
constexpr int kMaxHoldChecks = 8;

bool HoldsRainbow(const SlotObject* cell) {
  const BlockObject* piece = cell ? cell->Blocks[Layer::Block] : nullptr;
  return piece && piece->info->BlockID() == Block_5x1::kId;
}

bool IsDropping(const SlotObject* cell) {
  if (cell->generator && !cell->Blocks[Layer::Block]) return true;
  if (cell->Blocks.Find([](const BlockObject& piece) { return piece.State() == BlockState::Drop; })) return true;
  // A ball that waits for its converter has room below it, but is not going anywhere.
  return cell->FindDropSlot() && !HoldsRainbow(cell);
}

}  // namespace

REGISTER_BLOCK(Block_5x1);

bool Block_5x1::IsCrushOnUserInput() const {
  const SlotObject* cell = Cell();
  if (!cell || BoardManager::Instance().IsExistNormalBlockInBoard()) return true;
  return std::ranges::none_of(Directions::Cardinal,
                              [&](Direction side) { return HoldsRainbow(cell->connectedSlots[side]); });
}

Routine Block_5x1::Crush(CrushInfo info) {
  HideAndHoldCell();
  const Ref<SlotObject> cell = Cell();
  const Lease<BlockConverter> converter =
      Launch<BlockConverter>(cell->index, Activates::Special_5x1, "", info.userCrush ? 0 : kCascadeCreateDelaySeconds,
                             Activate::SpreadKeyOf(info.spreadBlock));
  const int crushId = converter ? converter->originCrushId : info.id;
  if (converter && !info.userCrush && InGameManager::Instance().state != GameState::Stop) {
    converter->isWait = true;
    converter->StartRoutine(WaitWhenCrushedNotUserInputCoroutine(converter));
  }
  co_await While([converter] { return converter && !converter->isEnd; });

  ReleaseCell();
  // With no hit points left it absorbs nothing, so this also reaches the floor beneath it.
  co_await Block::Crush(
      {.id = crushId, .block = shared_from_this(), .spreadBlock = cell->AnySpreadBlock(), .nearCrush = true});
}

Routine Block_5x1::WaitWhenCrushedNotUserInputCoroutine(Lease<BlockConverter> converter) {
  for (int check = 0; check < kMaxHoldChecks; ++check) {
    co_await Seconds(kHoldCheckSeconds);
    if (IsBoardNotDropState()) break;
  }
  converter->isWait = false;
}

bool Block_5x1::IsBoardNotDropState() { return std::ranges::none_of(BoardManager::Instance().slotList, IsDropping); }

}  // namespace Pebblegrid
