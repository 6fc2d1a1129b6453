/*
 * Runs a box with one level for its lid and ten for its flowers. The first hit only opens the lid;
 * later ones go to CrushFlower, which compares the level before and after to show and collect each
 * flower lost. The goal it serves is that of the single sunflower, whose key CollectKey returns.
 * At level 0 the box breaks and a real sunflower piece sprouts on each of its cells.
 */
#include "Pebblegrid_InGame/obstacles/Block_SunFlowerBox.h"

#include "Pebblegrid_InGame/obstacles/Block_SunFlower.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/animation/Tweens.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

constexpr int kFlowerCount = 10;
constexpr int kClosedLevel = kFlowerCount + 1;
constexpr float kSproutSeconds = 0.25f;

constexpr Vec3 kFlowerScale{2, 2, 1};
constexpr Vec3 kStretchedScale{1.5f, 2.5f, 1};
constexpr float kStretchSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.4f;
constexpr Vec3 kPetalScale{0.7f, 0.7f, 1};

const std::string& SunflowerId() { return BlockDataFactory::BlockTypeHashID().at(typeid(Block_SunFlower)); }

}  // namespace

REGISTER_BLOCK(Block_SunFlowerBox);

Block_SunFlowerBox::Block_SunFlowerBox()
    : HitPointObstacle(
          {.id = "O38", .footprint = Footprint::TwoByTwo, .level = kClosedLevel, .touchSound = "ob_cookie_box_touch"}) {
}

std::string Block_SunFlowerBox::CollectKey() const { return SunflowerId(); }

Block::AdvanceInfo Block_SunFlowerBox::GenerateAdvanceBlockIdInfo() const {
  return {{SunflowerId(), ""}, ShapeCount()};
}

void Block_SunFlowerBox::AddTargetWeight(BlockObject& target) {
  const InGameManager& game = InGameManager::Instance();
  // The box is worth aiming at when the goal names either the box itself or the sunflower.
  if (game.IsMissionBlock(*this) || game.IsMissionBlock(BlockKey(SunflowerId(), ""))) target.targetWeight.Add(1);
}

void Block_SunFlowerBox::Initialize(BlockObject* object, const std::string& parameter) {
  HitPointObstacle::Initialize(object, parameter);
  openCapCrushID = kNoCrush;
}

void Block_SunFlowerBox::SetShape(ResourceObject& view, Vec2i) {
  const bool isClosed = level > kFlowerCount;
  ShowPart(view, "Door1", isClosed);
  ShowPart(view, "Door2", isClosed);
  ShowPart(view, "Sunflowers", !isClosed);
  // Flowers go in order of their number: level 10 shows all ten, level 8 hides 1 and 2. They are
  // scaled to nothing, not switched off.
  for (int number = 1; number <= kFlowerCount; ++number)
    if (Node* flower = (*view.Entity())[std::to_string(number)])
      flower->SetLocalScale(level >= kClosedLevel - number ? kFlowerScale : Vec3(0));
}

Routine Block_SunFlowerBox::Crush(CrushInfo info) {
  // The crush that opened the lid may strike the box again, and must not take a flower as well.
  if (info.id == openCapCrushID || !Cell()) co_return;
  Vibrate(info);
  if (level == kClosedLevel) {
    openCapCrushID = info.id;
    OpenCap();
    OnDamaged(info, 1);
  } else {
    CrushFlower(std::move(info));
  }
}

void Block_SunFlowerBox::OnDamaged(const CrushInfo& info, int power) {
  HitPointObstacle::OnDamaged(info, power);
  // Opening the lid leaves level 10, so the event is raised for flowers only.
  if (level < kFlowerCount)
    InGameManager::Instance().InvokeEvent(EventType::OnCCWChange,
                                          {.block = std::make_shared<Block_SunFlower>(), .param = power});
}

void Block_SunFlowerBox::OpenCap() {
  // One level whatever the strength of the hit, so the lid never takes flowers with it.
  --level;
  ShowEffect("Crush-Door");
  PlayState("Crush");
  Audio::PlaySound("ob_sunflower_box_1");
  SetShape(*View(), Cell()->index);
}

void Block_SunFlowerBox::CrushFlower(CrushInfo info) {
  const int before = level;
  ReduceHp(info);
  if (!Cell()) return;
  if (level <= 0) {
    BreakIntoSunflowers(info);
  } else {
    PlayState("Crush_Roof");
    Audio::PlaySound("ob_sunflower_box_2");
    // A hit from 10 to 8 runs through 8 and 9 and so shows flowers 2 and 1 leaving, the same two
    // that SetShape hides at level 8.
    for (int left = level; left < before; ++left) ShowFlowerLeaving(kFlowerCount - left);
  }
  for (int left = level; left < before; ++left) CollectOne();
  InGameManager::Instance().RefreshMissionUI(CollectKey());
}

void Block_SunFlowerBox::ShowFlowerLeaving(int number) const {
  const ComponentDictionary& parts = *View()->Entity();
  Node* flower = parts[std::to_string(number)];
  const Node* marker = parts[fmt::format("{}-F", number)];
  if (!flower || !marker) return;
  Tweens::Sequence(*flower)
      .Append(Tweens::Scale(*flower, kStretchedScale, kStretchSeconds))
      .Append(Tweens::Scale(*flower, 0.f, kShrinkSeconds));
  if (Effect* petals = ShowEffect("Crush-Flower")) {
    petals->GetNode().SetPosition(marker->Position());
    petals->GetNode().SetLocalScale(kPetalScale);
  }
}

void Block_SunFlowerBox::BreakIntoSunflowers(const CrushInfo& info) {
  // Kept for the sprouting below, since the box may have no cell after BreakNow.
  const Vec2i anchor = Cell()->index;
  ShowEffect("Crush-All");
  Audio::PlaySound("ob_sunflower_box_end");
  SetShape(*View(), anchor);
  BreakNow(info);
  for (const Vec2i& offset : InitialShape())
    BoardManager::Instance().StartRoutine(CreateSunFlower(anchor + offset, SunflowerId()));
}

Routine Block_SunFlowerBox::CreateSunFlower(Vec2i pos, std::string id) {
  BoardManager& board = BoardManager::Instance();
  const Ref<SlotObject> cell = board.GetSlot(pos);
  if (!cell) co_return;
  // Marks the cell as changing while the flower is awaited; the last line has to undo this even if
  // no flower could be created.
  cell->SetState(SlotObject::SlotState::Transform);
  co_await Seconds(kSproutSeconds);
  // A piece may have come into the cell during the wait, and it makes way for the flower.
  if (BlockObject* intruder = cell->Blocks[Layer::Block]) intruder->Delete(true);
  if (const BlockObject* flower = board.CreateBlock(pos, id, "")) flower->resourceObject->Animator()->Play("Spawn");
  cell->SetState(SlotObject::SlotState::Normal, true);
}

}  // namespace Pebblegrid
