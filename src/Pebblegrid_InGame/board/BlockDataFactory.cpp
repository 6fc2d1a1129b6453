/*
 * Gathers the registered kinds of piece in one list and, when a table is first asked for, turns
 * that list into lookups by id and by type. The id table is the root: the hash index, the type
 * table and the editor's list of pieces are all built from it. Each table is built once and kept,
 * so a kind registered after that is not found.
 */
#include "Pebblegrid_InGame/board/BlockDataFactory.h"

#include <unordered_map>

#include "Pebblegrid_InGame/board/Slot_Normal.h"
#include "Pebblegrid_InGame/board/Slot_SpecialArea.h"
#include "Pebblegrid_InGame/board/Slot_Transparent.h"
#include "Platform/core/TypeName.h"

namespace Pebblegrid {
namespace {

/// The order of the kinds wherever they are listed, as in the editor's palette. Kinds that are not here follow by id.
constexpr std::string_view kKindOrder[] = {
    "X",   "C1",  "N",   "O22", "O18", "O23", "O45", "O25", "O26", "O7",  "O1",  "O3",  "O43", "O48", "O16",
    "O12", "O30", "O2",  "O8",  "O28", "O24", "O29", "O34", "O33", "O31", "O44", "O40", "O41", "O32", "O47",
    "O35", "O13", "O4",  "O5",  "O15", "O19", "O6",  "O14", "O36", "O17", "O37", "O38", "O27", "O42", "O11",
    "O46", "O9",  "O20", "O21", "F1",  "F3",  "F2",  "V2",  "V1",  "V3",  "S2",  "S3",  "S1",  "S4"};

/// Filled before `main`, in whatever order the linker chose.
std::vector<BlockKind>& Registered() {
  // Local to the function, so the first registration constructs it, whichever source file's
  // statics run first.
  static std::vector<BlockKind> kinds;
  return kinds;
}

OrderedMap<std::string, BlockKind> BuildBlockTable() {
  std::vector<std::pair<std::string, BlockKind>> kinds;
  for (const BlockKind& kind : Registered()) kinds.emplace_back(kind.create()->BlockID(), kind);
  // An id's place in `kKindOrder` sorts first and its text second. "N" gets 2; unlisted ids all
  // get the list's length and so come last, compared as text: "Z10" before "Z9".
  std::ranges::stable_sort(kinds, {}, [](const auto& entry) {
    return std::pair(std::ranges::find(kKindOrder, entry.first) - std::begin(kKindOrder), entry.first);
  });

  OrderedMap<std::string, BlockKind> table;
  for (const auto& [id, kind] : kinds)
    if (!table.TryAdd(id, kind))
      throw std::logic_error(fmt::format("{} and {} share the id \"{}\"", table.at(id).className, kind.className, id));
  return table;
}

template <class Kind>
std::pair<std::string, SlotKind> SlotEntry() {
  return {Kind().SlotID(), {TypeName(typeid(Kind)), []() -> SlotPtr { return std::make_shared<Kind>(); }}};
}

}  // namespace

bool BlockDataFactory::Register(BlockKind kind) {
  Registered().push_back(std::move(kind));
  // The result lets `REGISTER_BLOCK` make the call as the initialiser of a static.
  return true;
}

const OrderedMap<std::string, BlockKind>& BlockDataFactory::BlockIDTypeHash() {
  static const auto kTable = BuildBlockTable();
  return kTable;
}

const BlockKind* BlockDataFactory::FindKind(std::string_view id) {
  // The keys are views of the table's own strings and the values point at its entries, so the
  // table must stay unchanged once built.
  static const auto kIndex = [] {
    std::unordered_map<std::string_view, const BlockKind*> index;
    for (const auto& [name, kind] : BlockIDTypeHash()) index.emplace(name, &kind);
    return index;
  }();
  const auto found = kIndex.find(id);
  return found == kIndex.end() ? nullptr : found->second;
}

const OrderedMap<std::type_index, std::string>& BlockDataFactory::BlockTypeHashID() {
  static const auto kTable = [] {
    OrderedMap<std::type_index, std::string> table;
    for (const auto& [id, kind] : BlockIDTypeHash()) table.TryAdd(kind.type, id);
    return table;
  }();
  return kTable;
}

const OrderedMap<std::string, SlotKind>& BlockDataFactory::SlotIDTypeHash() {
  static const OrderedMap<std::string, SlotKind> kTable{SlotEntry<Slot_Normal>(), SlotEntry<Slot_SpecialArea>(),
                                                        SlotEntry<Slot_Transparent>()};
  return kTable;
}

std::vector<BlockPtr> BlockDataFactory::GetAllTypeBlocks() {
  std::vector<BlockPtr> pieces;
  for (const auto& [id, kind] : BlockIDTypeHash())
    if (BlockPtr piece = kind.create(); !piece->IsHideFromMapTool()) pieces.push_back(std::move(piece));
  // The layer is negated to put higher ones first: layers 2 and 1 sort as -2 and -1. Full ties
  // keep the table's order.
  std::ranges::stable_sort(pieces, {}, [](const BlockPtr& piece) {
    return std::pair(-static_cast<int>(piece->Layer()), piece->MaptoolOrder());
  });
  return pieces;
}

std::vector<SlotPtr> BlockDataFactory::GetAllTypeSlots() {
  std::vector<SlotPtr> cells;
  for (const auto& [id, kind] : SlotIDTypeHash()) cells.push_back(kind.create());
  std::ranges::stable_sort(cells, {}, &Slot::MaptoolOrder);
  return cells;
}

}  // namespace Pebblegrid
