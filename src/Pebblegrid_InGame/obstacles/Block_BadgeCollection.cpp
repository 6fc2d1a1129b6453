/*
 * Keeps touching cells with the same group number together as one case with a shared frame.
 * SetShape looks for fellows in every direction, records them as bits in filledDirection and
 * switches the frame parts by those bits. Crush takes the badge from one cell, then walks the
 * recorded directions through the whole case and breaks it once no badge is left. Gather follows
 * only recorded directions, so SetShape must have run before a hit can find the other cells.
 */
#include "Pebblegrid_InGame/obstacles/Block_BadgeCollection.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

// The frame parts use renderers 0 to 15, one for each row of kFrameParts, so this number is both
// the fill's index and the table's size.
constexpr int kFillRenderer = 16;
constexpr int kBadgeRenderer = 17;

constexpr unsigned FlagOf(Direction direction) { return static_cast<unsigned>(direction); }

constexpr unsigned kDown = FlagOf(Direction::Down);
constexpr unsigned kLeft = FlagOf(Direction::Left);
constexpr unsigned kRight = FlagOf(Direction::Right);
constexpr unsigned kUp = FlagOf(Direction::Up);

/// A quarter of a cell's frame shows when there are fellows in some directions and none in others.
struct FramePart {
  // Every bit in `with` must be set and every bit in `without` clear.
  unsigned with;
  unsigned without;
};

/// By renderer.
constexpr std::array<FramePart, kFillRenderer> kFrameParts = {{
    // Outer corners
    {0, kDown | kLeft},
    {0, kLeft | kUp},
    {0, kDown | kRight},
    {0, kRight | kUp},
    // Half edges
    {kLeft, kDown},
    {kRight, kDown},
    {kLeft, kUp},
    {kRight, kUp},
    {kUp, kLeft},
    {kDown, kLeft},
    {kUp, kRight},
    {kDown, kRight},
    // Inner corners
    {kLeft | kUp, FlagOf(Direction::UpLeft)},
    {kRight | kUp, FlagOf(Direction::UpRight)},
    {kDown | kLeft, FlagOf(Direction::DownLeft)},
    {kDown | kRight, FlagOf(Direction::DownRight)},
}};

}  // namespace

REGISTER_BLOCK(Block_BadgeCollection);

void Block_BadgeCollection::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  group = Text::ParseInt(parameter).value_or(0);
  filledDirection = 0;
  isBadgeExist = true;
}

void Block_BadgeCollection::SetShape(ResourceObject& view, Vec2i) {
  view.SpriteAssistant()->SetActive(kFillRenderer, Cell() != nullptr);
  if (!Cell()) return;
  // Bits are only added here, and Initialize alone clears them, so the frame stays open towards a
  // fellow once seen.
  for (const Direction direction : Directions::All)
    if (FellowAt(direction)) filledDirection |= FlagOf(direction);
  DrawFrame(view);
  view.SpriteAssistant()->SetActive(kBadgeRenderer, isBadgeExist);
}

Routine Block_BadgeCollection::Crush(CrushInfo) {
  if (!isBadgeExist) co_return;
  RemoveBadge();
  BreakGroupIfEmpty();
}

void Block_BadgeCollection::OnHide(const CrushInfo& info) {
  ShowEffect("Crush");
  Obstacle::OnHide(info);
}

std::shared_ptr<Block_BadgeCollection> Block_BadgeCollection::FellowAt(Direction direction) const {
  const SlotObject* cell = Cell()->connectedSlots[direction];
  const BlockObject* piece = cell ? cell->Blocks[Layer::Block] : nullptr;
  const auto fellow = piece ? std::dynamic_pointer_cast<Block_BadgeCollection>(piece->info) : nullptr;
  return fellow && fellow->group == group ? fellow : nullptr;
}

void Block_BadgeCollection::DrawFrame(ResourceObject& view) const {
  // With only Left filled, {kLeft, kDown} masks to kLeft and shows its half edge, while {0, kDown
  // | kLeft} masks to kLeft, not 0, and hides its corner.
  for (int renderer = 0; const auto [with, without] : kFrameParts)
    view.SpriteAssistant()->SetActive(renderer++, (filledDirection & (with | without)) == with);
}

void Block_BadgeCollection::RemoveBadge() {
  isBadgeExist = false;
  View()->SpriteAssistant()->SetActive(kBadgeRenderer, false);
  ShowEffect("Crush-Badge");
}

void Block_BadgeCollection::Gather(Members& members) const {
  for (const Direction direction : Directions::All) {
    const auto fellow = filledDirection & FlagOf(direction) ? FellowAt(direction) : nullptr;
    // Fellows point back at each other, so without this check the recursion would never end.
    if (!fellow || std::ranges::count(members, fellow) > 0) continue;
    members.push_back(fellow);
    fellow->Gather(members);
  }
}

void Block_BadgeCollection::BreakGroupIfEmpty() {
  Members members{std::static_pointer_cast<Block_BadgeCollection>(shared_from_this())};
  Gather(members);
  if (std::ranges::any_of(members, &Block_BadgeCollection::isBadgeExist)) return;
  // The list is complete before the first break, because FellowAt finds members through their
  // cells.
  for (const auto& member : members) member->BreakNow({});
}

}  // namespace Pebblegrid
