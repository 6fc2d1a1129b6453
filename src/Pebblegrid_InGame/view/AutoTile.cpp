#include "Pebblegrid_InGame/view/AutoTile.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/SpriteMask.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

using enum Direction;

constexpr int kCell = Global::SlotOffset;
constexpr int kSortingOrder = -1000;
/// The mask has hard, straight edges, so a coarse one loses nothing.
constexpr int kMaskPixelsPerCell = 4;

template <class... Many>
constexpr int Bits(Many... directions) {
  return (static_cast<int>(directions) | ...);
}

/// A piece of the outer frame goes into a neighbour's square when all of these sides are open.
struct OutlineRule {
  int openSides;
  AutoTileType tile;
  Direction place;
};

constexpr std::array<OutlineRule, 8> kOutlineRules{{
    {Bits(Up), AutoTileType::U_Outline, Up},
    {Bits(Down), AutoTileType::D_Outline, Down},
    {Bits(Left), AutoTileType::L_Outline, Left},
    {Bits(Right), AutoTileType::R_Outline, Right},
    {Bits(Up, Left), AutoTileType::UL_Outline, UpLeft},
    {Bits(Up, Right), AutoTileType::UR_Outline, UpRight},
    {Bits(Down, Right), AutoTileType::DR_Outline, DownRight},
    {Bits(Down, Left), AutoTileType::DL_Outline, DownLeft},
}};

/// Draws pictures at fixed places, one over the other.
class TileRenderer : public Renderer {
public:
  void SetPictures(std::vector<std::pair<Sprite, Rect>> placed) {
    pictures = std::move(placed);
    runBounds.clear();
    for (size_t first = 0; first < pictures.size(); first += kRun) {
      Rect bounds = pictures[first].second;
      for (size_t i = first; i < std::min(first + kRun, pictures.size()); ++i) {
        const Rect& rect = pictures[i].second;
        const Vec2 low = glm::min(rect.Min(), rect.Max()), high = glm::max(rect.Min(), rect.Max());
        bounds = Rect::FromCorners(glm::min(bounds.Min(), low), glm::max(bounds.Max(), high));
      }
      runBounds.push_back(Rect::FromCorners(bounds.Min() - kRunMargin, bounds.Max() + kRunMargin));
    }
  }

  void Draw(DrawList& list) override {
    // Most of a large board is off the screen: a run of neighbours none of which could show is passed over at once.
    for (size_t run = 0; run < runBounds.size(); ++run) {
      const size_t end = std::min((run + 1) * kRun, pictures.size());
      if (!list.IsVisible(runBounds[run])) {
#ifndef NDEBUG
        for (size_t i = run * kRun; i < end; ++i)
          if (list.IsVisible(pictures[i].second)) {
            fmt::print(stderr, "A tile of a run that is passed over would show\n");
            std::abort();
          }
#endif
        continue;
      }
      for (size_t i = run * kRun; i < end; ++i) list.Draw(pictures[i].first, pictures[i].second);
    }
  }

private:
  /// The pictures come cell by cell, so a run of this many lies along a line or two of cells.
  static constexpr size_t kRun = 16;
  /// Far more than a float's rounding, so that a run's bounds show wherever one of its pictures would.
  static constexpr float kRunMargin = kCell / 8.f;

  std::vector<std::pair<Sprite, Rect>> pictures;
  std::vector<Rect> runBounds;
};

}  // namespace

REGISTER_COMPONENT(AutoTile);

void AutoTile::Initialize(Vec2i size, int idx) {
  if (!HasTileSet(idx)) throw FormatError(fmt::format("difficulty: there is no tile set {}", idx));
  spriteIdx = idx;
  const auto& slots = BoardManager::Instance().GetSlots();
  std::vector<const SlotObject*> cells;
  cells.reserve(slots.size());
  for (const SlotObject* cell : slots)
    if (!cell->info->IsTransparent()) cells.push_back(cell);
  // Both passes ask which sides of a cell are open: each cell's eight neighbours are looked at once.
  std::vector<int> states;
  states.reserve(cells.size());
  for (const SlotObject* cell : cells) states.push_back(GetDirectionState(*cell));

  tiles.clear();
  tiles.reserve(cells.size() * 2);
  for (size_t i = 0; i < cells.size(); ++i) {
    DrawOutline(cells[i]->index, states[i]);
    DrawCenterSprite(cells[i]->index);
  }
  for (size_t i = 0; i < cells.size(); ++i) DrawConnectedOutline(cells[i]->index, states[i]);

  if (!background) background = GetNode().AddChild("BGSprite");
  background->GetOrAdd<SpriteMask>().sprite = MakeMask(size, cells);
  auto& renderer = background->GetOrAdd<TileRenderer>();
  renderer.sortingOrder = kSortingOrder;
  std::vector<std::pair<Sprite, Rect>> pictures;
  pictures.reserve(tiles.size());
  for (const auto& [type, corner] : tiles) {
    const Sprite& sprite = tileSets[idx][type];
    pictures.emplace_back(sprite, Rect::FromCorners(corner, Vec2(corner) + sprite.Size()));
  }
  renderer.SetPictures(std::move(pictures));
}

int AutoTile::GetDirectionState(const SlotObject& cell) {
  int state = 0;
  for (const Direction direction : Directions::All)
    if (const SlotObject* neighbour = cell.connectedSlots[direction]; !neighbour || neighbour->info->IsTransparent())
      state |= Bits(direction);
  return state;
}

Vec2i AutoTile::GetCalibratedPosition(Direction direction, Vec2i pivot) {
  return (pivot + Directions::DirectionToVector2Int(direction)) * kCell;
}

void AutoTile::DrawOutline(Vec2i pos, int state) {
  for (const OutlineRule& rule : kOutlineRules)
    if ((state & rule.openSides) == rule.openSides)
      tiles.push_back({rule.tile, GetCalibratedPosition(rule.place, pos)});
}

void AutoTile::DrawCenterSprite(Vec2i pos) { tiles.push_back({Type::Center, pos * kCell}); }

// A cell rounds only the turns at its two upper corners; those at its lower corners belong to the cells below.
void AutoTile::DrawConnectedOutline(Vec2i pos, int state) {
  const int side = static_cast<int>(tileSets[spriteIdx][Type::UL_Connect].Size().x);
  const auto isOpen = [state](Direction direction) { return (state & Bits(direction)) != 0; };
  const auto place = [&](Type type, int x, int y) { tiles.push_back({type, pos * kCell + Vec2i(x, y)}); };

  if (isOpen(Up) && !isOpen(UpRight)) place(Type::UL_Connect, kCell - side, kCell);
  if (isOpen(Right) && !isOpen(UpRight)) place(Type::DR_Connect, kCell, kCell - side);
  if (isOpen(Up) && !isOpen(UpLeft)) place(Type::UR_Connect, 0, kCell);
  if (isOpen(Left) && !isOpen(UpLeft)) place(Type::DL_Connect, -side, kCell - side);
  // A cell that touches this one by a corner has had this one's outer corner drawn over it.
  if (isOpen(Up) && isOpen(Right) && !isOpen(UpRight)) place(Type::Center, kCell, kCell);
  if (isOpen(Up) && isOpen(Left) && !isOpen(UpLeft)) place(Type::Center, -kCell, kCell);
}

Sprite AutoTile::MakeMask(Vec2i size, const std::vector<const SlotObject*>& cells) const {
  if (cells.empty()) return {};
  constexpr float kPixelsPerUnit = static_cast<float>(kMaskPixelsPerCell) / kCell;
  // Every board's frame is a new one, and they all stamp the same shape: it is drawn once for each sprite.
  thread_local Sprite stampSprite;
  thread_local Texture stamp;
  if (stampSprite != nullSprite || stamp.Size() == Vec2i(0)) {
    stamp = nullSprite.Pixels(kPixelsPerUnit);
    stampSprite = nullSprite;
  }
  Texture maskTex(size * kMaskPixelsPerCell);
  for (const SlotObject* cell : cells) maskTex.SetPixels(cell->index * kMaskPixelsPerCell, stamp);
  return Sprite::FromTexture(std::move(maskTex), Vec2(0), kPixelsPerUnit);
}

}  // namespace Pebblegrid
