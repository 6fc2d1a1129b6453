#include "Pebblegrid_InGame/board/BoardManager.h"

#include <limits>
#include <ranges>

#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/Block_Blank.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/Slot_Normal.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Pebblegrid_InGame/match/Match_NormalCrush.h"
#include "Pebblegrid_InGame/specials/AreaBreaker.h"
#include "Pebblegrid_InGame/specials/Booster.h"
#include "Pebblegrid_InGame/view/AutoTile.h"
#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {
namespace {

/// Pieces that have left their cells keep their objects a little longer.
constexpr int kSparePieceObjects = 10;
constexpr std::pair<std::string_view, int> kSpecialViewCounts[] = {
    {"Block_2x2", 10}, {"Block_3x3", 10}, {"Block_4x1", 10}, {"Block_5x1", 5}};
constexpr int kCellsPerCrushEffect = 4;
constexpr int kCellsPerCommonEffect = 5;

const ComponentDictionary* PartsOf(const Template& view) {
  return view ? view.Prototype().Get<ComponentDictionary>() : nullptr;
}

void RequireEveryCell(Vec2i listed, Vec2i size, std::string_view field) {
  if (size.x > 0 && size.y > 0 && listed != size)
    throw FormatError(fmt::format("board.{}: needs {} entries", field, size.x * size.y));
}

bool NeedsFirstPiece(const SlotObject& cell) {
  return cell.info->IsFirstBlockCreateSlot() && !cell.isFirstBlockCreated;
}

/// The pieces that the fill tries in the cells, each made once for the whole board where that draws nothing: a
/// trial only reads its piece, and only a coloured piece can make a line. A piece of no named colour draws its colour
/// as it is made, so it is made for each trial, as is any other kind, whose making may draw too.
class TrialPieces {
public:
  MatchResultPtr Try(SlotObject& cell, const BlockKey& key) {
    auto found = std::ranges::find(made, &key, &Made::key);
    if (found != made.end() && found->piece) return cell.GetFakeMatchResultWhenBoardInitialize(*found->piece);
    const BlockPtr piece = key.GetNewBlock();
    if (found == made.end()) {
      const bool isKept = std::dynamic_pointer_cast<Block_Normal>(piece) && ParseEnum<BlockColor>(key.parameter);
      made.push_back({.key = &key, .piece = isKept ? piece : nullptr});
    }
    return piece ? cell.GetFakeMatchResultWhenBoardInitialize(*piece) : nullptr;
  }

private:
  struct Made {
    const BlockKey* key;
    /// Null for a key that is made afresh for each trial.
    BlockPtr piece;
  };
  std::vector<Made> made;
};

/// The first key in a new order of the fill that makes no line in the cell, or the blank piece.
const BlockKey& GetBlankRandomizedBlockKey(SlotObject& cell, BlockGenerator::FillOrder& order, TrialPieces& trials) {
  static const BlockKey blank(Block_Blank::kId);
  for (const BlockKey* key : order.Draw())
    if (!trials.Try(cell, *key)) return *key;
  return blank;
}

}  // namespace

void BoardManager::Initialize(const MapData& data) {
  RequireEveryCell(data.slots.Size(), data.size, "slots");
  RequireEveryCell(data.blocks.Size(), data.size, "blocks");
  TearDown();
  map = data;
  isInputLock = false;
  try {
    Build();
  } catch (...) {
    TearDown();
    throw;
  }
}

void BoardManager::OnDestroy() {
  ReleasePieces();
  MonoSingleton::OnDestroy();
}

void BoardManager::ReleasePieces() {
  const std::vector<BlockObject*> pieces = GetBlocks();
  blocks.clear();
  listedColours.fill(0);
  listedOddPlain = 0;
  fallingPieces = 0;
  for (BlockObject* piece : pieces) piece->isListed = false;
  for (const BlockObject* piece : pieces) piece->info->OnLeaveBoard();
}

void BoardManager::ReturnBoardObjects() {
  // The board's objects serve the next board, as a piece's do when it leaves in play, instead of being made again for
  // it: the pieces and their views first, then whatever else stands in the cells (their views, effects and
  // activations), and the cells last, once nothing on the board can reach them. What the pool did not make stays with
  // the group and goes with it.
  ObjectGenerator& pool = ObjectGenerator::Instance();
  // What was given back in this frame still stands in its cell until it is parked.
  pool.ParkReturned();
  // Each child leaves its parent as it goes, so the children are listed first; one list serves every object.
  std::vector<Node*> children;
  const auto listChildren = [&children](const Node& parent) -> const std::vector<Node*>& {
    children.clear();
    for (int i = 0; i < parent.ChildCount(); ++i) children.push_back(&parent.Child(i));
    return children;
  };
  for (SlotObject* cell : slotList) {
    if (!cell) continue;
    for (int layer = 0; layer <= static_cast<int>(cell->Blocks.TopLayer()); ++layer)
      if (BlockObject* piece = cell->Blocks[layer]; piece && piece->slot == cell) {
        for (Node* child : listChildren(piece->GetNode())) pool.UnActiveObject(child);
        pool.UnActiveObject(piece->GetNode());
      }
  }
  pool.ParkReturned();
  std::vector<Node*> held;
  for (SlotObject* cell : slotList) {
    if (!cell) continue;
    for (Node* child : listChildren(cell->GetNode()))
      if (pool.GetOriginObject(child)) {
        // A piece that left its cell in this frame, on its way back to the pool, still holds its view: it would carry
        // the view into the pool, still handed out, and bring it back under itself on a later board.
        if (child->Get<BlockObject>()) {
          held.clear();
          for (int i = 0; i < child->ChildCount(); ++i) held.push_back(&child->Child(i));
          for (Node* part : held) pool.UnActiveObject(part);
        }
        pool.UnActiveObject(child);
      } else {
        child->SetParent(slotGroup);
      }
  }
  pool.ParkReturned();
  // A cell takes on a spawner of its own, and drops what it knew of this board. Whatever still holds one from now on
  // finds it on the next board, so the players of this one (routines, listeners, the pool's objects) have let go. The
  // last first, so that each leaves the end of the group's list of children.
  for (SlotObject* cell : std::views::reverse(slotList)) {
    if (!cell) continue;
    // A level may place two spawners on one cell; the cell knows only the last.
    for (BlockGenerator* spawner : cell->GetNode().GetAll<BlockGenerator>()) spawner->Destroy();
    cell->Clear();
#ifndef NDEBUG
    if (!cell->IsLike(*objects.slotObject.Prototype().Get<SlotObject>()) || cell->GetNode().ChildCount() > 0) {
      fmt::print(stderr, "a cell given back to the pool holds more than a new one\n");
      std::abort();
    }
#endif
    pool.UnActiveObject(cell->GetNode());
  }
}

void BoardManager::TearDown() {
  ReleasePieces();
  ReturnBoardObjects();
  if (slotGroup) {
    // It lasts until the end of the frame, and must not act on the next board meanwhile.
    slotGroup->SetActive(false);
    slotGroup->EndLeases();
    slotGroup->Destroy();
  }
  slotGroup = nullptr;
  firstSlot = nullptr;
  slots = {};
  cellsInPlace = {};
  AreaBreaker::ForgetPlacesAhead();
  slotList.clear();
  cellWork.clear();
  // Its cells have been cleared, which unlinked them; a cell that went before that took its count with it.
  floorPieces = 0;
  workingCells.clear();
  generators.clear();
  workingActivates.clear();
  // A booster does not stand under a cell, so it would go on working on the next board.
  for (Booster* booster : std::exchange(workingBoosters, {}))
    if (booster) booster->Despawn();
  ObjectGenerator::Instance().ForgetDestroyedObjects();
}

void BoardManager::Build() {
  BlockGenerator::SetGlobalDrop(map.globalGenerates);
  ObjectPooling();
  AutoTile& background =
      ObjectGenerator::Instance().Take<AutoTile>(objects.slotGroup, boardParent ? *boardParent : GetNode());
  slotGroup = background.GetNode();
  CreateSlots();
  background.Initialize(map.size, map.difficulty);
  slotGroup->SetLocalPosition({Vec2(map.size * Global::SlotOffset) / -2.f, 0});

  CreateBlocks();
  CreateBlankRandomizedBlocks();
  CreateBlockGenerator();
  SetClosestGenerator();

  if (auto* hints = GetNode().Get<HintAssistant>()) hints->InitializeEvent();
  if (auto* shuffler = GetNode().Get<ShuffleAssistant>()) shuffler->InitalizeEvent();
}

void BoardManager::ObjectPooling() {
  ObjectGenerator& pool = ObjectGenerator::Instance();
  const int cellCount = map.size.x * map.size.y;
  // Each piece is made with a coloured view right after it, as most pieces wear one: a copy lies where the last one
  // ended, so the pieces a board starts with stand with views that lie beside them, and the passes over crushed or
  // falling pieces read one stretch of memory for each instead of two a megabyte or two apart. Later takes pair pieces
  // and views as they come back, so the pairing holds best for the first moves. Each kind still leaves the pool in the
  // order it was made.
  const Template colouredView = objects.blocks.GetValue(typeid(Block_Normal));
  // The rest in the order that they are made. The records are sized for all of it first.
  std::vector<std::pair<Template, int>> rest;
  rest.emplace_back(objects.slotObject, cellCount);
  rest.emplace_back(objects.collector, cellCount);
  rest.emplace_back(objects.slots.GetValue(typeid(Slot_Normal)), cellCount);
  for (const auto& [className, count] : kSpecialViewCounts) rest.emplace_back(objects.blocks.ValueOr(className), count);
  if (const ComponentDictionary* parts = PartsOf(colouredView))
    for (const auto& color : kEnumMembers<BlockColor>)
      rest.emplace_back(parts->GetEffect(Block_Normal::CrushEffectName(color.value)), cellCount / kCellsPerCrushEffect);
  const auto byBoard = [&](const ResourceInfo& entry) {
    const bool isBySize = entry.generateCount == ResourceInfo::kByBoardSize;
    rest.emplace_back(entry.objResource, isBySize ? cellCount / kCellsPerCommonEffect : entry.generateCount);
  };
  for (const auto& [key, entry] : objects.activates) byBoard(entry);
  for (const auto& [id, entry] : objects.effects) byBoard(entry);

  const auto lacking = [&pool](const Template& origin, int count) {
    return origin ? std::max(0, count - pool.IdleCount(origin)) : 0;
  };
  int toMake = lacking(objects.blockObject, cellCount + kSparePieceObjects) + lacking(colouredView, cellCount);
  for (const auto& [origin, count] : rest) toMake += lacking(origin, count);
  pool.ExpectMore(toMake);

  for (int made = 1; made <= cellCount + kSparePieceObjects; ++made) {
    pool.GenerateInAdvance(objects.blockObject, made);
    pool.GenerateInAdvance(colouredView, std::min(made, cellCount));
  }
  for (const auto& [origin, count] : rest) pool.GenerateInAdvance(origin, count);
}

void BoardManager::CreateSlots() {
  slots = Grid<Ref<SlotObject>>(map.size);
  cellsInPlace = Grid<CellInPlace>(map.size);
  for (int y = map.size.y - 1; y >= 0; --y)
    for (int x = 0; x < map.size.x; ++x)
      if (const std::string& id = map.slots[{x, y}]; !id.empty()) CreateSlot({x, y}, id);
  for (SlotObject* cell : slotList) cell->connectedSlots = Connected(cell->index);
  for (SlotObject* cell : slotList) cell->NoteGapsBeside();
  // Everything to be looked at once; the first pass clears what has nothing to do. The padding, for the passes that
  // read eight cells at once, never has work.
  constexpr size_t kPadding = sizeof(std::uint64_t);
  cellWork.assign((slotList.size() + kPadding - 1) / kPadding * kPadding, 0);
  std::fill_n(cellWork.begin(), slotList.size(), std::numeric_limits<SlotObject::Work>::max());
  floorPieces = 0;
  for (size_t i = 0; i < slotList.size(); ++i) {
    slotList[i]->work = &cellWork[i];
    slotList[i]->CountFloorIn(floorPieces);
  }
  workingCells.assign(slotList.begin(), slotList.end());
}

void BoardManager::CreateSlot(Vec2i pos, const std::string& id) {
  const SlotKind* kind = BlockDataFactory::SlotIDTypeHash().Find(id);
  if (!kind) throw FormatError(fmt::format("board.slots: no kind of cell has the id \"{}\"", id));

  ObjectGenerator& pool = ObjectGenerator::Instance();
  SlotObject& cell = pool.Take<SlotObject>(objects.slotObject, *slotGroup);
  cell.info = kind->create();
  cell.resourceObject = pool.Take<ResourceObject>(objects.ViewOf(*cell.info), cell.GetNode());
  cell.Initialize(pos);
  cell.info->Initialize(&cell);

  slots[pos] = cell;
  cellsInPlace[pos].cell = &cell;
  slotList.emplace_back(cell);
  if (!firstSlot) firstSlot = cell;
}

void BoardManager::CreateBlocks() {
  std::vector<BlockPtr> placed;
  for (SlotObject* cell : slots) {
    if (!cell) continue;
    if (!cell->info->IsFirstBlockCreateSlot()) {
      cell->RegisterDropTargets();
      continue;
    }
    for (const BlockKey& key : map.blocks[cell->index].blocks) {
      const BlockObject* piece = CreateBlock(cell->index, key, false);
      if (!piece)
        throw FormatError(
            fmt::format("board.blocks: no room for {} at {},{}", key.ToString(), cell->index.x, cell->index.y));
      placed.push_back(piece->info);
    }
  }

  for (const SlotObject* cell : slotList)
    for (const BlockObject* piece : cell->Blocks.Exists()) piece->info->SetShape(*piece->resourceObject, cell->index);
  PrepareViews(placed);
}

void BoardManager::PrepareViews(const std::vector<BlockPtr>& placed) {
  OrderedMap<Template, int> obstacleCounts;
  OrderedMap<std::string, int> expectedCounts;
  const auto expect = [&](const Block::AdvanceInfo& advance) { expectedCounts[advance.key.id] += advance.count; };
  for (const BlockPtr& piece : placed) {
    expect(piece->GenerateAdvanceBlockIdInfo());
    if (!piece->IsCommonBlock()) ++obstacleCounts[objects.ViewOf(*piece)];
  }
  for (const MissionPtr& goal : InGameManager::Instance().missions)
    expect(goal->block->GenerateAdvanceBlockIdInfo(*goal));

  ObjectGenerator& pool = ObjectGenerator::Instance();
  for (const auto& [view, count] : obstacleCounts)
    if (const ComponentDictionary* parts = PartsOf(view))
      for (const Template& effect : parts->Effects()) pool.GenerateInAdvance(effect, count);
  // A goal may ask for any number, but no more can be on show than the board has cells.
  for (const auto& [id, count] : expectedCounts)
    if (const BlockKind* kind = BlockDataFactory::BlockIDTypeHash().Find(id))
      pool.GenerateInAdvance(objects.blocks.ValueOr(kind->className),
                             std::min(count, static_cast<int>(slotList.size())));
}

void BoardManager::CreateBlankRandomizedBlocks() {
  PlantFirstMove();
  BlockGenerator::FillOrder order;
  TrialPieces trials;
  for (SlotObject* cell : slotList)
    if (NeedsFirstPiece(*cell)) CreateBlock(cell->index, GetBlankRandomizedBlockKey(*cell, order, trials));
}

void BoardManager::PlantFirstMove() {
  const std::vector<BlockKey> keys = BlockGenerator::GetBlockKeysCanCreateLeastCountFromGlobal(Match::kMinPieces);
  if (keys.empty()) return;
  std::vector<SlotObject*> candidates;
  for (SlotObject* cell : slotList)
    if (NeedsFirstPiece(*cell)) candidates.push_back(cell);
  for (SlotObject* cell :
       ShuffleAssistant::GetHintableSlots(Util::Shuffle(candidates), Match_NormalCrush(), keys.front()))
    CreateBlock(cell->index, keys.front());
}

void BoardManager::CreateBlockGenerator() {
  for (const SlotDropInfo& entry : map.generates) {
    SlotObject* cell = GetSlot(entry.pos);
    if (!cell || entry.blocks.empty()) continue;
    BlockGenerator& spawner = cell->GetNode().Add<BlockGenerator>();
    generators.emplace_back(spawner);
    spawner.Initialize(cell, entry);
    cell->generator = spawner;
  }
}

void BoardManager::SetClosestGenerator() {
  for (BlockGenerator* spawner : generators) {
    SlotObject* cell = spawner->slot;
    do {
      cell->closestGenerator = spawner;
      cell = cell->connectedSlots[Direction::Down];
    } while (cell && !cell->generator);
  }
}

}  // namespace Pebblegrid
