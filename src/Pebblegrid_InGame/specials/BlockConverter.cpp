#include "Pebblegrid_InGame/specials/BlockConverter.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/HeldReturns.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/specials/AreaBreaker.h"
#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Pebblegrid_InGame/specials/Block_3x3.h"
#include "Pebblegrid_InGame/specials/Block_4x1.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"
#include "Pebblegrid_InGame/specials/SpecialBlock.h"
#include "Pebblegrid_InGame/view/Effect_TrailTarget.h"
#include "Platform/audio/Audio.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr float kMarkGapSeconds = 0.06f;
constexpr float kRaySoundGapSeconds = 0.1f;
constexpr std::string_view kHumSound = "rainbow_start";

/// A piece that something else is crushing lingers for a moment, but must not be counted or crushed a second time.
bool IsAlive(const BlockObject* piece) { return piece && piece->slot && piece->info->level > 0; }

/// How many bombs ahead of its own turn a bomb's leaving begins to be fetched.
constexpr size_t kLeavingFetchedAhead = 6;
constexpr std::uintptr_t kLine = 64;

/// Fetches every line from the one that holds `first` to the one that holds `last`.
void FetchLines(const void* first, const void* last) {
  const auto end = reinterpret_cast<std::uintptr_t>(last);
  for (std::uintptr_t at = reinterpret_cast<std::uintptr_t>(first) & ~(kLine - 1); at <= end; at += kLine)
    __builtin_prefetch(reinterpret_cast<const void*>(at));
}

/// A bomb leaves its cell through a chain of cold reads, each found through the one before: its piece, then the
/// piece's node, rules and cell, then the cell's rules and the cells above it, which it offers its room to. A colour
/// special's bombs leave by the hundred in one step, each gone cold since it was marked, so one bomb after another
/// waited for memory in turn. Fetched ahead one link further at each turn, the waits of several bombs overlap: six
/// turns ahead the piece's first lines, three ahead what they point to, one ahead what the cell points to. Each stage
/// reads only through the piece's lease, which is asked as its leaving asks it, and through the board's cells, which
/// last as long as the board. Only hints: nothing read here is kept.
template <class Crushes>
void FetchLeavingAhead(const Crushes& crushes, size_t turn) {
  const auto pieceAt = [&crushes](size_t at) -> const BlockObject* {
    return at < crushes.size() ? crushes[at].marked.piece.Get() : nullptr;
  };
  if (const BlockObject* piece = pieceAt(turn + kLeavingFetchedAhead))
    FetchLines(piece, reinterpret_cast<const char*>(&piece->slot) + kLine / 2);
  if (const BlockObject* piece = pieceAt(turn + kLeavingFetchedAhead / 2)) {
    __builtin_prefetch(&piece->GetNode());
    if (const Block* rules = piece->info.get()) FetchLines(rules, reinterpret_cast<const char*>(rules) + kLine);
    if (const SlotObject* cell = piece->slot) FetchLines(&cell->index, &cell->generator);
  }
  if (const BlockObject* piece = pieceAt(turn + 1))
    if (const SlotObject* cell = piece->slot) {
      __builtin_prefetch(cell->info.get());
      for (const Direction way : {Direction::Up, Direction::UpLeft, Direction::UpRight})
        if (const SlotObject* upper = cell->connectedSlots[way]) FetchLines(&upper->work, &upper->connectedSlots);
    }
}

/// How many bombs ahead of its blast's opening the lines of its cell and nodes are fetched, and those of the blast's
/// parts.
constexpr std::size_t kNodesFetchedAhead = 6;
constexpr std::size_t kPartsFetchedAhead = 3;
/// What an opening reads of a node: its flags, parent, children and parts, and its placement.
constexpr std::size_t kNodeBytes = 3 * kLine;

/// Fetches the lines of `bytes` from `from`, where there is anything: an address no longer in use costs only the fetch.
void FetchBytes(const void* from, std::size_t bytes) {
  if (from) FetchLines(from, static_cast<const char*>(from) + bytes - 1);
}

/// A ray's end reads its own last lines, then through its ring's handle the ring, whose switching off reads the ring's
/// node: found one through the other, and hundreds of rays end in turn with their bombs. Fetched ahead as the leaving
/// is: six turns ahead the ray's lines, three ahead its ring, one ahead the ring's node. Each stage reads only through
/// the ray's lease and the ring's handle, asked as the end asks them. Only hints.
template <class Crushes>
void FetchRayEndAhead(const Crushes& crushes, size_t turn) {
  const auto rayAt = [&crushes](size_t at) -> const Effect_TrailTarget* {
    return at < crushes.size() ? crushes[at].marked.trail.Get() : nullptr;
  };
  if (const Effect_TrailTarget* ray = rayAt(turn + kLeavingFetchedAhead))
    FetchLines(&ray->wakes, reinterpret_cast<const char*>(ray) + sizeof(Effect_TrailTarget) - 1);
  if (const Effect_TrailTarget* ray = rayAt(turn + kLeavingFetchedAhead / 2))
    if (const SpriteRenderer* ring = ray->ring) __builtin_prefetch(ring);
  if (const Effect_TrailTarget* ray = rayAt(turn + 1))
    if (const SpriteRenderer* ring = ray->ring) __builtin_prefetch(&ring->GetNode());
}

}  // namespace

REGISTER_COMPONENT(BlockConverter);

BlockKey BlockConverter::GetMostNormalBlock() {
  OrderedMap<std::string, int> counts;
  for (const SlotObject* cell : BoardManager::Instance().slotList) {
    const BlockObject* piece = cell->Blocks[Layer::Block];
    if (piece && cell->IsSearchable() && piece->info->BlockID() == Block_Normal::kId)
      ++counts[piece->info->Parameter()];
  }
  BlockKey best;
  int bestCount = 0;
  for (const auto& [colour, count] : counts) {
    if (count <= bestCount || std::ranges::count(*TargetingBlockKey, colour, &BlockKey::parameter) > 0) continue;
    best = BlockKey(std::string(Block_Normal::kId), colour);
    bestCount = count;
  }
  return best;
}

void BlockConverter::Initialize(SlotObject* cell, const std::string& text, float delay,
                                const std::string& spreadBlockKeyID) {
  slotList.clear();
  blockList.clear();
  parameter = text;
  convertingCount = 0;
  rowRockets = 0;
  columnRockets = 0;
  bombs = 0;
  originCrushId = CrushInfo::NextId();
  isEnd = false;
  isWait = false;
  Activate::Initialize(cell, text, delay, spreadBlockKeyID);
}

void BlockConverter::OnDisable() { Audio::StopSound(kHumSound); }

Routine BlockConverter::ActivateCoroutine() {
  co_await WaitCreateDelay();
  BoardManager::Instance().isInputLock = true;
  co_await While([this] { return isWait; });

  Audio::PlaySound(kHumSound);
  SetFindAndTransformBlock(parameter);
  co_await FindBlockLoopCoroutine();
  if (despawnDelay > 0) co_await Seconds(despawnDelay);

  Audio::PlaySound("rainbow_explode");
  ReleaseCells();
  DispatchCrushes();
  isEnd = true;
  BoardManager::Instance().isInputLock = false;
  std::vector<BlockKey>& claims = *TargetingBlockKey;
  if (const auto claim = std::ranges::find(claims, findBlock); claim != claims.end()) claims.erase(claim);
  Haptics::Play(HapticPreset::MediumImpact);
  OnDespawn();
}

void BlockConverter::SetFindAndTransformBlock(const std::string& param) {
  const bool namesColour = param.starts_with(Block_Normal::kId);
  findBlock = namesColour ? BlockKey(param) : GetMostNormalBlock();
  transformBlock = namesColour ? BlockKey() : BlockKey(param);
  if (!findBlock.id.empty()) TargetingBlockKey->push_back(findBlock);
}

Routine BlockConverter::FindBlockLoopCoroutine() {
  const BlockPtr probe = findBlock.GetNewBlock();
  if (!probe) co_return;
  const RoutineHandle raySound = StartRoutine(PlayConvertSound());
  // Asking afresh each time also finds the pieces that fall in meanwhile.
  while (const Ref<SlotObject> cell = GetContainsSlot(*probe)) {
    slotList.insert(cell);
    HoldCell(*cell);
    ExpectCrush(*cell);
    co_await Seconds(kMarkGapSeconds);
    StartRoutine(ConvertBlockCoroutine(cell));
  }
  co_await While([this] { return convertingCount > 0; });
  raySound.Stop();
}

SlotObject* BlockConverter::GetContainsSlot(const Block& info) const {
  for (SlotObject* cell : BoardManager::Instance().slotList) {
    const BlockObject* piece = cell->Blocks[info.Layer()];
    if (!piece || !piece->info->IsEqualBlock(&info) || piece->State() == BlockState::Transform) continue;
    if (cell->IsSearchable() && !cell->IsLocked() && !slotList.contains(cell)) return cell;
  }
  return nullptr;
}

Routine BlockConverter::PlayConvertSound() {
  while (!isEnd) {
    Audio::PlaySound("rainbow_ray");
    co_await Seconds(kRaySoundGapSeconds);
  }
}

Routine BlockConverter::ConvertBlockCoroutine(Ref<SlotObject> findSlot) {
  Marked marked{.piece = findSlot->Blocks[Layer::Block], .trail = nullptr};
  if (!IsAlive(marked.piece) || !marked.piece->info->IsEqualBlock(findBlock)) co_return;
  marked.trail = dynamic_cast<Effect_TrailTarget*>(BoardManager::Instance().CreateEffect(slot->index, "5x1-Throw"));
  marked.trail->SetTarget(&marked.piece->GetNode());

  ++convertingCount;
  if (effectDelay > 0) co_await Seconds(effectDelay);
  --convertingCount;
  if (IsAlive(marked.piece)) Convert(*findSlot, marked);
}

void BlockConverter::Convert(SlotObject& cell, Marked marked) {
  Haptics::Play(HapticPreset::LightImpact);
  cell.info->SpreadNow({.spreadBlock = slot->AnySpreadBlock(), .nearCrush = true, .specialCrush = true}, false);

  if (IsNormalConvert() || !cell.IsConvertable()) {
    marked.piece->PlayAnimation("wild");
    if (marked.trail) marked.trail->DoScaleAnimation();
  } else {
    marked.piece->Delete(true);
    // Each rocket draws a direction of its own.
    const bool isRocket = transformBlock.id == Block_4x1::kId;
    marked.piece =
        BoardManager::Instance().CreateBlock(cell.index, transformBlock.id, isRocket ? "" : transformBlock.parameter);
    if (!marked.piece) return;
    if (marked.trail) marked.trail->SetTarget(&marked.piece->GetNode());
    marked.piece->SetState(BlockState::Transform);
    if (isRocket) ReadyBreakerOf(*marked.piece);
    if (transformBlock.id == Block_3x3::kId) TakeBlastAhead();
  }
  blockList.push_back(marked);
}

// The rockets go off together once all are made, each firing a breaker that lives about a second, so a large board
// takes hundreds at once: the pool makes those that it lacks one a conversion rather than all in the frames where
// they fire.
void BlockConverter::ReadyBreakerOf(const BlockObject& rocket) {
  const auto* made = dynamic_cast<const Block_4x1*>(rocket.info.get());
  if (!made) return;
  const bool isRow = made->type == Block_4x1::Type::H;
  const int count = ++(isRow ? rowRockets : columnRockets);
  const ResourceInfo* breaker =
      BoardManager::Instance().objects.activates.Find(isRow ? Activates::Special_4x1H : Activates::Special_4x1V);
  if (breaker) ObjectGenerator::Instance().MakeReady(breaker->objResource, count);
}

// The bombs go off in one frame, hundreds on a large board, each taking its blast from the pool and switching it on
// there: the pool hands one out ahead at each conversion, its parts still off, so that frame only moves it into its
// cell. The blasts are handed out in the pool's order all the same.
void BlockConverter::TakeBlastAhead() {
  const ResourceInfo* blast = BoardManager::Instance().objects.activates.Find(Activates::Special_3x3);
  if (blast) ObjectGenerator::Instance().TakeAhead(blast->objResource, ++bombs);
}

// The blasts that the bombs will take as they go off, in the same order, stand in their cells from the frame before,
// still drawing nothing: in the frame where hundreds of bombs go off, moving each into its cell was a good part of
// taking it. Each is the last child of its cell's node, where its lines are noted while they are at hand; where the
// pool had none left to place, the node noted is another, which costs only its fetch.
std::vector<BlockConverter::BlastPlace> BlockConverter::PlaceBlastsAhead(const std::vector<Crush>& crushes) {
  std::vector<BlastPlace> places(crushes.size());
  const ResourceInfo* blast = BoardManager::Instance().objects.activates.Find(Activates::Special_3x3);
  if (!blast) return places;
  std::vector<Node*> cells;
  cells.reserve(crushes.size());
  for (const Crush& crush : crushes) {
    const BlockObject* piece = crush.marked.piece;
    cells.push_back(piece && piece->slot ? &piece->slot->GetNode() : nullptr);
  }
  ObjectGenerator::Instance().PlaceAhead(blast->objResource, cells);
  for (size_t i = 0; i < crushes.size(); ++i) {
    const Node* cellNode = cells[i];
    if (!cellNode || cellNode->ChildCount() == 0) continue;
    const SlotObject& cell = *crushes[i].marked.piece->slot;
    const Node& placed = cellNode->Child(cellNode->ChildCount() - 1);
    BlastPlace& place = places[i];
    place = {.cell = &cell, .cellIndex = &cell.index, .cellNode = cellNode, .blast = &placed};
    placed.ForEach<Component>([&place](const Component& part) { place.blastPart = &part; });
  }
  return places;
}

void BlockConverter::OrderForCrush() {
  std::erase_if(blockList, [](const Marked& marked) { return !IsAlive(marked.piece); });
  const auto readingOrder = [](const Marked& marked) {
    const Vec2i pos = marked.piece->slot->index;
    return std::pair(-pos.y, pos.x);
  };
  if (transformBlock.id == Block_3x3::kId) std::ranges::stable_sort(blockList, std::less(), readingOrder);
  if (transformBlock.id == Block_2x2::kId) std::ranges::stable_sort(blockList, std::greater(), readingOrder);
}

void BlockConverter::DispatchCrushes() {
  OrderForCrush();
  const bool areBombs = transformBlock.id == Block_3x3::kId;
  const bool areMissiles = transformBlock.id == Block_2x2::kId;
  float delay = 0;
  // The source keeps a missile from crushing its plus. Only read, so one serves them all: hundreds of bombs go off.
  const BlockPtr source = areBombs || areMissiles ? std::make_shared<Block_5x1>() : nullptr;
  const std::string action = std::to_string(originCrushId);
  std::vector<Crush> bombCrushes;
  // Hundreds on a large board: made room for at once, not copied over at every doubling.
  if (areBombs) bombCrushes.reserve(blockList.size());
  for (const Marked& marked : blockList) {
    if (!IsAlive(marked.piece)) continue;
    SlotObject& cell = *marked.piece->slot;
    const int id = IsNormalConvert() ? originCrushId : CrushInfo::NextId();
    if (areBombs) {
      bombCrushes.push_back({.id = id, .marked = marked});
      continue;
    }
    CrushInfo info{.id = id,
                   .spreadBlock = slot->AnySpreadBlock(),
                   .effectDelay = delay,
                   .nearCrush = true,
                   .specialCrush = true,
                   .userCrush = !IsNormalConvert()};
    if (areMissiles) {
      // The parameter makes all the blasts one action.
      info.block = source;
      info.parameter = action;
      if (!info.spreadBlock) info.spreadBlock = cell.AnySpreadBlock();
      cell.StartRoutine(CrushAfterTransformToNormalCoroutine(info, marked));
    } else {
      SetOff(marked, info);
    }
    if (!IsNormalConvert()) delay += convertCrushDelay;
  }
  if (bombCrushes.empty()) return;
  // The parameter makes all the blasts one action. The floor is the converter's own, which nothing changes meanwhile.
  CrushInfo bombInfo{.id = 0,
                     .block = source,
                     .spreadBlock = slot->AnySpreadBlock(),
                     .nearCrush = true,
                     .specialCrush = true,
                     .userCrush = !IsNormalConvert(),
                     .parameter = action};
  slot->StartRoutine(SetOffTogether(std::move(bombInfo), std::move(bombCrushes)));
}

Routine BlockConverter::CrushAfterTransformToNormalCoroutine(CrushInfo info, Marked marked) {
  co_await Seconds(std::exchange(info.effectDelay, 0.f));
  SetOff(marked, info);
}

Routine BlockConverter::SetOffTogether(CrushInfo info, std::vector<Crush> crushes) {
  // The rays end in the next frame, after their updates there, which would change nothing that shows.
  for (const Crush& crush : crushes)
    if (Effect_TrailTarget* trail = crush.marked.trail) trail->SkipUpdateOfNextFrame();
  const std::vector<BlastPlace> places = PlaceBlastsAhead(crushes);
  co_await NextFrame();
  // A bomb goes off on the spot, and its piece goes back to the pool, which ends the wobble that its ray gave it and
  // sets it straight at its next use: the ray, ended after it, has nothing of it left to set straight, and only stops
  // drawing here; it goes back to the pool in its own update of the next frame. The bombs all leave their cells first,
  // then go back to the pool, each before its ray ends, and their blasts open last, each in the same order and with
  // the request of its own bomb.
  std::vector<SpecialBlock::HeldFire> blasts;
  blasts.reserve(crushes.size());
  // After each bomb: how many pieces have left, and how many blasts wait.
  struct Reached {
    size_t returns;
    size_t blasts;
  };
  std::vector<Reached> reached;
  reached.reserve(crushes.size());
  HeldReturns returns;
  // Each lease is let go of as soon as it has served, while its handle is still in the cache: at the end of the walk
  // the handles of hundreds of pieces and rays would each be a miss.
  for (size_t turn = 0; turn < crushes.size(); ++turn) {
    FetchLeavingAhead(crushes, turn);
    Crush& crush = crushes[turn];
    info.id = crush.id;
    const SpecialBlock::FireHold hold(info, blasts);
    CrushMarked(crush.marked, info);
    crush.marked.piece = nullptr;
    reached.push_back({.returns = returns.Count(), .blasts = blasts.size()});
  }
  for (size_t i = 0; i < crushes.size(); ++i) {
    FetchRayEndAhead(crushes, i);
    returns.ReturnUpTo(reached[i].returns);
    if (crushes[i].marked.trail) crushes[i].marked.trail->EndWithTarget();
    crushes[i].marked.trail = nullptr;
  }
  returns.ReturnUpTo(returns.Count());
  // Each opening reads its cell, the cell's node, its blast's node and the blast, all gone cold since the blast was
  // placed, and hundreds open one after the other: their lines are fetched a few bombs ahead, the blast's parts
  // nearer its turn, so that the waits of several openings overlap.
  // Their bursts, one effect with a place for each, take their places together once all have opened.
  const BurstHold bursts;
  for (size_t i = 0, fired = 0; i < crushes.size(); ++i) {
    if (i + kNodesFetchedAhead < places.size()) {
      const BlastPlace& ahead = places[i + kNodesFetchedAhead];
      __builtin_prefetch(ahead.cell);
      __builtin_prefetch(ahead.cellIndex);
      FetchBytes(ahead.cellNode, kNodeBytes);
      FetchBytes(ahead.blast, kNodeBytes);
    }
    if (i + kPartsFetchedAhead < places.size())
      if (const void* part = places[i + kPartsFetchedAhead].blastPart) FetchBytes(part, sizeof(AreaBreaker));
    info.id = crushes[i].id;
    for (; fired < reached[i].blasts; ++fired) blasts[fired]();
  }
  // Those of bombs that went off otherwise, or not at all.
  if (const ResourceInfo* blast = BoardManager::Instance().objects.activates.Find(Activates::Special_3x3))
    ObjectGenerator::Instance().TakeBackPlaced(blast->objResource);
}

void BlockConverter::SetOff(const Marked& marked, const CrushInfo& info) {
  if (marked.trail) marked.trail->OnDespawn();
  CrushMarked(marked, info);
}

void BlockConverter::CrushMarked(const Marked& marked, const CrushInfo& info) {
  if (!IsAlive(marked.piece)) return;
  marked.piece->SetState(BlockState::Normal);
  marked.piece->slot->info->OnCrush(info);
}

}  // namespace Pebblegrid
