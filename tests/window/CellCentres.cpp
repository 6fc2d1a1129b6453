// Prints where the cells of the level that a new player meets first lie in a window of the given size: the game's own
// layout, run with no display, so that a real-window script presses on cells wherever the screen's shape puts them.
#include <fmt/format.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/core/Log.h"
#include "Platform/device/CommandLine.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Camera.h"
#include "Platform/storage/DataFolder.h"
#include "support/platform/Driver.h"

using namespace Platform;

int main(int argc, char** argv) {
  std::optional<Vec2i> size;
  CommandLine flags("ferrow-cell-centres",
                    "Prints, one line per cell, its column and row (counted from the bottom left) and its centre in "
                    "window pixels (from the top left), for the first level at that window size.");
  flags.Add("--size", size, "The window's size in pixels");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;
  Log::SetConsoleLevel(LogLevel::Error);
  DataFolder::UseTemporaryByDefault();
  Driver driver([size] {
    Screen::SetSize(size.value_or(Vec2i{720, 1280}));
    Backend::StartUnlessNamed();
    GameStart::Begin();
  });
  driver.WaitUntil([] {
    const auto* game = Pebblegrid::InGameManager::Find();
    return game && game->swapAssistant && game->swapAssistant->isBoardInitialized;
  });
  const auto& board = Pebblegrid::BoardManager::Instance();
  const Camera& camera = *Pebblegrid::InGameManager::Instance().inputAssistant->controlCam;
  for (const Ref<Pebblegrid::SlotObject>& cell : board.GetSlots()) {
    const Vec2i at = cell->index;
    const Vec3 local((Vec2(at) + 0.5f) * static_cast<float>(Pebblegrid::Global::SlotOffset), 0);
    const Vec2 point = camera.WorldToScreenPoint(board.slotGroup->TransformPoint(local));
    // The screen counts from the bottom, a window from the top.
    fmt::print("{} {} {} {}\n", at.x, at.y, RoundToInt(point.x), Screen::Size().y - RoundToInt(point.y));
  }
  return 0;
}
