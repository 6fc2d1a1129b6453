/*
 * Answers a hit by sending the same request on to the four connected cells, marked as a special's.
 * Crush locks itself with isActiving, lowers and redraws the level, splashes, and waits a moment.
 * With hit points left it then unlocks; otherwise it hands over to Block::Crush to finish. Matches
 * nearby reach Crush through OnNearCrush, which first compares colours.
 */
#include "Pebblegrid_InGame/obstacles/Block_WaterBallon.h"

#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/obstacles/ColorGate.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr float kSplashDelaySeconds = 0.025f;
/// How long a piece that the splash has crushed keeps its cell.
constexpr float kSplashLingerSeconds = 0.5f;
constexpr float kActiveSeconds = 0.25f;
constexpr float kPushSeconds = 0.5f;
constexpr float kPushUnits = 10;

std::optional<int> LevelOf(const std::string& parameter) {
  // Reads one digit, so "G2" gives 2. "G" gives nothing, which makes the parameter invalid, though
  // Initialize would take it as 1.
  return parameter.size() < 2 ? std::nullopt : Text::ParseInt(parameter.substr(1, 1));
}

}  // namespace

REGISTER_BLOCK(Block_WaterBallon);

std::string Block_WaterBallon::Parameter() const {
  // O is written as R, because Initialize would read an O back as a request for a random colour.
  return ColorLetter(color == BlockColor::O ? BlockColor::R : color) + std::to_string(level);
}

bool Block_WaterBallon::IsValidParameter(const std::string& parameter) const { return LevelOf(parameter).has_value(); }

std::string Block_WaterBallon::BodyName(const ResourceObject& view) const {
  return StageName(view, level, "Body-" + ColorLetter(color));
}

Sprite Block_WaterBallon::GetMaptoolIcon(const ResourceObject& view) const { return NamedSprite(view, BodyName(view)); }

void Block_WaterBallon::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  isActiving = false;
  level = LevelOf(parameter).value_or(1);
  color = ParseEnum<BlockColor>(parameter.substr(0, 1)).value_or(BlockColor::O);
  // O doubles as the mark for no fixed colour, so an unknown letter and an explicit O both end up
  // here.
  if (color == BlockColor::O) color = static_cast<BlockColor>(LWRandom::GetUniversalRandomValue(0, kBlockColorCount));
}

void Block_WaterBallon::OnEnable() {
  Obstacle::OnEnable();
  PlayState("Idle");
}

void Block_WaterBallon::SetShape(ResourceObject& view, Vec2i) {
  if (SpriteAssistant* sprites = view.SpriteAssistant()) sprites->SetSprite(BodyName(view));
}

void Block_WaterBallon::OnNearCrush(CrushInfo info) {
  if (ColorGate::SourceColor(info) == color) Obstacle::OnNearCrush(std::move(info));
}

Routine Block_WaterBallon::Crush(CrushInfo info) {
  // Two balloons side by side splash each other. The flag stops the second from setting off the
  // first again. The cell is tested first, so that a balloon off the board does not lock itself.
  if (!Cell() || std::exchange(isActiving, true)) co_return;
  // It is counted only when it has burst, and the board may well be at rest before that.
  const StopHold hold = InGameManager::Instance().HoldStop();
  ShowEffect("Crush");
  info.specialCrush = true;
  info.effectDelay = kSplashDelaySeconds;
  info.despawnDelay = kSplashLingerSeconds;
  // The request keeps its power for the neighbours.
  level = std::max(0, level - info.power);
  SetShape(*View(), Cell()->index);
  if (level <= 0) PlayState("Crush");
  Splash(info);

  co_await Seconds(kActiveSeconds);
  // A burst balloon stays locked, so further hits cannot finish it twice. Initialize clears the
  // flag.
  isActiving = level <= 0;
  if (level > 0) co_return;
  // The linger was meant for the splashed pieces, so it is removed before the balloon's own end.
  info.despawnDelay = 0;
  co_await Block::Crush(std::move(info));
}

void Block_WaterBallon::Splash(const CrushInfo& splash) const {
  const SlotObject& cell = *Cell();
  for (const Direction side : Directions::Cardinal) {
    SlotObject* wetted = cell.connectedSlots[side];
    if (!wetted) continue;
    // The hit comes before the push, so the pieces around are looked up as the hit left them, and
    // empty cells are skipped.
    wetted->info->OnCrush(splash);
    for (const SlotObject* around : wetted->connectedSlots.Cardinals())
      if (BlockObject* piece = around->Blocks[Layer::Block])
        piece->ShowPullMovementAnimation(Directions::DirectionToVector3(side), kPushSeconds, kPushUnits);
  }
}

}  // namespace Pebblegrid
