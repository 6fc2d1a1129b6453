/*
 * Drives a mower along one line of cells, crushing them one after another. The parameter gives its
 * heading and colour, which must be read before the mower is shaped. Every cell gets a routine of
 * its own that holds it until the mower arrives.
 */
#include "Pebblegrid_InGame/specials/LawnMowerActivate.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/core/Text.h"
#include "Platform/render/TextRenderer.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

struct Heading {
  std::string_view letter;
  Direction direction;
  float degrees;
};
constexpr Heading kHeadings[] = {
    {"U", Direction::Up, 0}, {"D", Direction::Down, 180}, {"L", Direction::Left, 90}, {"R", Direction::Right, -90}};

}  // namespace

REGISTER_COMPONENT(LawnMowerActivate);

void LawnMowerActivate::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                   const std::string& spreadBlockKeyID) {
  // "L-R" splits into the heading "L" and the colour "R". An unknown heading letter is not an
  // error: `direction` keeps the value it had.
  const std::vector<std::string> parts = Text::Split(parameter, '-');
  const std::optional<BlockColor> paint = parts.size() > 1 ? ParseEnum<BlockColor>(parts[1]) : std::nullopt;
  if (!paint) throw FormatError(fmt::format("the lawn mower \"{}\" has no colour", parameter));
  color = *paint;
  for (const Heading& heading : kHeadings)
    if (heading.letter == parts[0]) direction = heading.direction;
  SetShape(color, direction);
  Activate::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

void LawnMowerActivate::SetShape(BlockColor paint, Direction facing) {
  Node& mower = GetNode();
  if (SpriteAssistant* sprites = mower.Get<SpriteAssistant>()) {
    sprites->SetSprite(ColorLetter(paint), 0);
    sprites->SetSprite(ColorLetter(paint) + "-Cover", 1);
  }
  const Heading* heading = std::ranges::find(kHeadings, facing, &Heading::direction);
  // Any direction outside the table, such as a diagonal, leaves the rotation alone. Otherwise the
  // label is turned back by the same angle to stay upright.
  if (heading == std::end(kHeadings)) return;
  mower.SetLocalRotation(heading->degrees);
  if (const TextRenderer* label = mower.GetInChildren<TextRenderer>(Include::Inactive))
    label->GetNode().SetLocalRotation(-heading->degrees);
}

Routine LawnMowerActivate::ActivateCoroutine() {
  animator->Play("Crush");
  co_await WaitCreateDelay();
  Mow();
  co_await Seconds(kLifeSeconds);
  OnDespawn();
}

// The first floor found on the way is carried to that cell and all later ones; cells before it get
// none. Gaps in the line are skipped but still take their time. With an `effectDelay` of 0.1 and a
// `despawnDelay` of 1, the cell at distance 3 is hit after 0.3 seconds and has 0.7 left, so all
// pieces give up their cells together.
void LawnMowerActivate::Mow() {
  const std::vector<SlotObject*> line = BoardManager::Instance().GetSlots(slot->index, direction, false);
  BlockPtr floor;
  for (size_t distance = 0; distance < line.size(); ++distance) {
    SlotObject* cell = line[distance];
    if (!cell) continue;
    if (!floor) floor = cell->AnySpreadBlock();
    ExpectCrush(*cell);
    // Each cell is an action of its own, so a large piece is hit once for every cell that is driven over.
    const float delay = effectDelay * static_cast<float>(distance);
    StartRoutine(CrushAfterEffDelay(cell, {.spreadBlock = floor,
                                           .effectDelay = delay,
                                           .despawnDelay = despawnDelay - delay,
                                           .specialCrush = true,
                                           .power = power}));
  }
}

// The delay is taken out of `info` and waited for here, so that the crush is not delayed a second
// time. The hold is lifted just before the hit.
Routine LawnMowerActivate::CrushAfterEffDelay(Ref<SlotObject> cell, CrushInfo info) {
  HoldCell(*cell);
  if (const float delay = std::exchange(info.effectDelay, 0.f); delay > 0) co_await Seconds(delay);
  ReleaseCell(*cell);
  cell->info->OnCrush(info, true);
}

}  // namespace Pebblegrid
