#pragma once

// What the palettes and the lists of the side panels are laid out with.

#include "Platform/scene/Node.h"
#include "Platform/ui/GridLayout.h"
#include "Platform/ui/kit/Pieces.h"

namespace Platform::Kit {

/// An empty grid that fills its container's width with as many columns as fit.
inline Widget FlowGrid(Vec2 cellSize) {
  const Widget grid = Grid(1, cellSize).Gap(6).Gather(Anchor::kTopLeft).Wide();
  GridLayout& layout = *grid.GetNode().Get<GridLayout>();
  layout.constraint = GridLayout::Constraint::Flexible;
  layout.alignLastLine = false;
  return grid;
}

/// A white tile that turns gold while `mark` is active.
inline Widget MarkedTile(Ref<Node>& mark, Widget content) {
  const auto lit = Picture("Mark", Theme::Toned("button_small", Tone::Reward)).Stretch().Bind(mark).Hidden();
  const Widget tile = Stack(lit, content).Name("Tile").Pad({.bottom = 6});
  Skin(tile, Sprite::Load("ui/card"));
  return tile;
}

}  // namespace Platform::Kit
