#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/IngameCoinInfo.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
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
