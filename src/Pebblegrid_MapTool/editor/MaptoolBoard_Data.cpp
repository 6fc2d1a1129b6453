// What the edited board holds, as counts and as the texts of a level record.

#include "Pebblegrid_InGame/board/Block_Blank.h"
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid::Maptool {
namespace {

// A floor piece with this collect key marks its cell as painted, and a goal piece with it is sized
// in cells instead of pieces.
constexpr std::string_view kPaintKey = "F2";

template <class Texts>
std::string Joined(const Texts& texts, std::string_view separator) {
  return fmt::format("{}", fmt::join(texts, separator));
}

/// One field for every position, column by column from the bottom up.
std::string CellList(int width, int height, const std::function<std::string(Vec2i)>& fieldOf) {
  // Cells without content still get an empty field, so the field of a position is always at index
  // x * height + y. On a board 2 wide and 3 high, (1, 0) is at index 3.
  std::vector<std::string> fields;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) fields.push_back(fieldOf({x, y}));
  return Joined(fields, ",");
}

// Adds up all entries that share an id, because keys that differ only in their parameter are
// counted apart.
int SumOfKind(const MaptoolBoard::KeyCounts& counts, const std::string& id) {
  int sum = 0;
  for (const auto& [key, count] : counts)
    if (key.id == id) sum += count;
  return sum;
}

}  // namespace

MaptoolBoard::KeyCounts MaptoolBoard::GetAllBlocks() const {
  KeyCounts counts;
  for (const MaptoolBlock* piece : Pieces())
    if (const Block& info = *piece->BlockInfo; !info.IsCommonBlock() && info.BlockID() != Block_Blank::kId)
      ++counts[BlockKey(info)];
  return counts;
}

// Counts every mention, so a key that one point lists twice adds 2.
MaptoolBoard::KeyCounts MaptoolBoard::GetAllPresetBlocks() const {
  KeyCounts counts;
  for (const auto& [pos, point] : dropPoints)
    for (const std::string& text : point->presetParams) ++counts[BlockKey(text)];
  return counts;
}

int MaptoolBoard::GetEqualBlockCount(const Block& piece) const {
  return static_cast<int>(std::ranges::count_if(Pieces(), [&](const MaptoolBlock* placed) {
    return placed->BlockInfo->Layer() == piece.Layer() && placed->BlockInfo->IsEqualBlockInMissionInfo(&piece);
  }));
}

// Matches by layer and collect key, and adds up weights beside the plain count. Two matching
// pieces of weight 3 give a `blockCount` of 2 and a `missionCost` of 6.
MissionCostInfo MaptoolBoard::GetBoardMissionCost(const Block& piece) const {
  MissionCostInfo cost;
  for (const MaptoolBlock* placed : Pieces()) {
    const Block& info = *placed->BlockInfo;
    if (info.Layer() != piece.Layer() || info.CollectKey() != piece.CollectKey()) continue;
    ++cost.blockCount;
    cost.missionCost += info.GetMissionWeight();
  }
  return cost;
}

// Goes through the existing cells only. A cell drops out if its slot is not a common one, if its
// floor is painted already, or if an uncrushable piece stands on it. A large piece is found at
// each cell it covers, so an uncrushable one takes out all of them.
int MaptoolBoard::GetRemainCountFloorPaintInSlot() const {
  return static_cast<int>(std::ranges::count_if(slots, [this](const auto& entry) {
    const MaptoolBlock* floor = GetBlock(entry.first, Layer::Floor);
    const MaptoolBlock* piece = GetBlock(entry.first, Layer::Block);
    return entry.second->SlotInfo->IsCommonSlot() && !(floor && floor->BlockInfo->CollectKey() == kPaintKey) &&
           !(piece && piece->BlockInfo->IsUnCrushable());
  }));
}

// The order of the cases matters: paint is counted in cells, and some pieces supply a fixed count,
// before any pieces are added up. With a spawn limit of 5, 2 presets and 3 on the board the sum is
// 10; a piece that multiplies with a tracking count of 4 makes it 40.
int MaptoolBoard::GetExpectedGoalCount(const Block& piece, const KeyCounts& spawnLimits) const {
  if (piece.CollectKey() == kPaintKey) return GetRemainCountFloorPaintInSlot();
  if (piece.IsMapToolAutoTrackingOnlyCountLogic()) return piece.GetMapToolAutoTrackingCount();
  const std::string id = piece.BlockID();
  const int pieces = SumOfKind(spawnLimits, id) + SumOfKind(GetAllPresetBlocks(), id) + GetEqualBlockCount(piece);
  return piece.IsMapToolAutoTrackingCountMultiply() ? pieces * piece.GetMapToolAutoTrackingCount() : pieces;
}

std::string MaptoolBoard::GetSlotData() const {
  return CellList(Width, Height, [this](Vec2i pos) {
    const MaptoolSlot* cell = slots.ValueOr(pos);
    return cell ? cell->SlotInfo->SlotID() : std::string();
  });
}

std::string MaptoolBoard::GetBlockData() const {
  return CellList(Width, Height, [this](Vec2i pos) {
    std::vector<std::string> keys;
    // A large piece is listed at every cell it covers but written only at its own `Pos`, or it
    // would appear in the record several times.
    for (const auto& [layer, piece] : blocks.ValueOr(pos))
      if (piece->Pos == pos) keys.push_back(BlockKey::ToString(*piece->BlockInfo));
    return Joined(keys, "|");
  });
}

std::string MaptoolBoard::GetGeneratorData(const OrderedSet<std::string>& totalList) const {
  std::vector<std::string> entries;
  for (const auto& [pos, point] : dropPoints) {
    OrderedSet<std::string> allowed = totalList;
    for (const std::string& key : point->excludeBlockParams) allowed.erase(key);
    // The presets of such a point are left out with it.
    if (allowed.empty()) continue;
    // A point at (2, 7) that allows A and B and has the preset C becomes "2:7-A-B|C"; without
    // presets the part from the bar on is missing.
    entries.push_back(fmt::format("{}:{}-{}", pos.x, pos.y, Joined(allowed, "-")));
    if (!point->presetParams.empty()) entries.back() += "|" + Joined(point->presetParams, "-");
  }
  return Joined(entries, ",");
}

}  // namespace Pebblegrid::Maptool
