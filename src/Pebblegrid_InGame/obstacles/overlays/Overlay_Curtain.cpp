#include "Pebblegrid_InGame/obstacles/overlays/Overlay_Curtain.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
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

Overlay_Curtain::Overlay_Curtain() : Obstacle({.id = "V2", .layer = Layer::Overlay, .isHitByNeighbours = false}) {}

Overlay_Curtain::Overlay_Curtain(const Overlay_Curtain& original)
    : Obstacle(original), width(original.width), height(original.height), color(original.color) {}

std::string Overlay_Curtain::Parameter() const {
  return fmt::format("{}_{}_{}_{}", width, height, GetBlockColorKey(), level);
}

bool Overlay_Curtain::IsValidParameter(const std::string& parameter) const {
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

void Overlay_Curtain::AddTargetWeight(BlockObject& target) {
  if (target.info->IsChildBlock()) return;
  const BlockKey food(std::string(Block_Normal::kId), GetBlockColorKey());
  for (BlockObject* piece : BoardManager::Instance().GetBlocks(food, true)) piece->targetWeight.Add(1);
}

void Overlay_Curtain::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  const std::optional<Settings> read = Parse(parameter);
  if (!read) return;
  width = read->width;
  height = read->height;
  color = read->color;
  level = read->count;
  isClear = false;
}

void Overlay_Curtain::OnJoinBoard() {
  targetCollectKey = std::string(Block_Normal::kId) + GetBlockColorKey();
  InGameManager::Instance().collectAssistant->AddCollector(targetCollectKey, level, this,
                                                           [this](const CollectInfo& info) { Collect(info); });
}

void Overlay_Curtain::OnLeaveBoard() {
  stopHold.reset();
  const InGameManager* game = InGameManager::Find();
  if (game && game->collectAssistant) game->collectAssistant->RemoveCollector(targetCollectKey, this);
}

void Overlay_Curtain::Collect(const CollectInfo& info) {
  const InGameManager& game = InGameManager::Instance();
  // Nothing flies once the game has stopped, and a piece that never lands would keep the curtain shut for good.
  if (isClear || game.state == GameState::Stop) return;
  level = std::max(level, 1) - 1;
  isClear = level == 0;
  if (isClear) game.collectAssistant->RemoveCollector(targetCollectKey, this);

  ++effectCount;
  stopHold = game.HoldStop();
  game.collectAssistant->PlayCollectAnimation(info.startPos, objCollectTarget->Position(), info.blockKey.GetNewBlock(),
                                              info.delay, Guarded(obj, [this] { OnFlightLanded(); }),
                                              CollectType::Bezier);
}

void Overlay_Curtain::OnFlightLanded() {
  --effectCount;
  ShowCount();
  Haptics::Play(HapticPreset::LightImpact);
  if (level + effectCount > 0) {
    ShowLanding();
    if (effectCount == 0) stopHold.reset();
  } else if (!std::exchange(isCurshed, true)) {
    Start(Crush({.power = 0}));
  }
}

Routine Overlay_Curtain::Crush(CrushInfo info) {
  co_await RollUp();
  Shatter();
  const float delay = info.despawnDelay + info.effectDelay + kFreedMatchSeconds;
  for (const Lease<BlockObject>& child : ChildList())
    if (child) MatchUncovered(child->slot, delay);
  MatchUncovered(Cell(), delay);
  Start(Block::Crush(std::move(info)));
}

}  // namespace Pebblegrid
