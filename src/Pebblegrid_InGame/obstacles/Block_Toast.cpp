/*
 * Counts hits down in virtualLevel, and at zero launches a converter, waits for it and refills the
 * counter. How many pieces may still be made is shared by all toasters, in the GlobalDropInfo row
 * under missionKey. Crush checks that row after a pop and raises the end once it is used up, while
 * StateChange gives the closed look. isAnimating and isEnd make Crush drop hits during a pop and
 * after closing.
 */
#include "Pebblegrid_InGame/obstacles/Block_Toast.h"

#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/specials/DirectedConverter.h"
#include "Pebblegrid_InGame/specials/Launch.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr int kHitsPerPop = 3;
constexpr int kToastsPerPop = 3;
/// From the start of a pop until the toast leaves, and from then until it takes hits again.
constexpr float kWindUpSeconds = 0.4f;
constexpr float kCoolDownSeconds = 0.5f;
constexpr int kGlowRenderer = 0;
constexpr int kCaseRenderer = 1;

}  // namespace

REGISTER_BLOCK(Block_Toast);

Block_Toast::Block_Toast()
    : GoalEndObstacle({.id = "O42", .level = kHitsPerPop}, "BlockToastEnd"), virtualLevel(level) {}

// Without a row the result is empty, which IsDropRemains reads as 0 and HasRunOut as 1. Both are
// then false, so the toaster draws no homing effects but goes on popping.
std::optional<int> Block_Toast::DropsLeft() const {
  const DropInfoPtr* row = BlockGenerator::GlobalDropInfo->Find(missionKey);
  return row ? std::optional((*row)->count) : std::nullopt;
}

// With 3 hits left this is 0, with 1 left it is 2. The clamp keeps a start value such as 5 at 0.
int Block_Toast::Heat() const { return kHitsPerPop - std::clamp(virtualLevel, 0, kHitsPerPop); }

void Block_Toast::AddTargetWeight(BlockObject& target) {
  if (IsDropRemains()) target.targetWeight.Add(1);
}

void Block_Toast::Initialize(BlockObject* object, const std::string& parameter) {
  // Text that is no number counts as 0, and then the first hit that Crush accepts pops at once.
  level = Text::ParseInt(parameter).value_or(0);
  virtualLevel = level;
  isEnd = false;
  isAnimating = false;
  GoalEndObstacle::Initialize(object, parameter);
}

void Block_Toast::OnEnable() {
  // The spawn table keeps the count for all toasters. The row has no weight, so no spawner draws it.
  const MissionPtr goal = InGameManager::Instance().GetMissionByCollectKey(missionKey.id + missionKey.parameter);
  // The first toaster to get here adds the row. Later ones must leave it alone, since its count
  // may already have gone down.
  if (goal && !DropsLeft()) {
    const auto row = std::make_shared<DropInfo>();
    row->id = missionKey.id;
    row->parameter = missionKey.parameter;
    row->count = goal->count;
    BlockGenerator::GlobalDropInfo->TryAdd(missionKey, row);
  }
  GoalEndObstacle::OnEnable();
}

void Block_Toast::SetShape(ResourceObject& view, Vec2i) {
  SpriteAssistant* sprites = view.SpriteAssistant();
  // At zero a pop is under way or due, so the look is left as it is.
  if (!sprites || virtualLevel <= 0) return;
  sprites->SetSprite(StageName(view, virtualLevel), kCaseRenderer);
  if (Heat() == 0) sprites->SetAlpla(kGlowRenderer, 0);
  ShowPart(view, "Fire", Heat() >= 1);
  ShowPart(view, "FX", Heat() >= 2);
}

void Block_Toast::OnInteract() {
  if (isEnd) return;
  Haptics::Play(HapticPreset::RigidImpact);
  PlayState(fmt::format("Interact_{}", Heat() + 1));
  Audio::PlaySound("ob_toaster_touch");
}

// Takes no more than is left and leaves the rest in the request: power 5 against 2 hits takes 2
// and leaves 3. The lower bound stops a negative value from adding charge.
void Block_Toast::ReduceHp(CrushInfo& info) {
  const int taken = std::max(0, std::min(info.power, virtualLevel));
  virtualLevel -= taken;
  info.power -= taken;
}

Routine Block_Toast::Crush(CrushInfo info) {
  if (isEnd || isAnimating || !Cell()) co_return;
  ReduceHp(info);
  if (virtualLevel > 0) {
    Audio::PlaySound("ob_toaster_1");
    Vibrate(info);
    // Heat is still 0 when the counter stays at 3 or more, for example going from 5 to 4, so the
    // number is raised to 1.
    PlayState(fmt::format("Crush_{}", std::max(Heat(), 1)));
  } else {
    co_await SpawnToast();
    // The pop may have used up the shared count. The toaster then ends instead of being redrawn as
    // charged.
    if (HasRunOut()) {
      RaiseEnd();
      co_return;
    }
  }
  SetShape(*View(), Cell()->index);
}

Routine Block_Toast::SpawnToast() {
  isAnimating = true;
  const Ref<SpriteAssistant> sprites = View()->SpriteAssistant();
  // It stretches into the row above, so the lower of two toasters goes in front.
  const int restingOrder = sprites->GetFirstSpriteRenderer()->sortingOrder;
  // On a board nine rows high, row 2 adds 7 and row 3 adds 6. The old order is put back after the
  // pop.
  sprites->SetSortingOrder(restingOrder + BoardManager::Instance().map.size.y - Cell()->index.y);

  const Lease<BlockConverterAnywhere> converter =
      Launch<BlockConverterAnywhere>(Cell()->index, Activates::Common_BlockConvert_Normal_All,
                                     fmt::format("{}-{}", kToastsPerPop, missionKey.ToString()));
  converter->spawnOffset = {0, Global::SlotOffset, 0};
  converter->isAffectByDropCount = true;
  converter->isWaitIfCannotCreateExactAmount = true;
  // Stays set during the wind-up and is cleared below, when the toast leaves.
  converter->isNeedToWait = true;
  while (converter && !converter->IsReady()) co_await NextFrame();

  // Other toasters may have used up the count during the wait. The converter is then given back
  // and no pop is shown.
  if (converter && HasRunOut()) {
    converter->OnDespawn();
  } else if (converter) {
    PlayState(fmt::format("Crush_{}", Heat()));
    Audio::PlaySound("ob_toaster_2");
    Haptics::Play(HapticPreset::LightImpact);
    co_await Seconds(kWindUpSeconds);
    if (converter) converter->isNeedToWait = false;
    co_await Seconds(kCoolDownSeconds);
  }
  isAnimating = false;
  // Refilled to 3 whatever the parameter was, so the parameter affects just the first pop.
  virtualLevel = kHitsPerPop;
  sprites->SetSortingOrder(restingOrder);
}

Routine Block_Toast::StateChange() {
  // The exchange lets the closing run once, however often the end is reported.
  if (std::exchange(isEnd, true)) co_return;
  level = 0;
  while (isAnimating) co_await NextFrame();
  // A running pop has to finish first, because it overwrites virtualLevel. The clamp leaves 1 or
  // 2, so a toaster fresh from a pop goes from 3 to 2 and plays Change_1.
  virtualLevel = std::clamp(virtualLevel, 1, kHitsPerPop - 1);
  ShowPart(*View(), "Cover", true);
  ShowPart(*View(), "FX", false);
  PlayState(fmt::format("Change_{}", Heat()));
}

}  // namespace Pebblegrid
