#include "Pebblegrid_InGame/obstacles/Block_Liquorice.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/animation/Tweens.h"
#include "Platform/render/SpriteRenderer.h"

namespace Pebblegrid {
namespace {

constexpr float kShrinkSeconds = 0.5f;
/// From a hit to the freeing of the far cell.
constexpr float kBiteSeconds = 0.3f;
/// Far more than any board has room for.
constexpr int kMostCells = 99;
constexpr float kCellUnits = Global::SlotOffset;

struct Settings {
  Facing direction = Facing::U;
  int size = 0;
};

/// A text without an underscore, such as a goal's, gives the defaults; a malformed one gives nothing.
std::optional<Settings> Parse(const std::string& parameter) {
  const std::vector<std::string> parts = Text::Split(parameter, '_');
  if (parts.size() < 2) return Settings();
  const std::optional<Facing> direction = ParseEnum<Facing>(parts[0]);
  const std::optional<int> size = Text::ParseInt(parts[1]);
  if (!direction || !size || *size < 0 || *size > kMostCells) return std::nullopt;
  return Settings{*direction, *size};
}

}  // namespace

REGISTER_BLOCK(Block_Liquorice);

Block_Liquorice::Block_Liquorice() : Obstacle({.id = "O13", .touchSound = "ob_liquorice_touch"}) {}

std::string Block_Liquorice::Parameter() const { return fmt::format("{}_{}", EnumName(direction), size); }

bool Block_Liquorice::IsValidParameter(const std::string& parameter) const { return Parse(parameter).has_value(); }

std::vector<Vec2i> Block_Liquorice::InitialShape() const {
  std::vector<Vec2i> cells;
  for (int i = 0; i < size; ++i) cells.push_back(StepOf(direction) * i);
  return cells;
}

void Block_Liquorice::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  const Settings settings = Parse(parameter).value_or(Settings());
  direction = settings.direction;
  size = settings.size;
  isCrushing = false;
}

void Block_Liquorice::SetShape(ResourceObject& view, Vec2i) {
  SetDirection(*view.SpriteAssistant()->sr.at(0));
  // One of no length still takes up its own cell, so it must be seen there.
  SetSize(view, static_cast<float>(std::max(size, 1)));
}

// The strip is drawn pointing right from its pivot, which goes on the back edge of its own cell.
void Block_Liquorice::SetDirection(SpriteRenderer& renderer) const {
  renderer.GetNode().SetLocalPosition(Vec3(Vec2(StepOf(direction)) * (-kCellUnits / 2), 0));
  renderer.GetNode().SetLocalRotation(DegreesOf(direction) - DegreesOf(Facing::R));
}

void Block_Liquorice::SetSize(const ResourceObject& view, float cells) {
  for (const Ref<SpriteRenderer>& renderer : view.SpriteAssistant()->sr)
    renderer->size = Vec2(cells * kCellUnits, kCellUnits);
}

int Block_Liquorice::LengthAfterBite() const {
  const auto& children = ChildList();
  if (children.size() < 2) return static_cast<int>(children.size());
  const Vec2i span = glm::abs(children[children.size() - 2]->slot->index - Cell()->index);
  return span.x + span.y + 1;
}

Routine Block_Liquorice::Crush(CrushInfo info) {
  if (std::exchange(isCrushing, true)) co_return;
  const StopHold hold = InGameManager::Instance().HoldStop();
  info.effectDelay = 0;
  std::erase_if(ChildList(), [](const Lease<BlockObject>& child) { return !child; });

  // The last hit's shrinking may not have ended, so this one aims at a length and not at a difference.
  shrinking.Kill();
  ResourceObject& view = *View();
  const float shown = view.SpriteAssistant()->sr.at(0)->size->x / kCellUnits;
  shrinking = Tweens::Value(view, shown, static_cast<float>(LengthAfterBite()), kShrinkSeconds,
                            [&view](float cells) { SetSize(view, cells); });
  Audio::PlaySound("ob_liquorice_hit");

  co_await Seconds(kBiteSeconds);
  BiteOff(info);
  isCrushing = false;
}

void Block_Liquorice::BiteOff(const CrushInfo& info) {
  if (ChildList().empty()) {
    ShowEffect("Crush");
    Start(Block::Crush(info));
    return;
  }
  const Lease<BlockObject> end = ChildList().back();
  ChildList().pop_back();
  if (!end) return;
  BoardManager::Instance().CreateEffect(end->slot->index, View()->Entity()->GetEffect("Crush"));
  end->StartRoutine(end->info->Crush(info));
}

}  // namespace Pebblegrid
