#include "Pebblegrid_InGame/level/BlockGenerator.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Platform/core/Time.h"

namespace Pebblegrid {
namespace {

/// What falls in after a level is won, whatever its table says.
constexpr std::array kVictoryColors{BlockColor::R, BlockColor::Y, BlockColor::B, BlockColor::G, BlockColor::P};

/// The key's row. `place` is where the key stood in the table the last time: the table is mostly unchanged since, and a
/// look there spares the search. Whatever has changed, the row found is the one the table holds for the key now.
const DropInfo& RowOf(const BlockKey& key, size_t& place) {
  const BlockGenerator::DropTable& table = *BlockGenerator::GlobalDropInfo;
  if (place < table.size())
    if (const auto& [at, row] = table.begin()[place]; at == key) return *row;
  for (auto entry = table.begin(); entry != table.end(); ++entry)
    if (entry->first == key) {
      place = static_cast<size_t>(entry - table.begin());
      return *entry->second;
    }
  throw FormatError(fmt::format("board.generates: {} has no row in the spawn table", key.ToString()));
}

/// Where the key stands in the table now, or past its end for none.
size_t PlaceOf(const BlockKey& key) {
  const BlockGenerator::DropTable& table = *BlockGenerator::GlobalDropInfo;
  const auto entry = std::find_if(table.begin(), table.end(), [&key](const auto& row) { return row.first == key; });
  return static_cast<size_t>(entry - table.begin());
}

/// The keys of the rows that may fill a new board and pass the test, in a weighted random order.
std::vector<BlockKey> DrawFillOrder(auto isWanted) {
  std::vector<std::pair<BlockKey, int>> weighted;
  for (const auto& [key, row] : *BlockGenerator::GlobalDropInfo)
    if (row->firstGenerate && isWanted(*row)) weighted.emplace_back(key, row->rate);
  return Util::RandomizeListByWeight(std::move(weighted));
}

}  // namespace

void BlockGenerator::SetGlobalDrop(const std::vector<DropInfoPtr>& rows) {
  DropTable table;
  for (const DropInfoPtr& row : rows) {
    const BlockKey key(row->id, row->parameter);
    if (key.id.empty()) throw FormatError("board.globalGenerates: a row has no id");
    if (!table.TryAdd(key, row))
      throw FormatError(fmt::format("board.globalGenerates: {} has two rows", key.ToString()));
  }
  *GlobalDropInfo = std::move(table);
  *IsDynamicActivatedLeastOnce = false;
}

void BlockGenerator::ReduceDropInfo(const BlockKey& key) {
  if (const DropInfoPtr* row = GlobalDropInfo->Find(key); row && (*row)->count > 0) --(*row)->count;
}

void BlockGenerator::AddDropInfo(const BlockKey& key) {
  if (const DropInfoPtr* row = GlobalDropInfo->Find(key); row && (*row)->count >= 0) ++(*row)->count;
}

BlockGenerator::FillOrder::FillOrder() {
  for (const auto& [key, row] : *GlobalDropInfo)
    if (row->firstGenerate) rows.emplace_back(key, row);
}

const std::vector<const BlockKey*>& BlockGenerator::FillOrder::Draw() {
  weighted.clear();
  for (const auto& [key, row] : rows)
    if (row->count != 0) weighted.emplace_back(&key, row->rate);
  Util::RandomizeListByWeight(weighted, ordered);
  return ordered;
}

std::vector<BlockKey> BlockGenerator::GetBlockKeysCanCreateLeastCountFromGlobal(int count) {
  return DrawFillOrder([count](const DropInfo& row) {
    return row.id == Block_Normal::kId && (row.count == DropInfo::kUnlimited || row.count >= count);
  });
}

void BlockGenerator::Initialize(SlotObject* cell, const SlotDropInfo& info) {
  if (info.blocks.empty()) return Destroy();
  slot = cell;
  specificDropInfo = info.blocks;
  // Where each key stands in the table, found now rather than at the column's first draw: a clear that empties many
  // columns at once would otherwise search the table for every key of each of them in that frame.
  rowPlaces.clear();
  for (const BlockKey& key : specificDropInfo) rowPlaces.push_back(PlaceOf(key));
  // Room for every key's weight now: the first draws come when a clear empties many columns at once, and growing the
  // list there would fall into that frame.
  drawWeights.reserve(specificDropInfo.size());
  presetDropInfo.clear();
  for (const std::string& preset : info.presets) presetDropInfo.emplace_back(preset);
}

BlockKey BlockGenerator::GetBlockKeyToCreate() {
  if (IsGameEndWithSuccess()) {
    const int index = LWRandom::GetUniversalRandomValue(0, static_cast<int>(kVictoryColors.size()));
    return {std::string(Block_Normal::kId), ColorLetter(kVictoryColors[index])};
  }
  if (!presetDropInfo.empty()) {
    BlockKey preset = std::move(presetDropInfo.front());
    presetDropInfo.pop_front();
    return preset;
  }

  // Asked at every draw, because the player falls behind and catches up during a play.
  if (!IsDynamicBalanceActive()) {
    drawWeights.clear();
    for (size_t i = 0; i < specificDropInfo.size(); ++i)
      if (const DropInfo& row = RowOf(specificDropInfo[i], rowPlaces[i]); row.count != 0)
        drawWeights.emplace_back(&specificDropInfo[i], static_cast<float>(row.rate));
    const BlockKey* drawn = Util::RandomizeObjectByWeight(drawWeights);
    return drawn ? *drawn : BlockKey();
  }

  dynamicWeights.clear();
  for (size_t i = 0; i < specificDropInfo.size(); ++i)
    if (const DropInfo& row = RowOf(specificDropInfo[i], rowPlaces[i]); row.count != 0)
      dynamicWeights[specificDropInfo[i]] = static_cast<float>(row.rate);
  *IsDynamicActivatedLeastOnce = true;
  return InGameManager::Instance().dynamicBalanceAssistant->GetBlockKey(std::move(dynamicWeights));
}

std::vector<BlockKey> BlockGenerator::GetBlockKeyToCreate(int variety) const {
  std::vector<std::pair<BlockKey, int>> weighted;
  for (size_t i = 0; i < specificDropInfo.size(); ++i)
    if (const DropInfo& row = RowOf(specificDropInfo[i], rowPlaces[i]); row.count != 0)
      weighted.emplace_back(specificDropInfo[i], row.rate);
  std::vector<BlockKey> keys = Util::RandomizeListByWeight(std::move(weighted));
  keys.resize(std::clamp(variety, 0, static_cast<int>(keys.size())));
  return keys;
}

bool BlockGenerator::IsDroppableNewBlock() const {
  return !slot->IsLocked() && !slot->Blocks[Layer::Block] && dropWaitTime > Global::DropDelay;
}

bool BlockGenerator::IsExhausted() const {
  if (IsGameEndWithSuccess() || !presetDropInfo.empty()) return false;
  for (size_t i = 0; i < specificDropInfo.size(); ++i)
    if (const DropInfo& row = RowOf(specificDropInfo[i], rowPlaces[i]); row.count != 0 && row.rate > 0) return false;
  return true;
}

bool BlockGenerator::IsGameEndWithSuccess() {
  const InGameManager& game = InGameManager::Instance();
  return game.state == GameState::Success || (game.isSuccess && game.state == GameState::Stop);
}

bool BlockGenerator::IsDynamicBalanceActive() {
  const DynamicBalanceAssistant* assistant = InGameManager::Instance().dynamicBalanceAssistant;
  return assistant && assistant->IsDynamicBalanceActive();
}

void BlockGenerator::LateUpdate() {
  if (!slot) return;
  dropWaitTime += Time::Delta();
  if (IsDroppableNewBlock() && !Spawn()) return;
  lastBlock = slot->Blocks[Layer::Block];
}

bool BlockGenerator::Spawn() {
  BlockObject* piece = BoardManager::Instance().CreateBlock(slot->index, GetBlockKeyToCreate());
  if (!piece) return false;

  piece->GetNode().SetPosition(slot->GetNode().Position() + Vec3(0, Global::SlotOffset, 0));
  // The speed that the piece ahead had when it was here, so that the two never meet.
  piece->dropSpeed = lastBlock ? lastBlock->dropSpeed - Global::DropDelay * Global::Velocity : Global::MinVelocity;
  piece->SetState(BlockState::Drop);
  dropWaitTime = 0;
  return true;
}

}  // namespace Pebblegrid
