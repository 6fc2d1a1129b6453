/*
 * Photographs whole levels and bare boards at chosen moments. The level pages load a scene and
 * step the clock themselves, so their waits add up from the load, while the board pages go through
 * ShowBoard, which has already stepped a second when it returns. Changing one wait in a level page
 * moves every later picture in it.
 */
#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/scene/Scenes.h"
#include "gallery/BoardShot.h"
#include "support/board/BoardPointer.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

GALLERY_PAGE(GameLevel) {
  ShowGameLevel();
  StepSeconds(1);
  gallery.Shoot("level-opening");
  StepSeconds(3.7f);
  gallery.Shoot("level-hint");
  // The two cells are neighbours, one apart in the second coordinate. The swap is made 4.7 seconds
  // after the load and photographed 0.3 seconds later.
  BoardPointer::Swap({4, 4}, {4, 3});
  StepSeconds(0.3f);
  gallery.Shoot("level-match");
  StepSeconds(3);

  // The state is set directly, so the page reaches the lost level without using up its moves.
  InGameManager::Instance().SetState(GameState::Fail);
  StepSeconds(3);
  gallery.Shoot("level-lost");
}

GALLERY_PAGE(BoardFrames) {
  const TestLevel level{.rows = {"# ? ? # # # ? ? #", "? ? ? ? # ? ? ? ?", "? ? ? ? ? ? ? ? ?", "? ? ~ ? @|? ? ~ ? ?",
                                 "? ? ? ? ? ? ? ? ?", "# ? ? ? ? ? ? ? #", "# # ? ? ? ? ? # #", "# # # ? ? ? # # #"},
                        .goals = "N:R:20,N:G:15,N:O:30,N:P:8",
                        .moves = 25,
                        .spawns = "R G B Y P O"};
  InGameManager& game = ShowBoard(level);
  for (int difficulty = 0; const char* name : {"normal", "hard", "super-hard", "league"}) {
    MapData data = level.ToRecord().ConvertToData();
    // The value rises before the picture is named, so "normal" is drawn with 0 and "league" with
    // 3. The record is converted afresh on each turn, and the board built above is started again
    // with it.
    data.difficulty = difficulty++;
    game.InitializeGame(data, level.seed);
    StepSeconds(1);
    gallery.Shoot(fmt::format("board-frame-{}", name));
  }
}

GALLERY_PAGE(BoardModes) {
  ShowBoard({.rows = TestLevel::RandomRows(7, 7), .goals = "N:B:50", .moves = 90, .mode = GameMode::TimeLimit});
  gallery.Shoot("board-timed");
  ShowBoard({.rows = {"G Y P B G", "B G R Y P", "P R B R Y", "Y B G P B", "G P Y B G"},
             .goals = "N:R:3",
             .moves = 10,
             .tutorials = "1,2:2,2:3,2:2,3-2,3-D"});
  gallery.Shoot("board-tutorial");
}

GALLERY_PAGE(TimeLimitLevel) {
  *TimeLimitIngameManager::gameStartMapData =
      TestLevel{.rows = TestLevel::RandomRows(7, 7), .goals = "N:R:20,N:B:20", .spawns = "R G B Y P"}.ToRecord();
  // LoadNow finds the scene by this name, so it is registered first, and the map the level starts
  // from is filled in before either.
  Scenes::Register(std::string(TimeLimitIngameManager::kSceneName), &TimeLimitIngameManager::BuildScene);
  Scenes::LoadNow(std::string(TimeLimitIngameManager::kSceneName));
  StepSeconds(12.3f);
  gallery.Shoot("level-timed");
}
