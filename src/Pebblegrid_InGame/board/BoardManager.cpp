#include "Pebblegrid_InGame/board/BoardManager.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/AreaBreaker.h"
#include "Pebblegrid_InGame/specials/Booster.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(BoardManager);

namespace {

/// How many times a board's late pass has let go of `departed`, counted over every board of the thread: a piece that
/// notes the count as it leaves is one that `departed` would have kept until the next of those passes.
thread_local std::uint64_t departedReleases = 0;

/// Where the kind of the last activation made stood in its catalogue. A catalogue lists each key once, so an entry
/// there that still holds the key is the one that a search would find: a colour special's bombs make hundreds of
/// blasts in a frame, and each searched the list from its start.
struct FoundActivation {
  const DictionaryOfActivate* catalogue = nullptr;
  size_t at = 0;
};
thread_local FoundActivation lastActivation;

const ResourceInfo* FindActivation(const DictionaryOfActivate& catalogue, Activates key) {
  FoundActivation& found = lastActivation;
  if (found.catalogue == &catalogue && found.at < catalogue.size())
    if (const auto& entry = *(catalogue.begin() + static_cast<std::ptrdiff_t>(found.at)); entry.first == key)
      return &entry.second;
  for (auto entry = catalogue.begin(); entry != catalogue.end(); ++entry)
    if (entry->first == key) {
      found = {.catalogue = &catalogue, .at = static_cast<size_t>(entry - catalogue.begin())};
      return &entry->second;
    }
  return nullptr;
}

}  // namespace

void BoardManager::LateUpdate() {
  departed.clear();
  ++departedReleases;
  for (auto& [id, listed] : blocks)
    if (listed.gaps * 2 > listed.size()) {
      std::erase_if(listed, [](const Ref<BlockObject>& left) { return !left; });
      listed.gaps = 0;
      for (size_t at = 0; at < listed.size(); ++at) listed[at]->listedAt = static_cast<std::uint32_t>(at);
    }
  if (!*SceneControlManager::isLoadingScene) DropSlots();
  UpdateFalls();
  AreaBreaker::WorkOutPlacesAhead(*this);
}

namespace {

constexpr SlotObject::Work kDropWork = SlotObject::kRoomOffered | SlotObject::kWaiting;

/// How many cells' work is read in one go. `cellWork` is padded to a multiple of it.
constexpr size_t kCellsAtOnce = sizeof(std::uint64_t);

/// Whether any of the `kCellsAtOnce` cells from `first` on has one of the bits in its work.
bool AnyWork(const SlotObject::Work* first, SlotObject::Work bits) {
  std::uint64_t cells = 0;
  std::memcpy(&cells, first, sizeof cells);
  return (cells & (0x0101010101010101ULL * bits)) != 0;
}

bool IsMoving(const BlockObject& piece) { return piece.State() == BlockState::Drop || piece.IsFarFromSlot(); }

bool IsHeld(const BlockObject& piece) { return piece.State() == BlockState::Transform; }

/// Moving, and free to: what the fall pass moves.
bool IsFalling(const BlockObject& piece) { return !IsHeld(piece) && IsMoving(piece); }

#ifndef NDEBUG
/// An empty cell that has room below it and is waiting already: asking it again changes nothing until a main piece
/// arrives (which starts its wait again and notes it) or it loses the last of its room (which notes it too).
bool IsIdle(const SlotObject& cell) {
  return cell.GetCurrentDropTargetCount() != 0 && cell.waitDropStartTime >= 0 && !cell.Blocks[Layer::Block];
}
#endif

/// At rest in its place, where only a change of cell or state, or a lock on the cell, can set it moving again.
bool IsSettled(const BlockObject& piece, const SlotObject& cell) {
  const Vec3& offset = piece.GetNode().LocalPosition();
  return piece.State() == BlockState::Normal && offset.x == 0 && offset.y == 0 && !cell.IsLocked();
}

/// Whether the board's cells are still there. They go with their scene, all at once, and the late passes may run again
/// before the board is torn down: the first cell's handle tells for all of them, which then have nothing to do, as
/// their own handles would tell.
bool AreCellsThere(const Ref<SlotObject>& firstSlot) { return firstSlot.Get() != nullptr; }

}  // namespace

SlotObject* BoardManager::WorkingCell(size_t i) const {
  SlotObject* cell = workingCells[i];
#ifndef NDEBUG
  if (cell != slotList[i].Get()) {
    fmt::print(stderr, "the late passes' cell {} is not the one that its handle names\n", i);
    std::abort();
  }
#endif
  return cell;
}

#ifndef NDEBUG
void BoardManager::CheckFallingPieces() const {
  int counted = 0;
  for (const auto& [id, listed] : blocks)
    for (const BlockObject* piece : listed) counted += piece && piece->State() == BlockState::Drop;
  if (counted != fallingPieces) {
    fmt::print(stderr, "the board counts {} falling pieces where its lists hold {}\n", fallingPieces, counted);
    std::abort();
  }
}

void BoardManager::CheckFloorPieces() const {
  if (floorCheckedAt == SlotObject::BoardChanges()) return;
  floorCheckedAt = SlotObject::BoardChanges();
  const auto counted = std::ranges::count_if(
      slotList, [](const Ref<SlotObject>& cell) { return cell && cell->Blocks[Layer::Floor] != nullptr; });
  if (counted != floorPieces) {
    fmt::print(stderr, "the board counts {} floor pieces where its cells hold {}\n", floorPieces, counted);
    std::abort();
  }
}
#endif

void BoardManager::DropSlots() {
#ifndef NDEBUG
  CheckDropWork();
#endif
  if (!AreCellsThere(firstSlot)) return;
  // A cell that has neither been offered room nor started waiting has nothing to do here. The bits are read as the
  // pass reaches each cell, for a cell that is filled from above is offered room in the same pass; a run of cells
  // with nothing to do is passed over whole, which changes nothing in it.
  const size_t count = slotList.size();
  for (size_t first = 0; first < count; first += kCellsAtOnce)
    if (AnyWork(&cellWork[first], kDropWork))
      for (size_t i = first; i < std::min(first + kCellsAtOnce, count); ++i)
        if (cellWork[i] & kDropWork) DropSlot(i);
}

void BoardManager::DropSlot(size_t i) {
  SlotObject::Work& work = cellWork[i];
  if (!(work & kDropWork)) return;
  SlotObject* cell = WorkingCell(i);
  if (!cell || cell->IsLocked()) return;
  // Most cells of a large board offer no room, and all that such a cell does is stop waiting. Saying so here spares
  // the walk into every cell's rules on every frame. Most of the others are still waiting, or hold a piece that is on
  // its way through, or none: only a stable cell whose wait is over has a piece to set falling.
  if (cell->GetCurrentDropTargetCount() == 0) {
    cell->waitDropStartTime = SlotObject::kNotWaiting;
  } else {
    if (cell->waitDropStartTime < 0) {
      cell->waitDropStartTime = Time::Now();
      cell->NoteWork(SlotObject::kWaiting);
    }
    if (!cell->Blocks[Layer::Block]) {
      // Idle: asking it again changes nothing until a main piece arrives (which starts its wait again and notes it)
      // or it loses the last of its room (which notes it too).
      work &= ~kDropWork;
      return;
    }
    if (cell->IsDropWaitOver()) {
      if (!cell->IsStable()) {
        // A piece that is not at rest keeps the others where they are, and the cell has nothing to do until that
        // piece comes to rest or goes, or another piece comes, each of which notes the cell again: a blast holds
        // hundreds of pieces for the frames they take to go.
        work &= ~kDropWork;
        return;
      }
      Drop(*cell);
    }
  }
  if (cell->GetCurrentDropTargetCount() == 0) work &= ~SlotObject::kRoomOffered;
  if (cell->waitDropStartTime == SlotObject::kNotWaiting) work &= ~SlotObject::kWaiting;
}

void BoardManager::Drop(SlotObject& cell) {
  // A cell whose pieces wait for a neighbour's column to fill, or for room that a lock or a cover holds, found nowhere
  // to go in the last frame and would ask its neighbours again in every frame. Its answer follows from the pieces and
  // locks around it, so it is asked again only once something on the board has changed.
  const std::uint64_t changes = SlotObject::BoardChanges();
  if (cell.foundNoDropAt == changes) {
#ifndef NDEBUG
    CheckNoDrop(cell);
#endif
    return;
  }
  cell.info->OnDrop(cell);
  if (SlotObject::BoardChanges() == changes) cell.foundNoDropAt = changes;
}

void BoardManager::UpdateFalls() {
  // Pieces change cells as they go, so list them first: each must move exactly once. From the bottom row up, and in
  // each cell from the floor up.
  moving.clear();
  const size_t count = slotList.size();
  for (size_t first = AreCellsThere(firstSlot) ? cellWork.size() : 0; first > 0;) {
    first -= kCellsAtOnce;
    if (AnyWork(&cellWork[first], SlotObject::kLayerWork))
      for (size_t i = std::min(first + kCellsAtOnce, count); i-- > first;)
        if (cellWork[i] & SlotObject::kLayerWork) ListMoving(i);
  }
#ifndef NDEBUG
  const std::vector<Lease<BlockObject>> held = CheckFallList();
  std::vector<Lease<BlockObject>> leases;
  for (const Listed& listed : moving) leases.emplace_back(listed.piece);
#endif
  for (size_t i = 0; i < moving.size(); ++i) {
    BlockObject& piece = *moving[i].piece;
    const bool isSameUse = detail::LeaseUses<BlockObject>::Of(piece) == moving[i].use;
#ifndef NDEBUG
    // Checked builds hold a lease of each as well, which must say the same.
    if (isSameUse != (leases[i].Get() != nullptr)) {
      fmt::print(stderr, "a listed piece at {}x{} is {} by its count of uses but not by its lease\n",
                 piece.slot ? piece.slot->index.x : -1, piece.slot ? piece.slot->index.y : -1,
                 isSameUse ? "in the same use" : "in another use");
      std::abort();
    }
#endif
    if (isSameUse) Contain("a piece's fall", [&] { piece.UpdateFall(); });
  }
  moving.clear();
#ifndef NDEBUG
  CheckStillHeld(held);
#endif
}

void BoardManager::ListMoving(size_t i) {
  SlotObject::Work& work = cellWork[i];
  if (!(work & SlotObject::kLayerWork)) return;
  const SlotObject* cell = WorkingCell(i);
  if (!cell) return;
  // Only the layers noted, from the floor up. A held piece (one that is being crushed, changed or set off) does not
  // fall however far from its cell it is, and the change of state that lets it go notes its cell again: a colour
  // special's rockets hold hundreds of pieces for many frames, and looking at each of them in every frame cost more
  // than all the falls.
  for (unsigned noted = work & SlotObject::kLayerWork; noted != 0; noted &= noted - 1) {
    const int layer = std::countr_zero(noted);
    const SlotObject::Work bit = SlotObject::LayerWork(layer);
    BlockObject* piece = cell->Blocks[layer];
    if (piece && IsFalling(*piece))
      moving.push_back({piece, detail::LeaseUses<BlockObject>::Of(*piece)});
    else if (!piece || IsHeld(*piece) || IsSettled(*piece, *cell))
      work &= ~bit;
  }
}

#ifndef NDEBUG
void BoardManager::CheckDropWork() const {
  for (size_t i = 0; i < slotList.size(); ++i) {
    const SlotObject* cell = slotList[i];
    if (!cell) continue;
    // Asking a cell changes nothing only when it has no room and no wait, when it is idle, or while a piece in it is
    // not at rest (whose rest or going notes it).
    const bool isQuiet = !cell->GetCurrentDropTargetCount() && cell->waitDropStartTime == SlotObject::kNotWaiting;
    const bool isHeldUp =
        cell->Blocks.Find([](const BlockObject& piece) { return piece.State() != BlockState::Normal; });
    if (isQuiet || IsIdle(*cell) || isHeldUp || (cellWork[i] & kDropWork)) continue;
    fmt::print(stderr, "cell {}x{} has a drop to look at that its work does not show\n", cell->index.x, cell->index.y);
    std::abort();
  }
}

void BoardManager::CheckNoDrop(const SlotObject& cell) const {
  if (!cell.FindDropSlot() || !cell.Blocks[Layer::Block]->info->IsDropable()) return;
  fmt::print(stderr, "cell {}x{} has somewhere to drop, but nothing has changed since it found nowhere\n", cell.index.x,
             cell.index.y);
  std::abort();
}

std::vector<Lease<BlockObject>> BoardManager::CheckFallList() const {
  std::vector<const BlockObject*> everyMoving;
  std::vector<Lease<BlockObject>> held;
  for (size_t i = slotList.size(); i-- > 0;) {
    const SlotObject* cell = slotList[i];
    for (int layer = 0; cell && layer <= static_cast<int>(cell->Blocks.TopLayer()); ++layer)
      if (BlockObject* piece = cell->Blocks[layer]; piece && IsMoving(*piece)) {
        if (IsHeld(*piece))
          held.emplace_back(piece);
        else
          everyMoving.push_back(piece);
      }
  }
  bool same = everyMoving.size() == moving.size();
  for (size_t i = 0; same && i < moving.size(); ++i) same = everyMoving[i] == moving[i].piece;
  if (!same) {
    fmt::print(stderr, "the late pass listed {} falling pieces where {} are moving\n", moving.size(),
               everyMoving.size());
    std::abort();
  }
  return held;
}

void BoardManager::CheckStillHeld(const std::vector<Lease<BlockObject>>& held) const {
  // Let go during the pass, such a piece might have fallen in it had it been listed.
  for (const Lease<BlockObject>& piece : held)
    if (piece && piece->slot && !IsHeld(*piece)) {
      fmt::print(stderr, "a moving piece at {}x{} was let go during the fall pass that passed it over as held\n",
                 piece->slot->index.x, piece->slot->index.y);
      std::abort();
    }
}
#endif

BlockObject* BoardManager::CreateBlock(Vec2i pos, const std::string& id, const std::string& parameter,
                                       bool reduceDropInfo, bool isUserInput) {
  return CreateBlock(pos, BlockKey(id, parameter), reduceDropInfo, isUserInput);
}

BlockObject* BoardManager::CreateBlock(Vec2i pos, const BlockKey& key, bool reduceDropInfo, bool isUserInput) {
  if (key.id.empty() || !GetSlot(pos)) return nullptr;
  BlockPtr piece = key.GetNewBlock();
  if (!piece) throw FormatError(fmt::format("no kind of piece has the id \"{}\"", key.id));
  return CreateBlock(pos, std::move(piece), reduceDropInfo, isUserInput);
}

bool BoardManager::CanPlace(const SlotObject& cell, const Block& piece) {
  if (cell.Blocks[piece.Layer()] || !cell.info->IsBlockLocateable()) return false;
  const BlockObject* top = cell.Blocks.Top();
  const bool isSealed = top && top->info->IsUnCrushable() && piece.Layer() < cell.Blocks.TopLayer();
  return !isSealed || InGameManager::Instance().state != GameState::Play;
}

BlockObject* BoardManager::CreateBlock(Vec2i pos, BlockPtr piece, bool reduceDropInfo, bool isUserInput) {
  SlotObject* cell = GetSlot(pos);
  if (!piece || !cell || !CanPlace(*cell, *piece)) return nullptr;
  const Template viewTemplate = objects.ViewOf(*piece);

  ObjectGenerator& pool = ObjectGenerator::Instance();
  BlockObject& object = pool.Take<BlockObject>(objects.blockObject, cell->GetNode());
  ResourceObject& view = pool.Take<ResourceObject>(viewTemplate, object.GetNode());
  // The piece that it carried may have left since the late pass, and still be in the call that sent it off.
  if (object.leftAtRelease == departedReleases && object.info) departed.push_back(std::move(object.info));
  object.info = piece;
  object.slot = cell;
  object.resourceObject = view;
  object.FindAnimationHash();
  view.LayerChange(0);
  piece->Initialize(&object, piece->Parameter());
  if (SpriteAssistant* sprites = view.SpriteAssistant(); sprites && sprites->maskEnableWhenCreated)
    sprites->SetMaskEnable(true);

  cell->SetBlock(&object, true);
  piece->OnEnable();
  // The blank piece has left again by now.
  if (piece->obj) piece->SetShape(view, pos);
  if (piece->obj) AddBlocksDictionary(&object);

  if (reduceDropInfo) BlockGenerator::ReduceDropInfo(BlockKey(*piece));
  InGameManager::Instance().InvokeEvent(EventType::Spawn, {.block = piece, .slot = cell, .isSuccess = isUserInput});
  return &object;
}

void BoardManager::AddBlocksDictionary(BlockObject* piece) {
  const std::string id = piece->info->BlockID();
  ListedPieces& listed = blocks[id];
  piece->listedUnder = static_cast<std::uint16_t>(
      std::find_if(blocks.begin(), blocks.end(), [&listed](const auto& entry) { return &entry.second == &listed; }) -
      blocks.begin());
  piece->listedAt = static_cast<std::uint32_t>(listed.size());
  listed.emplace_back(piece);
  if (!std::exchange(piece->isListed, true) && piece->State() == BlockState::Drop) ++fallingPieces;
  piece->isListedPlain = id == Block_Normal::kId;
  if (piece->isListedPlain) CountListedPlain(*piece->info, 1);
  piece->info->OnJoinBoard();
}

void BoardManager::RemoveBlocksDictionary(BlockObject* piece) {
  // Its object keeps it alive until the pool hands the object on (`CreateBlock`).
  piece->leftAtRelease = departedReleases;
  // A blast takes hundreds of pieces off in a frame: each finds its entry where it was put, without its id being named
  // and looked for among the lists. The lists are only ever added to, so the place stays good while the piece is in
  // it; a piece that is not where it was put is looked for the long way.
  auto at = static_cast<std::ptrdiff_t>(piece->listedAt);
  auto list = piece->listedUnder < blocks.size() ? blocks.begin() + static_cast<std::ptrdiff_t>(piece->listedUnder)
                                                 : blocks.end();
  bool isPlain = piece->isListedPlain;
  if (list == blocks.end() || piece->listedAt >= list->second.size() || list->second[piece->listedAt] != piece) {
    const std::string id = piece->info->BlockID();
    list = std::find_if(blocks.begin(), blocks.end(), [&id](const auto& entry) { return entry.first == id; });
    if (list == blocks.end()) return;
    const auto found = std::find(list->second.begin(), list->second.end(), piece);
    if (found == list->second.end()) return;
    at = found - list->second.begin();
    isPlain = id == Block_Normal::kId;
  }
#ifndef NDEBUG
  if (list->first != piece->info->BlockID())
    throw std::logic_error("a piece of " + piece->info->BlockID() + " is listed under " + list->first);
#endif
  ListedPieces& listed = list->second;
  listed[static_cast<size_t>(at)] = nullptr;
  ++listed.gaps;
  if (std::exchange(piece->isListed, false) && piece->State() == BlockState::Drop) --fallingPieces;
  if (isPlain) CountListedPlain(*piece->info, -1);
  piece->info->OnLeaveBoard();
}

void BoardManager::CountListedPlain(const Block& info, int change) {
  const auto colour = typeid(info) == typeid(Block_Normal)
                          ? static_cast<size_t>(static_cast<const Block_Normal&>(info).color)
                          : listedColours.size();
  if (colour < listedColours.size())
    listedColours[colour] += change;
  else
    listedOddPlain += change;
}

bool WorkingActivates::insert(Activate* activate) {
  if (!activate || contains(activate)) return false;
  activate->workingAt = entries.size();
  entries.emplace_back(activate);
  return true;
}

bool WorkingActivates::erase(Activate* activate) {
  const auto found = Find(activate);
  if (found == entries.end()) return false;
  entries[static_cast<size_t>(found - entries.begin())] = nullptr;
  ++gaps;
  if (gaps * 2 > entries.size()) {
    std::erase_if(entries, [](const Ref<Activate>& left) { return !left; });
    gaps = 0;
    for (size_t at = 0; at < entries.size(); ++at) entries[at]->workingAt = at;
  }
  return true;
}

void WorkingActivates::clear() {
  entries.clear();
  gaps = 0;
}

bool WorkingActivates::contains(const Activate* activate) const { return Find(activate) != entries.end(); }

std::vector<Ref<Activate>>::const_iterator WorkingActivates::Find(const Activate* activate) const {
  if (!activate || activate->workingAt >= entries.size() || entries[activate->workingAt].Get() != activate)
    return entries.end();
  return entries.begin() + static_cast<std::ptrdiff_t>(activate->workingAt);
}

Activate* BoardManager::CreateActivate(Vec2i pos, Activates key, const std::string& parameter, float createDelay,
                                       const std::string& spreadBlockKeyID) {
  SlotObject* cell = GetSlot(pos);
  if (!cell) return nullptr;
  const ResourceInfo* entry = FindActivation(objects.activates, key);
#ifndef NDEBUG
  if (entry != objects.activates.Find(key)) {
    fmt::print(stderr, "the catalogue's entry kept for the activation \"{}\" is not the one that a search finds\n",
               EnumName(key));
    std::abort();
  }
#endif
  if (!entry) throw FormatError(fmt::format("the board's catalogue has no activation \"{}\"", EnumName(key)));
  Activate& made = ObjectGenerator::Instance().Take<Activate>(entry->objResource, cell->GetNode());
  made.Initialize(cell, parameter, createDelay, spreadBlockKeyID);
  return &made;
}

Booster* BoardManager::CreateBooster(Vec2i pos, BoosterType type) {
  SlotObject* cell = GetSlot(pos);
  if (!cell) return nullptr;
  const Template* origin = objects.boosters.Find(type);
  if (!origin) throw FormatError(fmt::format("the board's catalogue has no booster \"{}\"", EnumName(type)));
  InGameManager::Instance().LogUsedIngameBooster(type);
  Booster& made = ObjectGenerator::Instance().Take<Booster>(*origin, cell->GetNode());
  made.Initialize(cell);
  return &made;
}

Effect* BoardManager::CreateEffect(Vec2i pos, const Template& effect, const std::string& parameter, float createDelay) {
  SlotObject* cell = GetSlot(pos);
  if (!cell || !effect) return nullptr;
  Effect& made = ObjectGenerator::Instance().Take<Effect>(effect, cell->GetNode());
  made.Initialize(cell, parameter, createDelay, {});
  return &made;
}

void BoardManager::ShowBurst(const SlotObject& cell, const Template& burst, const Vec3& position) {
  if (!burst) return;
  // Seconds(0) waits for the next frame, so the bursts of one frame show together and can be one effect; a frame of
  // several steps keeps those of each step apart all the same.
  if (const std::int64_t frame = Time::Frame(); frame != burstFrame || Time::Now() != burstTime) {
    bursts.clear();
    burstFrame = frame;
    burstTime = Time::Now();
  }
  const auto shared =
      std::ranges::find(bursts, burst, [](const auto& entry) -> const Template& { return entry.first; });
  BurstHold* const hold = BurstHold::Current();
  if (shared != bursts.end())
    if (Effect* const started = shared->second) {
      if (hold) return hold->Add(*started, Vec2(position));
      return started->AddPlace(Vec2(position));
    }
  // Nothing is made while places wait.
  if (hold) hold->Flush();
  Effect* made = CreateEffect(cell.index, burst);
  if (!made) return;
  made->ClearPlaces();
  made->GetNode().SetPosition(position);
  if (shared != bursts.end())
    shared->second = made;
  else
    bursts.emplace_back(burst, made);
}

Effect* BoardManager::CreateEffect(Vec2i pos, const std::string& commonEffectId, const std::string& parameter,
                                   float createDelay) {
  if (!GetSlot(pos)) return nullptr;
  const ResourceInfo* entry = objects.effects.Find(commonEffectId);
  if (!entry) throw FormatError(fmt::format("the board's catalogue has no effect \"{}\"", commonEffectId));
  return CreateEffect(pos, entry->objResource, parameter, createDelay);
}

}  // namespace Pebblegrid
