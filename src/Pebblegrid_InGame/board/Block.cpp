#include "Pebblegrid_InGame/board/Block.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/Block_Child.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/StepList.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/core/Enlisted.h"
#include "Platform/core/Log.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr StateId kInteractState("Interact");
/// A piece that is drawn higher than this above its cell still looks as if it were in the cell above.
constexpr float kFarFromSlotUnits = 0.7f * Global::SlotOffset;

/// The hit that a piece's going deals to its neighbours and to what lies beneath it.
CrushInfo Aftershock(const CrushInfo& cause, BlockPtr source, bool userCrush) {
  return {.id = cause.id,
          .block = std::move(source),
          .spreadBlock = cause.spreadBlock,
          .despawnDelay = cause.despawnDelay,
          .nearCrush = cause.nearCrush,
          .specialCrush = cause.specialCrush,
          .userCrush = userCrush};
}

void SpreadBeneath(const Block& piece, const CrushInfo& info) {
  if (SlotObject* cell = piece.Cell()) cell->info->SpreadNow(info, false);
}

/// The piece beneath `piece` in its cell, or null. Inlined, with `LeaveCell`: a blast's pieces leave their cells by the
/// hundred in one frame.
[[gnu::always_inline]] inline Block* PieceBeneath(const Block& piece, const SlotObject& cell) {
  const BlockObject* lower = cell.Blocks.Beneath(piece.Layer());
  return lower ? lower->info.get() : nullptr;
}

[[gnu::always_inline]] inline Block* PieceBeneath(const Block& piece) {
  const SlotObject* cell = piece.Cell();
  return cell ? PieceBeneath(piece, *cell) : nullptr;
}

[[gnu::always_inline]] inline void LeaveCell(const Block& piece) {
  if (SlotObject* cell = piece.Cell()) cell->RemoveBlock(piece.obj);
}

// What a crush does between its waits. Done here rather than in the routine itself, whose frame would otherwise keep
// a slot for each request and list made on the way: a blast starts hundreds of these routines in one frame, and each
// of their later steps reads its frame back from memory that has long gone cold.

[[gnu::noinline]] void CrushChildren(Block& piece, const CrushInfo& info) {
  // A copy, as a child's crush may change the list.
  for (const Lease<BlockObject>& child : std::vector(piece.ChildList()))
    if (child) child->info->StartCrush(info);
}

[[gnu::noinline]] void HitSides(Block& piece, const CrushInfo& info) {
  piece.NearCrush(Aftershock(info, piece.shared_from_this(), false));
}

[[gnu::noinline]] void HitBeneath(Block& piece, Block& lower, const CrushInfo& info) {
  lower.OnParentCrush(Aftershock(info, piece.shared_from_this(), false));
}

/// Where a crush stands between its waits.
enum class CrushStage : std::uint8_t { Begin, Hide, Leave, Return };

/// What a crush waits for after its stages up to a wait: game seconds, the next frame, the piece's crush animation as
/// a routine, or nothing more, with or without letting go of what it holds.
enum class CrushWait : std::uint8_t { Seconds, Frame, Animation, End, LetGo };

struct CrushNext {
  CrushWait wait = CrushWait::End;
  float seconds = 0;
};

/// Runs a crush from `stage` on to its next wait and leaves `stage` at the stage after it. One crush, whether a routine
/// of its own (`Block::Crush`) or a crush list runs it.
[[gnu::noinline]] CrushNext StepCrush(Block& piece, CrushInfo& info, CrushStage& stage) {
  switch (stage) {
    case CrushStage::Begin:
      if (!piece.obj) return {};
      // Most pieces cover one cell and have no children.
      if (!piece.ChildList().empty()) CrushChildren(piece, info);
      if (BlockObject* const object = piece.obj) object->SetState(BlockState::Transform);
      if (info.spreadBlock) SpreadBeneath(piece, info);
      piece.ReduceHp(info);
      stage = CrushStage::Hide;
      if (piece.IsHaveCrushAnimation()) {
        const float wait = piece.BeginCrushAnimation(info);
        return wait >= 0 ? CrushNext{CrushWait::Seconds, wait} : CrushNext{CrushWait::Animation};
      }
      [[fallthrough]];
    case CrushStage::Hide:
      piece.OnHide(info);
      if (piece.CanCollect()) piece.InvokeCrushEvent(&info);
      // After the listeners above, which may have let go of the piece. Its aftershock is made only where it goes:
      // most pieces of a blast have no side neighbours to hit and nothing beneath.
      if (info.nearCrush) HitSides(piece, info);
      if (info.power > 0) piece.OverCrush(info);
      stage = CrushStage::Leave;
      if (info.despawnDelay > 0) return {CrushWait::Seconds, info.despawnDelay};
      [[fallthrough]];
    case CrushStage::Leave:
      // The piece's object and cell are read once where nothing lies beneath, as for nearly every piece of a blast.
      // A hit on the piece beneath may change where this one is, so after one they are read again.
      if (BlockObject* const object = piece.obj)
        if (SlotObject* const cell = object->slot) {
          if (Block* lower = PieceBeneath(piece, *cell)) {
            HitBeneath(piece, *lower, info);
            LeaveCell(piece);
          } else {
            cell->RemoveBlock(object);
          }
        }
      stage = CrushStage::Return;
      return {CrushWait::Frame};
    case CrushStage::Return: break;
  }
  BlockObject* const object = piece.obj;
  if (!object) return {};
  // The object keeps its piece after its return, until its next use: the crush's hold of the piece can go now.
  const bool isObjectsPiece = object->info.get() == &piece;
  object->OnDespawn();
  if (!isObjectsPiece) return {};
  // A blast gives back hundreds of pieces in one frame. Their crushes let go here of the pieces they name, so that
  // the crushes hold nothing more and their memory can go in the frames after.
  info.block.reset();
  info.spreadBlock.reset();
  return {CrushWait::LetGo};
}

/// How many ended crushes a list's walk frees at most, as the scheduler frees the frames of routines that let go.
constexpr std::size_t kEndedPerWalk = 256;

struct CrushList;

#ifndef NDEBUG
thread_local StepOrder listedCrushOrder;
#endif

/// A crush that a crush list runs: a strand with no frame of its own, listed among its piece's object's routines, so
/// that whatever stops those (the node's switch-off, the object's return or destruction) stops it. It holds its piece
/// and request as the routine's frame did.
struct ListedCrush final : detail::BareStrand {
  template <class Info>
  ListedCrush(BlockPtr piece, Info&& info) : piece(std::move(piece)), info(std::forward<Info>(info)) {}
  ~ListedCrush() override;

  // What every step reads lies together, ahead of the request, which only some steps read: a blast's crushes step
  // hundreds at a time, in frames far enough apart that each crush has gone cold in between. The stage first, in what
  // the strand leaves free at its end, and the node's distance in the room after the turn, so that the crush keeps to
  // three lines of memory.
  CrushStage stage = CrushStage::Begin;
  BlockPtr piece;
  /// Its place in its list, until the list lets go of it.
  std::uint32_t turn = 0;
  /// Where the object's node lay from the object, in bytes, or 0 where that was too far to keep here.
  std::int32_t nodeFromObject = 0;
  CrushList* list = nullptr;
  /// Where its piece's object lay when it was listed, for the list's look-ahead alone, which fetches its lines and its
  /// node's and reads nothing through them: they may have gone since.
  std::uintptr_t objectSeen = 0;
  CrushInfo info;
#ifndef NDEBUG
  std::shared_ptr<StepTrace> trace = std::make_shared<StepTrace>();
#endif
};
#ifdef NDEBUG
static_assert(sizeof(ListedCrush) <= 192, "a crush keeps to three lines of memory");
#endif

/// Crushes that routines of their own would have run side by side. Only the list made last takes more crushes, and only
/// while nothing else has been started since its last one (`StrandsEnlisted`), so no crush runs before anything that
/// its routine would have run after.
struct CrushList : StepList<CrushList, ListedCrush> {
  ~CrushList();

  /// Runs the crushes whose waits end in this frame, after letting go of a share of those that ended before.
  void RunDue(bool isCountedDown);
  /// Runs a crush on to its next wait, and notes that wait or lets the crush go where it ends.
  void Advance(ListedCrush& crush);
  /// What a crush found stopped at its turn holds goes with its memory.
  void LetGoOver(ListedCrush&) {}
  /// A blast's crushes step by the hundred in one frame, each gone cold since its last step, and each step's first
  /// reads (the crush, then its piece, its object and the object's node) wait for memory in turn. Fetching them a few
  /// turns ahead lets those waits overlap: the crush's own lines first, and the rest once the crush has come in.
  void LookAhead(std::size_t turn) {
    constexpr std::size_t kCrushAhead = 8;
    constexpr std::size_t kPieceAhead = 4;
    constexpr std::size_t kLine = 64;
    // What a hiding or leaving piece's steps read of its object (its count of uses, node, state, rules and cell) and of
    // the node (its activity, children and place).
    constexpr std::size_t kObjectBytes = 0x80;
    // The shared count and a plain piece.
    constexpr std::size_t kPieceBytes = 0x80;
    constexpr std::size_t kNodeBytes = 0xA0;
    // Each line from its start to its last byte, wherever it starts in a line.
    const auto fetch = [](std::uintptr_t start, std::size_t bytes) {
      for (std::size_t at = 0; at < bytes; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(start + at));
      __builtin_prefetch(reinterpret_cast<const void*>(start + bytes - 1));
    };
    // A crush's block comes from the heap, 16-byte aligned, so its three lines' worth mostly spans four.
    if (turn + kCrushAhead < turns.size())
      if (const ListedCrush* crush = turns[turn + kCrushAhead].listed)
        fetch(reinterpret_cast<std::uintptr_t>(crush), sizeof(ListedCrush));
    if (turn + kPieceAhead < turns.size())
      if (const ListedCrush* crush = turns[turn + kPieceAhead].listed) {
        // From just before it, where its shared count lies, on to the end of the fields of the plain pieces.
        if (const Block* piece = crush->piece.get())
          fetch(reinterpret_cast<std::uintptr_t>(piece) - 2 * sizeof(void*), kPieceBytes);
        if (crush->objectSeen) fetch(crush->objectSeen, kObjectBytes);
        if (crush->objectSeen && crush->nodeFromObject != 0)
          fetch(crush->objectSeen + static_cast<std::uintptr_t>(std::intptr_t{crush->nodeFromObject}), kNodeBytes);
      }
    // A hiding piece veils its view, reaching it through its node's children, the view's pool record and the record's
    // parts, each found through the one before: fetched as the pool fetches a return's, a link further each turn, and
    // only through the pieces that the crushes hold. A look ahead makes nothing: without a pool there is none to read.
    const ObjectGenerator* const pool = ObjectGenerator::Find();
    if (!pool) return;
    for (const std::size_t ahead : {kHideAhead, kHideAhead / 2, std::size_t{1}})
      if (turn + ahead < turns.size())
        if (const ListedCrush* crush = turns[turn + ahead].listed; crush && crush->stage == CrushStage::Hide)
          if (const BlockObject* object = crush->piece ? crush->piece->obj.Get() : nullptr)
            pool->FetchReturnAhead(object->GetNode(), static_cast<int>(ahead));
  }
  /// How many turns ahead a hiding piece's view begins to be fetched: as many as the pool's returns.
  static constexpr std::size_t kHideAhead = ObjectGenerator::kReturnsFetchedAhead;

  /// Those that ended, from `firstEnded` on: the walks of the frames after let go of them, a share each.
  std::vector<detail::StrandPtr<ListedCrush>> ended;
  std::size_t firstEnded = 0;
  /// Of its crushes' requests. Crushes of one moment that wait alike before they leave are waited for as one; one that
  /// waits otherwise would keep the list's strand waking every frame.
  float despawnDelay = 0;
};

thread_local CrushList* openList = nullptr;
/// The room of the last list's turns and ended crushes, for the next one: a blast lists hundreds of crushes at once,
/// and a new list would grow its room step by step as they join.
thread_local std::vector<CrushList::Turn> spareTurns;
thread_local std::vector<detail::StrandPtr<ListedCrush>> spareEnded;
/// What `StrandsEnlisted` was when the open list took its last crush.
thread_local std::uint64_t openMark = 0;
/// What it was right after the last crush that started a routine of its own, if its first step started nothing else,
/// and that crush's despawn delay.
thread_local std::uint64_t loneMark = 0;
thread_local float loneDespawnDelay = 0;

ListedCrush::~ListedCrush() {
  // Stopped from outside (its object's routines stopped) with nothing else holding it: what it names goes here,
  // mid-frame, which is no difference either (`CrushList::Advance`).
  if (list) list->Drop(*this);
}

CrushList::~CrushList() {
  if (openList == this) openList = nullptr;
}

void CrushList::Advance(ListedCrush& crush) {
  // Its last step gives the piece back to the pool, which stops the routines of the object's parts: this one ends in
  // that step anyway, and off the list, a piece holding no other routine is not asked for them (a blast gives back
  // hundreds of pieces in one frame). A stop before this step still reaches it.
  if (crush.stage == CrushStage::Return && crush.piece->obj) crush.piece->obj->UnlistRoutine(crush);
  CrushNext next;
  try {
    // Block's own animation routine ends at once: the crush goes straight on, unless it was stopped meanwhile.
    do next = StepCrush(*crush.piece, crush.info, crush.stage);
    while (next.wait == CrushWait::Animation && !crush.IsOver());
  } catch (const TaskCancelled&) {
    // What it waited for has gone with its owner, which is no fault: it ends, as a routine does.
    next = {};
  } catch (...) {
    LogCurrentException("routine");
    next = {};
  }
#ifndef NDEBUG
  crush.trace->Note(listedCrushOrder, next.wait == CrushWait::End || next.wait == CrushWait::LetGo,
                    next.wait == CrushWait::Frame, next.seconds, crush.IsOver());
#endif
  const bool ends = next.wait == CrushWait::End || next.wait == CrushWait::LetGo;
  if (!Settle(crush, ends ? std::nullopt : std::optional<double>(next.wait == CrushWait::Seconds ? next.seconds : 0)))
    return;
  // Over, or stopped on the way to its wait, where a stopped routine ends too. What it names goes now; its memory
  // goes in a later frame: a blast's pieces end together, hundreds in one frame. A routine's frame let go of these at
  // the frame's sweep, and nothing tells the difference: a piece of a listed kind has no destructor of its own and
  // keeps only weak handles to objects (those with subscriptions crush in their own way), the piece stays its
  // object's until the object's next use, and the one weak handle to pieces, the blasts' shared source, is asked only
  // by a blast, which holds that source itself up to its own end.
  crush.piece.reset();
  crush.info.block.reset();
  crush.info.spreadBlock.reset();
  ended.emplace_back(&crush);
}

void CrushList::RunDue(bool isCountedDown) {
  for (const std::size_t last = std::min(ended.size(), firstEnded + kEndedPerWalk); firstEnded < last; ++firstEnded)
    ended[firstEnded].reset();
  if (firstEnded == ended.size()) {
    ended.clear();
    firstEnded = 0;
  } else if (2 * firstEnded > ended.size()) {
    ended.erase(ended.begin(), ended.begin() + static_cast<std::ptrdiff_t>(firstEnded));
    firstEnded = 0;
  }
  StepList::RunDue(isCountedDown);
}

/// The strand of a crush list, started where the routine of its first crush would have been started.
Task<> RunCrushList() {
  CrushList list;
  list.turns.swap(spareTurns);
  list.ended.swap(spareEnded);
  openList = &list;
  co_await Pause{};
  for (bool isCountedDown = false;; isCountedDown = list.isWaitingAsOne) {
    list.isWaitingAsOne = false;
    list.RunDue(isCountedDown);
    if (list.held == 0 && list.ended.empty()) break;
    // Where every crush waits as long from here on, the scheduler counts that down once, as it would have for each
    // of their routines; otherwise each is counted down in the walk of every frame.
    if (const std::optional<double> seconds = list.held > 0 ? list.CommonWait() : std::nullopt) {
      list.isWaitingAsOne = true;
      co_await Wait{.kind = Wait::Kind::Seconds, .seconds = *seconds};
    } else {
      co_await Pause{};
    }
  }
  // Its frame goes at the frame's sweep; no crush may join it meanwhile.
  if (openList == &list) openList = nullptr;
  list.turns.clear();
  if (list.turns.capacity() > spareTurns.capacity()) list.turns.swap(spareTurns);
  if (list.ended.capacity() > spareEnded.capacity()) list.ended.swap(spareEnded);
}

/// What a merged piece does before its wait: it leaves its cell at once.
[[gnu::noinline]] void MergeAway(Block& piece, const CrushInfo& info) {
  piece.obj->SetState(BlockState::Transform);
  const CrushInfo aftershock = Aftershock(info, info.block, info.userCrush);
  piece.OnDamaged(info, 1);
  piece.NearCrush(aftershock);
  SpreadBeneath(piece, info);
  if (Block* lower = PieceBeneath(piece)) lower->OnParentMerge(aftershock);
  LeaveCell(piece);
}

}  // namespace

bool Block::IsEqualBlock(const Block* other) const {
  if (!other) return false;
  // Each id has one kind, found once for each piece: a colour special's hundreds of bombs each compare themselves with
  // the source of the crush that sets them off, and the ids, written out and compared, cost more than the rest of the
  // test. An id that is not registered has no kind.
  if (const BlockKind *mine = FindKind(), *theirs = other->FindKind(); mine && theirs) return mine == theirs;
  return other->BlockID() == BlockID();
}

const BlockKind* Block::FindKind() const {
  // The table's entry, through its index by id.
  if (!kind) kind = BlockDataFactory::FindKind(BlockID());
  return kind;
}

const BlockKind& Block::Kind() const {
  if (const BlockKind* found = FindKind()) return *found;
  throw std::out_of_range(fmt::format("no kind of piece has the id \"{}\"", BlockID()));
}

const std::string& Block::ClassName() const { return Kind().className; }

bool Block::ReactsToNearCrush() const { return Kind().overridesNearCrush; }

std::vector<BlockField> Block::EditableFields() { return Kind().describe(shared_from_this()); }

int Block::CountShape() const {
  // Most pieces cover their own cell alone: their kind tells so without making the list of one, for every piece that
  // comes onto the board. A kind of a test may share its id with a registered one, so the kind must be this very class.
  const BlockKind* found = FindKind();
  shapeCount = found && !found->overridesInitialShape && found->type == typeid(*this)
                   ? 1
                   : static_cast<int>(InitialShape().size());
  return shapeCount;
}

Sprite Block::GetMissionIcon(const ResourceObject& view) const { return view.commonIcon; }

Sprite Block::GetMaptoolIcon(const ResourceObject& view) const { return view.commonIcon; }

void Block::AddTargetWeight(BlockObject& target) {
  if (InGameManager::Instance().IsMissionCountOverZero(*this)) target.targetWeight.Add(1);
}

SlotObject* Block::Cell() const { return obj ? obj->slot.Get() : nullptr; }

ResourceObject* Block::View() const { return obj ? obj->resourceObject.Get() : nullptr; }

bool Block::IsFarFromSlotWithGraphic() const { return Cell() && obj->GetNode().LocalPosition().y > kFarFromSlotUnits; }

void Block::Initialize(BlockObject* object, const std::string&) {
  obj = object;
  childList.clear();
  // A new parameter may mean a new shape.
  shapeCount = 0;
}

void Block::OnEnable() {
  lastCrushIdList.clear();
  AddChildren();
}

void Block::AddChildren() {
  if (ShapeCount() < 2) return;
  for (const Vec2i& offset : InitialShape()) {
    if (offset == Vec2i(0, 0)) continue;
    const auto child = std::make_shared<Block_Child>();
    child->SetParent(obj);
    if (BlockObject* placed = BoardManager::Instance().CreateBlock(obj->slot->index + offset, child))
      childList.emplace_back(placed);
  }
}

void Block::OnInteract() {
  const ResourceObject* view = View();
  Animator* animator = view ? view->Animator() : nullptr;
  if (!animator) return;
  Haptics::Play(HapticPreset::RigidImpact);
  animator->Play(kInteractState);
  if (Layer() == Layer::Floor || !animator->IsPlaying()) return;
  if (SpriteAssistant* sprites = view->SpriteAssistant()) sprites->SetTemporarySortingOrder();
}

Routine Block::OnCrush(CrushInfo info) {
  if (info.effectDelay > 0) co_await Pause::For(info.effectDelay);
  CrushIfHittable(std::move(info));
}

bool Block::HasPlainCrush() const {
  // A kind of a test may share its id with a registered one, so the kind must be this very class.
  const BlockKind* found = FindKind();
  return found && !found->overridesOnCrush && found->type == typeid(*this);
}

bool Block::TakesCrush(const CrushInfo& info) {
  // The lease is asked once: a blast asks this of hundreds of pieces in a frame.
  const BlockObject* const object = obj;
  if (!object || !object->GetNode().IsActiveInHierarchy() || object->State() == BlockState::Transform || level <= 0)
    return false;
  // Noted whether or not one action may hit it only once.
  const bool isNew = lastCrushIdList.insert(info.id);
  return isNew || !IsIdCrush();
}

namespace {

/// Starts the crush as `Block::StartCrush` does, with the request copied or moved once, straight to where the crush
/// keeps it: a blast hands its request to hundreds of pieces in one frame.
template <class Info>
void StartCrushOf(Block& piece, bool hasPlainSteps, Info&& info) {
  // Off the board, a crush would end at its first step.
  if (!piece.obj) return;
  if (!hasPlainSteps) {
    piece.obj->StartRoutine(piece.Crush(std::forward<Info>(info)));
    return;
  }
  const std::uint64_t started = StrandsEnlisted();
  const float despawnDelay = info.despawnDelay;
  const bool joins =
      openList && !openList->isWaitingAsOne && started == openMark && openList->despawnDelay == despawnDelay;
  // Most crushes come alone (a rocket's, a match's), and a list would cost a strand of its own besides: a crush that
  // follows no other like it with nothing started between them has a routine of its own, and the one that follows it
  // opens a list.
  if (!joins && (started != loneMark || despawnDelay != loneDespawnDelay)) {
    piece.obj->StartRoutine(piece.Crush(std::forward<Info>(info)));
    if (StrandsEnlisted() == started + 1) {
      loneMark = started + 1;
      loneDespawnDelay = despawnDelay;
    }
    return;
  }
  const detail::StrandPtr<ListedCrush> crush(new ListedCrush(piece.shared_from_this(), std::forward<Info>(info)));
  // Listed before its first step, which may already stop it.
  BlockObject& object = *piece.obj;
  if (!object.ListRoutine(crush).IsRunning()) return;
  crush->objectSeen = reinterpret_cast<std::uintptr_t>(&object);
  // A piece's object and node are made together, near each other; a distance too far to keep is not fetched.
  const auto nodeFromObject =
      static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(&object.GetNode()) - crush->objectSeen);
  if (nodeFromObject >= INT32_MIN && nodeFromObject <= INT32_MAX)
    crush->nodeFromObject = static_cast<std::int32_t>(nodeFromObject);
  if (!joins) {
    RunCrushList();
    openList->despawnDelay = despawnDelay;
  }
  openList->Join(*crush);
  openMark = StrandsEnlisted();
  openList->Advance(*crush);
#ifndef NDEBUG
  // The routine started here counts as started, so in checked builds the landing checks of a match (the same mark)
  // split their batches at other places than in release builds; either way their order is the same.
  if (crush->list && piece.obj) {
    // Nothing that the step started may be overlooked by the next crush: the list stays open only if it was before.
    const bool wasOpen = StrandsEnlisted() == openMark;
    piece.obj->StartRoutine(ShadowSteps(crush->trace, listedCrushOrder, "crush"));
    if (wasOpen) openMark = StrandsEnlisted();
  }
#endif
}

}  // namespace

void Block::CrushIfHittable(const CrushInfo& info) {
  if (TakesCrush(info) && !CrushAtOnce(info)) StartCrushOf(*this, HasPlainCrushSteps(), info);
}

void Block::CrushIfHittable(CrushInfo&& info) {
  if (TakesCrush(info) && !CrushAtOnce(info)) StartCrushOf(*this, HasPlainCrushSteps(), std::move(info));
}

void Block::TakeHit(const CrushInfo& info, Component& runner) {
  if (IgnoresHits()) return;
  // `HasPlainCrush` and `HasPlainCrushSteps` in one: a blast hits hundreds of pieces in a frame, and the kind that
  // both ask for stays what it was (`FindKind` keeps what it found).
  const BlockKind* found = FindKind();
  if (info.effectDelay > 0 || !found || found->overridesOnCrush || found->type != typeid(*this))
    runner.StartRoutine(OnCrush(info));
  else if (TakesCrush(info) && !CrushAtOnce(info))
    StartCrushOf(*this, !found->overridesCrush, info);
}

bool Block::HasPlainCrushSteps() const {
  // A kind of a test may share its id with a registered one, so the kind must be this very class.
  const BlockKind* found = FindKind();
  return found && !found->overridesCrush && found->type == typeid(*this);
}

void Block::StartCrush(CrushInfo info) { StartCrushOf(*this, HasPlainCrushSteps(), std::move(info)); }

// Listeners run inside several of these steps and may delete the piece, so no step assumes that it is still there.
// The routine's promise keeps the piece's rules alive to its end.
Routine Block::Crush(CrushInfo info) {
  for (CrushStage stage = CrushStage::Begin;;) {
    const CrushNext next = StepCrush(*this, info, stage);
    switch (next.wait) {
      case CrushWait::Seconds: co_await Pause::For(next.seconds); break;
      case CrushWait::Frame: co_await Pause{}; break;
      case CrushWait::Animation: co_await CrushAnimationCoroutine(info); break;
      case CrushWait::End: co_return;
      case CrushWait::LetGo: co_await LetGo{}; co_return;
    }
  }
}

void Block::ReduceHp(CrushInfo& info) {
  if (info.power <= 0) return;
  const int taken = std::min(info.power, std::max(level, 0));
  level = std::max(0, level - taken);
  info.power -= taken;
  OnDamaged(info, taken);
}

void Block::OnDamaged(const CrushInfo&, int power) {
  InGameManager::Instance().InvokeEvent(EventType::OnCCWChange, {.block = shared_from_this(), .param = power});
}

Routine Block::CrushAnimationCoroutine(const CrushInfo&) { co_return; }

void Block::OnHide(const CrushInfo&) {
  if (obj) obj->Hide();
}

void Block::InvokeCrushEvent(const CrushInfo* crush) { Collect(crush); }

void Block::Collect(const CrushInfo* crush) {
  // The report is made where it waits for the end of the frame.
  if (obj) InGameManager::Instance().collectAssistant->Collect(shared_from_this(), obj->GetNode().Position(), crush);
}

void Block::NearCrush(const CrushInfo& info) {
  const SlotObject* cell = Cell();
  if (!info.nearCrush || !cell) return;
  for (const Direction side : Directions::Cardinal)
    if (SlotObject* neighbour = cell->connectedSlots[side]) neighbour->info->OnNearCrush(info);
}

void Block::OverCrush(const CrushInfo& info) {
  SlotObject* cell = Cell();
  if (cell && info.origin.value_or(cell->index) == cell->index) cell->info->OnCrush(info);
}

void Block::OnMerge(CrushInfo info) {
  if (obj && obj->State() == BlockState::Normal) obj->StartRoutine(Merge(std::move(info)));
}

Routine Block::Merge(CrushInfo info) {
  if (!Cell()) co_return;
  MergeAway(*this, info);
  if (info.effectDelay > 0) co_await Pause::For(info.effectDelay);
  Collect(&info);
  if (obj) obj->OnDespawn();
}

}  // namespace Pebblegrid
