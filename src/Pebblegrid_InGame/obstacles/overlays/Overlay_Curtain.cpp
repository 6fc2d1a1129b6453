/*
 * Reads the curtain's parameter into its size, colour and count, and turns the landing of the last
 * collected piece into the crush that frees the cells. Earlier landings only update the number and
 * flash the tag. The crush waits for the roll-up, shatters the tag and rail, asks for matches in
 * the uncovered cells, and only then starts the base crush, since the steps before it still use
 * the view and the cells.
 */
#include "Pebblegrid_InGame/obstacles/overlays/Overlay_Curtain.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/overlays/Uncover.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr char kSeparator = '_';
/// Far wider than any board; it keeps a slip of the keyboard from asking for millions of cells.
constexpr int kMaxWidth = 99;
constexpr float kFreedMatchSeconds = 0.5f;

struct Settings {
  int width;
  int height;
  BlockColor color;
  int count;
};

// Fewer than four fields, or one that cannot be read, gives nothing; fields past the fourth are
// ignored. Ranges are left to `IsValidParameter`.
std::optional<Settings> Parse(const std::string& parameter) {
  const std::vector<std::string> fields = Text::Split(parameter, kSeparator);
  if (fields.size() < 4) return std::nullopt;
  const std::optional<int> width = Text::ParseInt(fields[0]);
  const std::optional<int> height = Text::ParseInt(fields[1]);
  const std::optional<BlockColor> color = ParseEnum<BlockColor>(fields[2]);
  const std::optional<int> count = Text::ParseInt(fields[3]);
  if (!width || !height || !color || !count) return std::nullopt;
  return Settings{*width, *height, *color, *count};
}

}  // namespace

REGISTER_BLOCK(Overlay_Curtain);

Overlay_Curtain::Overlay_Curtain() : ColorCollector("V2", Layer::Overlay) {}

// The references to view parts are left unset, so a copy needs its own `SetShape` before it can
// show anything.
Overlay_Curtain::Overlay_Curtain(const Overlay_Curtain& original)
    : ColorCollector(original), width(original.width), height(original.height) {}

std::string Overlay_Curtain::Parameter() const {
  return fmt::format("{}_{}_{}_{}", width, height, GetBlockColorKey(), level);
}

bool Overlay_Curtain::IsValidParameter(const std::string& parameter) const {
  // A parameter without a separator passes; `Initialize` then leaves the size and colour as they
  // were.
  if (parameter.find(kSeparator) == std::string::npos) return true;
  const std::optional<Settings> read = Parse(parameter);
  return read && read->width >= 1 && read->width <= kMaxWidth && read->height >= kMinHeight &&
         read->height <= MaxHeight;
}

std::vector<Vec2i> Overlay_Curtain::InitialShape() const {
  std::vector<Vec2i> shape;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) shape.emplace_back(x, y);
  return shape;
}

Sprite Overlay_Curtain::GetMissionIcon(const ResourceObject& view) const {
  return NamedSprite(view, GetBlockColorKey());
}

void Overlay_Curtain::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  const std::optional<Settings> read = Parse(parameter);
  if (!read) return;
  width = read->width;
  height = read->height;
  color = read->color;
  level = read->count;
}

Vec3 Overlay_Curtain::FlightTarget() const { return objCollectTarget->Position(); }

void Overlay_Curtain::OnFlightLanded(bool isLast) {
  ShowCount();
  Haptics::Play(HapticPreset::LightImpact);
  if (isLast)
    Start(Crush({.power = 0}));
  else
    ShowLanding();
}

Routine Overlay_Curtain::Crush(CrushInfo info) {
  co_await RollUp();
  Shatter();
  // With both delays at 0, the matches wait 0.5 seconds from the shattering.
  const float delay = info.despawnDelay + info.effectDelay + kFreedMatchSeconds;
  for (const Lease<BlockObject>& child : ChildList())
    if (child) MatchUncovered(child->slot, delay);
  MatchUncovered(Cell(), delay);
  Start(Block::Crush(std::move(info)));
}

}  // namespace Pebblegrid
