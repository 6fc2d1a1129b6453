/*
 * Wears a wall down from level 5 and, when it falls, starts sixteen delayed routines that grow
 * grass or restore it. Wear turns the level into the number for the animation, sound and effect.
 * The growing routines run on the board and get all they need by value, so they don't depend on
 * the wall, which breaks while they wait.
 */
#include "Pebblegrid_InGame/obstacles/Block_RedBrick.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/floors/Floor_Grass.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr int kFullLevel = 5;
constexpr int kPatchCells = 16;
constexpr float kInnerGrowthSeconds = 0.1f;
constexpr float kRingGrowthSeconds = 0.2f;
constexpr float kCollapseSeconds = 0.2f;
constexpr int kTapAnimatorLayer = 1;

const std::string& GrassId() { return BlockDataFactory::BlockTypeHashID().at(typeid(Floor_Grass)); }

}  // namespace

REGISTER_BLOCK(Block_RedBrick);

Block_RedBrick::Block_RedBrick()
    : HitPointObstacle({.id = "O36", .footprint = Footprint::TwoByTwo, .level = kFullLevel}) {}

// The wall's own hits plus the full level of each of the sixteen grass cells that it can leave.
int Block_RedBrick::GetMissionWeight() const { return level + kPatchCells * Floor_Grass::kFullLevel; }

Block::AdvanceInfo Block_RedBrick::GenerateAdvanceBlockIdInfo() const { return {{GrassId(), ""}, kPatchCells}; }

void Block_RedBrick::OnEnable() {
  HitPointObstacle::OnEnable();
  PlayState("Idle");
}

int Block_RedBrick::Wear() const { return kFullLevel - std::clamp(level, 0, kFullLevel); }

void Block_RedBrick::SetShape(ResourceObject& view, Vec2i pos) {
  HitPointObstacle::SetShape(view, pos);
  // Level 5 plays "Lv1" and level 1 plays "Lv5".
  if (level > 0) PlayState(fmt::format("Lv{}", Wear() + 1));
}

void Block_RedBrick::OnInteract() {
  Animator* animator = View() ? View()->Animator() : nullptr;
  if (!animator) return;
  Haptics::Play(HapticPreset::RigidImpact);
  animator->Play("Interact", kTapAnimatorLayer);
  if (animator->IsPlaying(kTapAnimatorLayer)) View()->SpriteAssistant()->SetTemporarySortingOrder();
  Audio::PlaySound("ob_red_brick_ivy_touch");
}

Routine Block_RedBrick::Crush(CrushInfo info) {
  ReduceHp(info);
  // Level 4 after the hit is a wear of 1: sound 1 and effect "Crush-2". The lower bound is for a
  // wall above level 5, whose wear stays 0.
  Audio::PlaySound(fmt::format("ob_red_brick_ivy_{}", std::max(Wear(), 1)));
  ShowEffect(fmt::format("Crush-{}", Wear() + 1));
  Vibrate(info);
  if (level <= 0 && obj) {
    obj->SetState(BlockState::Transform);
    PlayState("Crush");
    Regrow();
    co_await Seconds(kCollapseSeconds);
  }
  BreakOrShowStage(info);
}

bool Block_RedBrick::IsInsideBlock(Vec2i offset) {
  return offset.x >= 0 && offset.x <= 1 && offset.y >= 0 && offset.y <= 1;
}

void Block_RedBrick::Regrow() const {
  for (int x = -1; x <= 2; ++x)
    for (int y = -1; y <= 2; ++y) {
      // Offsets from -1 to 2 make sixteen cells. The four under the wall grow first, the twelve
      // around them 0.1 seconds later.
      const float delay = IsInsideBlock({x, y}) ? kInnerGrowthSeconds : kRingGrowthSeconds;
      BoardManager::Instance().StartRoutine(CreateBlockDelay(Cell()->index + Vec2i(x, y), GrassId(), delay));
    }
}

Routine Block_RedBrick::CreateBlockDelay(Vec2i pos, std::string grassId, float delay) {
  co_await Seconds(delay);
  BoardManager& board = BoardManager::Instance();
  const SlotObject* cell = board.GetSlot(pos);
  // Near the rim of the board some of the sixteen cells don't exist.
  if (!cell) co_return;
  if (const BlockObject* floor = cell->Blocks[Layer::Floor]) {
    // Grass that is already there goes back to its full level and adds nothing to the goal; any
    // other floor stays as it is.
    if (auto* grass = dynamic_cast<Floor_Grass*>(floor->info.get())) grass->ResetLevel();
  } else if (const BlockObject* grown = board.CreateBlock(pos, grassId, std::to_string(Floor_Grass::kFullLevel))) {
    InGameManager::Instance().AddMissionCount(*grown->info, 1);
    grown->resourceObject->Animator()->Play("Spawn");
  }
}

}  // namespace Pebblegrid
