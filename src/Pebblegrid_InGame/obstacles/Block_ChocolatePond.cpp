/*
 * Brings a new frog onto the board when the last one has gone. OnFrogGone picks a random cell in
 * the ring around the pond, and SpawnFrog plays the leap, clears the cell and creates the frog
 * there. isSpawning stops this pond from starting a second leap meanwhile.
 */
#include "Pebblegrid_InGame/obstacles/Block_ChocolatePond.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/view/Effect_FakeBlockFly.h"

namespace Pebblegrid {
namespace {

constexpr const char* kFrogId = "O29";
constexpr float kLeapSeconds = 0.5f;
constexpr Vec3 kCenterOffset{Global::SlotOffset / 2, Global::SlotOffset / 2, 0};
// The pond covers offsets (0, 0) to (1, 1), and these twelve are the ring around it. A pond at (3,
// 3) tries cells from (2, 2) to (5, 5).
constexpr std::array<Vec2i, 12> aroundPivots = {
    {{-1, -1}, {-1, 0}, {-1, 1}, {-1, 2}, {0, -1}, {0, 2}, {1, -1}, {1, 2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}}};

}  // namespace

REGISTER_BLOCK(Block_ChocolatePond);

Block_ChocolatePond::Block_ChocolatePond()
    : Obstacle({.id = "O30", .footprint = Footprint::TwoByTwo, .isHitByNeighbours = false}) {}

void Block_ChocolatePond::OnJoinBoard() {
  // A pond that left in the middle of a leap would otherwise ignore every later event.
  isSpawning = false;
  InGameManager::Instance().AddCustomEvent(kFrogGoneEvent, this, &Block_ChocolatePond::OnFrogGone);
}

void Block_ChocolatePond::OnLeaveBoard() {
  if (InGameManager* game = InGameManager::Find()) game->RemoveCustomEvent(kFrogGoneEvent, this);
}

void Block_ChocolatePond::OnFrogGone(const std::string&) {
  if (isSpawning || !Cell() || !BoardManager::Instance().GetBlocks(BlockKey(kFrogId, "")).empty()) return;
  if (SlotObject* landing = PickLandingCell()) Start(SpawnFrog(landing));
}

SlotObject* Block_ChocolatePond::PickLandingCell() const {
  std::vector<SlotObject*> cells;
  for (const Vec2i& offset : aroundPivots) {
    SlotObject* cell = BoardManager::Instance().GetSlot(Cell()->index + offset);
    if (!cell) continue;
    const BlockObject* piece = cell->Blocks[Layer::Block];
    // Empty cells and common pieces qualify, so the frog never replaces another obstacle.
    if (!piece || piece->info->IsCommonBlock()) cells.push_back(cell);
  }
  return cells.empty() ? nullptr : Util::Shuffle(cells).front();
}

Routine Block_ChocolatePond::SpawnFrog(Ref<SlotObject> landing) {
  BoardManager& board = BoardManager::Instance();
  const BlockKey frog(kFrogId, "");
  isSpawning = true;
  // The cell stays out of its Normal state until the frog is in place.
  landing->SetState(SlotObject::SlotState::Transform);
  Effect* effect = board.CreateEffect(landing->index, "FakeBlockFly", frog.ToString(), kLeapSeconds);
  // The leap is only for show: if the cast gives null, the frog still arrives after the wait.
  if (auto* leap = dynamic_cast<Effect_FakeBlockFly*>(effect)) {
    leap->GetNode().SetPosition(obj->GetNode().Position() + kCenterOffset);
    leap->SetTarget(&landing->GetNode());
  }
  co_await Seconds(kLeapSeconds);

  // The piece is looked up after the wait, as the cell's content may have changed. OnHide may also
  // remove it, hence the second test before Delete.
  if (const Lease<BlockObject> piece = landing->Blocks[Layer::Block]) {
    piece->info->OnHide({.nearCrush = true});
    if (piece) piece->Delete(true);
  }
  board.CreateBlock(landing->index, frog);
  landing->SetState(SlotObject::SlotState::Normal, true);
  isSpawning = false;
}

}  // namespace Pebblegrid
