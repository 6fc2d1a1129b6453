// Makes a returning player's data folder, a player past the first level, and prints where the lobby's controls lie
// in a window of the given size: the game's own layout, run with no display, so that a real-window script taps the
// tabs, the gear and the settings' tabs wherever the screen's shape puts them. With --show first-build it prints
// instead what a new player presses from level 1's tutorial swap to the first build's save.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/episodes/UIIconSelectMenu.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/core/Log.h"
#include "Platform/device/CommandLine.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "support/platform/Driver.h"

using namespace Platform;

namespace {

bool IsQuiet() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene &&
         scenes->currentSceneType != E_SCENE::BlackScene && !scenes->IsSwitching();
}

E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }

/// Prints the control's centre in window pixels, from the top left.
void Print(const Driver& driver, std::string_view name) {
  const Vec2 point = driver.PointOf(name);
  fmt::print("{} {} {}\n", name, RoundToInt(point.x), Screen::Size().y - RoundToInt(point.y));
}

/// Whether a tap on the control's centre would reach it now.
bool Reaches(const Driver& driver, std::string_view name) {
  const Node* control = driver.Find(name);
  if (!control || !control->IsActiveInHierarchy() || !EventSystem::IsEnabled()) return false;
  const Node* hit = EventSystem::Raycast(driver.PointOf(name));
  return hit && hit->IsWithin(*control);
}

/// Prints the control once a tap would reach it, and taps it.
void PrintAndTap(Driver& driver, std::string_view name) {
  driver.WaitUntil([&] { return Reaches(driver, name); }, 60);
  driver.Wait(0.5f);
  Print(driver, name);
  driver.Tap(name);
}

/// A new player from the first launch: level 1's tutorial swap as "SwapFrom" and "SwapTo", the clear's "Continue",
/// the dialogue's "BtnSkip", then the build button, the job list's pay button, two looks and the picker's save.
int FirstBuild(const std::optional<Vec2i>& size) {
  Driver driver([size] {
    Screen::SetSize(size.value_or(Vec2i{720, 1280}));
    Backend::StartUnlessNamed();
    GameStart::Begin();
  });
  using namespace Pebblegrid;
  driver.WaitUntil(
      [] {
        const InGameManager* game = InGameManager::Find();
        return game && game->swapAssistant && game->swapAssistant->isBoardInitialized && game->tutorialAssistant &&
               game->tutorialAssistant->CurrentTutorial();
      },
      60);
  InGameManager& game = InGameManager::Instance();
  const TutorialAssistant& tutorial = *game.tutorialAssistant;
  const Vec2i from = game.tutorialAssistant->CurrentTutorial()->startSlot;
  std::optional<Vec2i> to;
  for (const Vec2i& next : {from + Vec2i(0, 1), from - Vec2i(0, 1), from + Vec2i(1, 0), from - Vec2i(1, 0)})
    if (!to && tutorial.Allows(from, next)) to = next;
  if (!to) {
    fmt::print(stderr, "ferrow-lobby-points: level 1's tutorial asks for no swap\n");
    return 1;
  }
  const BoardManager& board = BoardManager::Instance();
  const Camera& camera = *game.inputAssistant->controlCam;
  const auto printCell = [&](std::string_view name, Vec2i at) {
    const Vec3 local((Vec2(at) + 0.5f) * static_cast<float>(Global::SlotOffset), 0);
    const Vec2 point = camera.WorldToScreenPoint(board.slotGroup->TransformPoint(local));
    fmt::print("{} {} {}\n", name, RoundToInt(point.x), Screen::Size().y - RoundToInt(point.y));
  };
  printCell("SwapFrom", from);
  printCell("SwapTo", *to);
  game.SetState(GameState::Success);
  PrintAndTap(driver, "ButtonRow/Continue");
  // The story's opening, skipped by its own button; the lobby's tutorial then points at the build button.
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupDialog; }, 120);
  PrintAndTap(driver, "BtnSkip");
  driver.WaitUntil([] { return TopPopup() == E_Popup::Null; }, 30);
  PrintAndTap(driver, "BtnBuild");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList; }, 10);
  PrintAndTap(driver, "BtnPay");
  driver.WaitUntil(
      [&] {
        const UIManagerLobby* lobby = UIManagerLobby::Find();
        return lobby && lobby->probMenu && !lobby->probMenu->isTutorialDelay && Reaches(driver, "Variation3");
      },
      20);
  driver.Wait(0.5f);
  Print(driver, "Variation2");
  Print(driver, "Variation3");
  Print(driver, "BtnSave");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Vec2i> size;
  std::string copyTo;
  std::string level = "1";
  CommandLine flags("ferrow-lobby-points",
                    "Leaves a returning player's data folder, past the first level, and prints one line per lobby "
                    "control: its name and its centre in window pixels (from the top left), at that window size. "
                    "A line \"popups N\" says how many popups the lobby brings up by itself at the next launch.");
  flags.Add("--size", size, "The window's size in pixels");
  flags.Add("--data-dir", copyTo, "Where to leave the player's data folder");
  flags.Add("--level", level, "The last level that the player has won; the first by default");
  std::string show = "lobby";
  flags.Add("--show", show,
            "\"lobby\" by default; \"first-build\" prints instead, for a new player, level 1's tutorial swap "
            "(\"SwapFrom\", \"SwapTo\") and the controls up to the first build's save, and leaves no data folder");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;
  if (show == "first-build") {
    Log::SetConsoleLevel(LogLevel::Error);
    DataFolder::UseTemporaryByDefault();
    return FirstBuild(size);
  }
  if (copyTo.empty()) {
    fmt::print(stderr, "ferrow-lobby-points: --data-dir is needed\n");
    return 2;
  }
  Log::SetConsoleLevel(LogLevel::Error);
  DataFolder::UseTemporaryByDefault();
  Driver driver([size] {
    Screen::SetSize(size.value_or(Vec2i{720, 1280}));
    // The story's opening has been seen, so the lobby is the returning player's.
    Preferences::SetInt("InitDialog", 1);
    Backend::StartUnlessNamed();
    GameStart::Begin();
  });
  driver.WaitUntil(IsQuiet, 60);
  for (int won = 1; won <= std::max(std::atoi(level.c_str()), 1); ++won) PlayerDataManager::LevelClear(won);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  driver.WaitUntil([] { return IsQuiet() && SceneControlManager::Instance().currentSceneType == E_SCENE::Lobby; }, 60);
  driver.Wait(3);
  // What comes up by itself on entering is closed with Back, as the script will.
  int popups = 0;
  while (TopPopup() != E_Popup::Null && popups < 10) {
    ++popups;
    driver.PressBack();
    driver.Wait(1);
  }
  fmt::print("popups {}\n", popups);
  // The folder is left before the controls are looked for, so that a later player's lobby can be seen at all.
  std::filesystem::create_directories(copyTo);
  std::filesystem::copy(driver.Folder(), copyTo,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  for (const char* tab : {"TabShop", "TabRanking", "TabHome", "TabTeam", "TabEpisode", "BtnSetting"})
    Print(driver, tab);
  // The ranking page's own controls, where its page shows them.
  driver.Tap("TabRanking");
  driver.Wait(2);
  for (const char* control : {"TabRankingPlayers", "TabRankingTeams", "RankingScrollUp", "RankingScrollDown"})
    Print(driver, control);
  driver.Tap("TabHome");
  driver.Wait(2);
  driver.Tap("BtnSetting");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupSettings_Full; }, 10);
  driver.Wait(0.5f);
  Print(driver, "TabGame");
  Print(driver, "TabAccount");
  driver.PressBack();
  driver.WaitUntil([] { return TopPopup() == E_Popup::Null; }, 10);
  driver.Wait(1);

  return 0;
}
