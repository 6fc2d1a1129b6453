/*
 * Opens a bag in three steps and puts a special in its place. Initialize draws the content,
 * SetShape shows its marker among the four, and Crush lowers the level until ReleaseContent swaps
 * the bag for the drawn block.
 */
#include "Pebblegrid_InGame/obstacles/Block_BoosterBag.h"

#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kWholeLevel = 3;
constexpr int kUntiedLevel = 2;
constexpr int kOpenLevel = 1;
constexpr float kFlashSeconds = 0.25f;

struct Content {
  std::string_view key;
  /// The part of the view that shows it.
  std::string_view marker;
};

constexpr std::array<Content, 4> kContents = {{
    {"S1:H", "booster-4x1-H"},
    {"S1:V", "booster-4x1-V"},
    {"S2:", "booster-2x2"},
    {"S3:", "booster-3x3"},
}};

}  // namespace

REGISTER_BLOCK(Block_BoosterBag);

Block_BoosterBag::Block_BoosterBag()
    : HitPointObstacle({.id = "O26",
                        .mobility = Mobility::FallsAndSwaps,
                        .level = kWholeLevel,
                        .touchSound = "ob_booster_bag_touch"}) {}

void Block_BoosterBag::Initialize(BlockObject* object, const std::string& parameter) {
  HitPointObstacle::Initialize(object, parameter);
  // A parsed level of 0 stands for a full bag.
  if (level == 0) level = kWholeLevel;
  randomBlock = kContents.at(LWRandom::GetUniversalRandomValue(0, static_cast<int>(kContents.size()))).key;
}

void Block_BoosterBag::OnEnable() {
  HitPointObstacle::OnEnable();
  // A view can come back with the flash still showing if Flash was cut short, so it starts hidden.
  ShowPart(*View(), "Deco2", false);
}

void Block_BoosterBag::SetShape(ResourceObject& view, Vec2i pos) {
  HitPointObstacle::SetShape(view, pos);
  ShowPart(view, "Content", level == kOpenLevel);
  for (const Content& content : kContents) ShowPart(view, content.marker, content.key == randomBlock);
}

Routine Block_BoosterBag::Crush(CrushInfo info) {
  ReduceHp(info);
  // Levels 2, 1 and 0 give hits 1, 2 and 3.
  const int hit = std::max(1, kWholeLevel - level);
  Audio::PlaySound(fmt::format("ob_booster_bag_{}", hit));
  ShowEffect(fmt::format("Crush-{}", hit));
  Vibrate(info);
  // The last hit skips BreakOrShowStage, because ReleaseContent breaks the bag itself.
  if (level <= 0) co_return ReleaseContent(std::move(info));

  PlayState("Crush");
  BreakOrShowStage(info);
  // A strong hit that goes straight from level 3 to 1 shows no flash.
  if (level == kUntiedLevel) Start(Flash());
}

void Block_BoosterBag::ReleaseContent(CrushInfo info) {
  if (!Cell()) return;
  // The position is copied first, since the bag may have no cell after BreakNow. The break must
  // also come before CreateBlock to make room for the special.
  const Vec2i pos = Cell()->index;
  info.userCrush = false;
  info.nearCrush = false;
  BreakNow(std::move(info));
  BoardManager::Instance().CreateBlock(pos, BlockKey(randomBlock));
}

Routine Block_BoosterBag::Flash() {
  ShowPart(*View(), "Deco2", true);
  co_await Seconds(kFlashSeconds);
  ShowPart(*View(), "Deco2", false);
}

}  // namespace Pebblegrid
