#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/IngameCoinInfo.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Platform/device/Screen.h"
#include "gallery/BoardShot.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

/// The moves panel and the character in each of their moods, and the coin counter of the end-of-level bonus.
GALLERY_PAGE(LevelHud) {
  ShowGameLevel();
  FerrowIngameManager& game = *FerrowIngameManager::Find();
  auto& moves = static_cast<IngameMoveCountPanel&>(*game.modePanel);
  StepSeconds(0.15f);
  gallery.Shoot("hud-arrival");
  StepSeconds(2);
  gallery.Shoot("hud-calm");

  game.move.SetCount(4);
  StepSeconds(0.3f);
  gallery.Shoot("hud-last-moves");
  StepSeconds(1.5f);
  gallery.Shoot("hud-worried");

  game.isGameClear = true;
  game.endClearMove = 4;
  moves.ShowCoinUI();
  moves.Initialize();
  moves.coinUI->Count(35);
  StepSeconds(0.05f);
  gallery.Shoot("hud-bonus-coins");
  game.SetState(GameState::Success);
  StepSeconds(0.5f);
  gallery.Shoot("hud-cleared");
}

namespace {

/// The first level on a screen of another shape: the board, the panels and the booster bar share out its room.
void ShootShape(Gallery& gallery, Vec2i size) {
  Screen::SetSize(size);
  Screen::SetSafeArea({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
  ShowGameLevel("levels/1.json");
  StepSeconds(1);
  gallery.Shoot(fmt::format("level-shape-{}x{}", size.x, size.y));
}

}  // namespace

GALLERY_PAGE(LevelShapeSmallPhone) { ShootShape(gallery, {540, 960}); }
GALLERY_PAGE(LevelShapeTablet) { ShootShape(gallery, {768, 1024}); }
GALLERY_PAGE(LevelShapeTallPhone) { ShootShape(gallery, {1080, 2400}); }
