/*
 * Sets up the board and sound listener for obstacle tests, sends hits straight to a cell's piece,
 * and reads back which effects and view parts are showing. The sounds gathered by the listener
 * stay in the fixture until a test takes them.
 */
#include "Pebblegrid_InGame/obstacles/ObstacleFixture.h"

#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

void ObstacleFixture::SetUp() {
  ProbeFixture::SetUp();
  listener = Audio::OnPlayed().Subscribe([this](std::string_view id) {
    if (id.starts_with("ob_")) sounds.emplace_back(id);
  });
}

// The subscription captures the fixture, so it has to end before the fixture does.
void ObstacleFixture::TearDown() { listener.Cancel(); }

Rows ObstacleFixture::RowsAround(const std::string& key) {
  constexpr int kSide = 4;
  const BlockPtr piece = BlockKey(key).GetNewBlock();
  const std::vector<Vec2i> shape = piece->InitialShape();
  Rows rows;
  for (int y = kSide - 1; y >= 0; --y) {
    std::string& row = rows.emplace_back();
    for (int x = 0; x < kSide; ++x) {
      // Only a piece on the block layer marks its other cells. One of two by two gives "key +" in
      // the lowest row and "+ +" above it.
      const bool isCovered = piece->Layer() == Layer::Block && std::ranges::count(shape, Vec2i(x, y)) > 0;
      row += (x == 0 && y == 0 ? key : isCovered ? "+" : ".") + " ";
    }
  }
  return rows;
}

void ObstacleFixture::MatchBeside(Vec2i cell, const std::string& color) {
  Cell(cell).info->OnNearCrush({.block = BlockKey("N", color).GetNewBlock(), .nearCrush = true});
}

void ObstacleFixture::HitFrom(Vec2i cell, const std::string& sourceKey) {
  Cell(cell).info->OnCrush({.block = BlockKey(sourceKey).GetNewBlock(), .specialCrush = true});
}

ObstacleFixture::Names ObstacleFixture::EffectsAt(Vec2i cell, const std::string& key) const {
  const ResourceObject* view = Board().objects.FindResource(*BlockKey(key).GetNewBlock());
  Names names;
  // Effects are matched by the object they were made from, so a name appears once for every active
  // copy.
  for (const Node* child : Cell(cell).GetNode().Children())
    for (const auto& [name, effect] : view->Entity()->effects)
      if (child->IsActiveInHierarchy() && effect == ObjectGenerator::Instance().GetOriginObject(child))
        names.push_back(name);
  return names;
}

std::string ObstacleFixture::ShownParts(Vec2i cell) const {
  std::string shown;
  for (const auto& [name, part] : PieceAt(cell)->View()->Entity()->objects)
    if (part->IsActiveInHierarchy()) shown += name;
  return shown;
}

}  // namespace Pebblegrid
