/*
 * Runs a box of four bulbs whose shared colour moves on after each successful swap or click.
 * OnMove starts ChangeColor, which fades the bulbs out, switches the colour while they are dark
 * and fades them in again. Crush lets through only hits that ColorGate admits for the current
 * colour, and reports one crush event for each bulb put out.
 */
#include "Pebblegrid_InGame/obstacles/Block_BulbBox.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/obstacles/ColorGate.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/animation/Tweens.h"
#include "Platform/render/SpriteRenderer.h"

namespace Pebblegrid {
namespace {

constexpr int kBulbCount = 4;
constexpr float kFadeOutSeconds = 0.1f;
constexpr float kFadeInSeconds = 0.4f;
// Joining and leaving both loop over this list, so a new event type is also removed again.
constexpr std::array kMoveEvents = {EventType::Swap, EventType::Click};
/// The cell of the bulb that has just gone out, by the number still lit.
constexpr std::array<Vec2i, kBulbCount> kLastBulbCell = {{{1, 0}, {0, 0}, {1, 1}, {0, 1}}};

// The cycle is R, Y, G, B and back to R. Any other colour also leads to R.
BlockColor ColorAfter(BlockColor lit) {
  using enum BlockColor;
  return lit == R ? Y : lit == Y ? G : lit == G ? B : R;
}

}  // namespace

REGISTER_BLOCK(Block_BulbBox);

Block_BulbBox::Block_BulbBox()
    : Obstacle(
          {.id = "O43", .footprint = Footprint::TwoByTwo, .level = kBulbCount, .touchSound = "ob_bulb_light_touch"}) {}

int Block_BulbBox::GetMapToolAutoTrackingCount() const { return kBulbCount; }

void Block_BulbBox::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  color = BlockColor::R;
  isColorChanging = false;
}

void Block_BulbBox::OnEnable() {
  Obstacle::OnEnable();
  // The view may have gone back to the pool in the middle of a fade.
  SpriteAssistant& sprites = *View()->SpriteAssistant();
  for (int bulb = 0; bulb < kBulbCount; ++bulb) {
    Tweens::Kill(*sprites.GetSpriteRenderer(bulb));
    sprites.SetAlpla(bulb, 1);
  }
}

void Block_BulbBox::SetShape(ResourceObject& view, Vec2i) {
  for (int bulb = 0; bulb < kBulbCount; ++bulb) {
    view.SpriteAssistant()->SetSprite(ColorLetter(color), bulb);
    // Bulbs go out from the first: at level 2 only parts "3" and "4" show.
    ShowPart(view, std::to_string(bulb + 1), level >= kBulbCount - bulb);
  }
}

void Block_BulbBox::ShowBulbs() {
  if (Cell()) SetShape(*View(), Cell()->index);
}

void Block_BulbBox::OnJoinBoard() {
  for (const EventType type : kMoveEvents) InGameManager::Instance().AddEvent(type, this, &Block_BulbBox::OnMove);
}

void Block_BulbBox::OnLeaveBoard() {
  // Find may return null when the manager has already gone, and then there is nothing to remove.
  if (InGameManager* game = InGameManager::Find())
    for (const EventType type : kMoveEvents) game->RemoveEvent(type, this);
}

void Block_BulbBox::OnMove(const EventInfo& info) {
  if (info.isSuccess) Start(ChangeColor());
}

Routine Block_BulbBox::ChangeColor() {
  co_await Seconds(Global::Normal3MatchCrushDelay);
  // The exchange sets the flag and returns its old value, so a second change that arrives during
  // the fade-out is dropped.
  if (std::exchange(isColorChanging, true)) co_return;
  FadeBulbs(0, kFadeOutSeconds);
  Audio::PlaySound("ob_bulb_light_on");
  // The move's own match arrives meanwhile, and still meets the colour that the player saw.
  co_await Seconds(kFadeOutSeconds);
  color = ColorAfter(color);
  ShowBulbs();
  FadeBulbs(1, kFadeInSeconds);
  isColorChanging = false;
}

void Block_BulbBox::FadeBulbs(float alpha, float seconds) const {
  for (int bulb = 0; bulb < kBulbCount; ++bulb) {
    SpriteRenderer& light = *View()->SpriteAssistant()->GetSpriteRenderer(bulb);
    // The fade-in would otherwise compete with a fade still running on the same light.
    Tweens::Kill(light);
    Tweens::Fade(light, alpha, seconds).Ease(Ease::InOutQuad);
  }
}

Routine Block_BulbBox::Crush(CrushInfo info) {
  if (!ColorGate::Admits(info, color)) co_return;
  const int levelBefore = level;
  ReduceHp(info);
  ShowBulbs();
  Vibrate(info);
  PlayState("Crush");
  Audio::PlaySound("ob_cup_break");
  // A hit that took nothing leaves level 4, which is past the end of the table.
  if (level < kBulbCount) ShowEffect("Crush-Bulb", kLastBulbCell.at(level));
  if (level <= 0) {
    ShowEffect("Crush-All");
    BreakNow(info);
  }
  // A hit from level 4 to 2 runs for bulbs 2 and 3 and so reports two events.
  for (int bulb = level; bulb < levelBefore; ++bulb) InvokeCrushEvent(&info);
}

}  // namespace Pebblegrid
