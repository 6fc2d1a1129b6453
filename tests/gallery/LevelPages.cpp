/*
 * Photographs the opening boards of the levels whose map_type is 0 and packs them nine to a sheet.
 * The level files are parsed, filtered and sorted up front. One board scene then serves them all:
 * it is initialised again for each level and captured as a tile. The screen takes the size of a
 * tile before the scene is built, so a screenshot fills one cell without scaling.
 */
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Content.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

namespace {

constexpr int kTilesPerSide = 3;
constexpr size_t kLevelsPerSheet = kTilesPerSide * kTilesPerSide;

std::vector<GameJsonData> ShippedLevels() {
  std::vector<GameJsonData> levels;
  for (const std::string& path : Content::List("levels", ".json"))
    levels.push_back(GameJsonData::FromJson(Content::Read(path), path));
  std::erase_if(levels, [](const GameJsonData& level) { return level.map_type != 0; });
  // Sheets are named after their first and last id, so the order must be by id for that range to
  // be true.
  std::ranges::stable_sort(levels, {}, &GameJsonData::id);
  return levels;
}

}  // namespace

/// Contact sheets of every opening board, in reading order.
GALLERY_PAGE(Levels) {
  const Vec2i tile = Screen::kReferenceSize / kTilesPerSide;
  Screen::SetSize(tile);
  InGameManager& game = BoardScene().Build(Scenes::Active());
  const std::vector<GameJsonData> levels = ShippedLevels();
  for (size_t first = 0; first < levels.size(); first += kLevelsPerSheet) {
    // The last sheet may be partly filled: of 20 levels, the third sheet gets two.
    const auto shown = std::span(levels).subspan(first, std::min(kLevelsPerSheet, levels.size() - first));
    Texture sheet(Screen::kReferenceSize);
    for (int place = 0; const GameJsonData& level : shown) {
      game.InitializeGame(level.ConvertToData(), level.id);
      StepSeconds(0.6f);
      // Pixel rows count from the bottom, so the row is flipped: place 0 lands in cell (0, 2),
      // place 5 in (2, 1).
      sheet.SetPixels(tile * Vec2i(place % kTilesPerSide, kTilesPerSide - 1 - place / kTilesPerSide),
                      Rendering::Screenshot());
      ++place;
    }
    gallery.Save(fmt::format("levels-{:03}-{:03}", shown.front().id, shown.back().id), sheet);
  }
}
