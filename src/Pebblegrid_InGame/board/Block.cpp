#include "Pebblegrid_InGame/board/Block.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/Block_Child.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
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

Block* PieceBeneath(const Block& piece) {
  const SlotObject* cell = piece.Cell();
  const BlockObject* lower = cell ? cell->Blocks.Beneath(piece.Layer()) : nullptr;
  return lower ? lower->info.get() : nullptr;
}

void LeaveCell(const Block& piece) {
  if (SlotObject* cell = piece.Cell()) cell->RemoveBlock(piece.obj);
}

// What a crush does between its waits. Done here rather than in the routine itself, whose frame would otherwise keep
// a slot for each request and list made on the way: a blast starts hundreds of these routines in one frame, and each
// of their later steps reads its frame back from memory that has long gone cold.

[[gnu::noinline]] void CrushChildren(Block& piece, const CrushInfo& info) {
  // A copy, as a child's crush may change the list.
  for (const Lease<BlockObject>& child : std::vector(piece.ChildList()))
    if (child) child->StartRoutine(child->info->Crush(info));
}

[[gnu::noinline]] void HitSides(Block& piece, const CrushInfo& info) {
  piece.NearCrush(Aftershock(info, piece.shared_from_this(), false));
}

[[gnu::noinline]] void HitBeneath(Block& piece, Block& lower, const CrushInfo& info) {
  lower.OnParentCrush(Aftershock(info, piece.shared_from_this(), false));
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

bool Block::IsEqualBlock(const Block* other) const { return other && other->BlockID() == BlockID(); }

const BlockKind* Block::FindKind() const {
  if (!kind) kind = BlockDataFactory::BlockIDTypeHash().Find(BlockID());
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
  shapeCount = static_cast<int>(InitialShape().size());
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

void Block::TakeHit(const CrushInfo& info, Component& runner) {
  if (info.effectDelay > 0 || !HasPlainCrush())
    runner.StartRoutine(OnCrush(info));
  else
    CrushIfHittable(info);
}

bool Block::HasPlainCrush() const {
  // A kind of a test may share its id with a registered one, so the kind must be this very class.
  const BlockKind* found = FindKind();
  return found && !found->overridesOnCrush && found->type == typeid(*this);
}

bool Block::TakesCrush(const CrushInfo& info) {
  if (!obj || !obj->GetNode().IsActiveInHierarchy() || obj->State() == BlockState::Transform || level <= 0)
    return false;
  // Noted whether or not one action may hit it only once.
  const bool isNew = lastCrushIdList.insert(info.id);
  return isNew || !IsIdCrush();
}

void Block::CrushIfHittable(const CrushInfo& info) {
  if (TakesCrush(info) && !CrushAtOnce(info)) obj->StartRoutine(Crush(info));
}

void Block::CrushIfHittable(CrushInfo&& info) {
  if (TakesCrush(info) && !CrushAtOnce(info)) obj->StartRoutine(Crush(std::move(info)));
}

// Listeners run inside several of these steps and may delete the piece, so no step assumes that it is still there.
// The routine's promise keeps the piece's rules alive to its end.
Routine Block::Crush(CrushInfo info) {
  if (!obj) co_return;
  // Most pieces cover one cell and have no children.
  if (!childList.empty()) CrushChildren(*this, info);
  if (obj) obj->SetState(BlockState::Transform);
  if (info.spreadBlock) SpreadBeneath(*this, info);
  ReduceHp(info);
  if (IsHaveCrushAnimation()) {
    if (const float wait = BeginCrushAnimation(info); wait >= 0)
      co_await Pause::For(wait);
    else
      co_await CrushAnimationCoroutine(info);
  }
  OnHide(info);
  if (CanCollect()) InvokeCrushEvent(&info);

  // After the listeners above, which may have let go of the piece. Its aftershock is made only where it goes: most
  // pieces of a blast have no side neighbours to hit and nothing beneath.
  if (info.nearCrush) HitSides(*this, info);
  if (info.power > 0) OverCrush(info);
  if (info.despawnDelay > 0) co_await Pause::For(info.despawnDelay);

  if (Block* lower = PieceBeneath(*this)) HitBeneath(*this, *lower, info);
  LeaveCell(*this);
  co_await Pause{};
  if (!obj) co_return;
  // The object keeps its piece after its return, until its next use: the routine's hold of the piece can go now.
  const bool isObjectsPiece = obj->info.get() == this;
  obj->OnDespawn();
  if (!isObjectsPiece) co_return;
  // A blast gives back hundreds of pieces in one frame. Their crushes let go here of the pieces they name, so that
  // the routines' frames hold nothing more and can go in the frames after.
  info.block.reset();
  info.spreadBlock.reset();
  co_await LetGo{};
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
