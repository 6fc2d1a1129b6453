#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Backend/Database.h"
#include "Backend/InProcess.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/storage/Preferences.h"
#include "support/board/TestLevel.h"
#include "support/platform/Driver.h"

inline void StartWithBackend() {
  // The player has seen the story\'s opening, so the first lobby is quiet; a test of the opening starts without it.
  Preferences::SetInt("InitDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

inline E_SCENE CurrentScene() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes ? scenes->currentSceneType : E_SCENE::Null;
}

/// A fresh install, which goes from the title straight into level 1, against the backend in this process.
class LevelFixture : public testing::Test {
protected:
  void SetUp() override { EnterLevel(); }

  /// Waits until the level takes input: its board intro has played and its game start is answered.
  void EnterLevel() {
    WaitForLevelScene();
    driver.WaitUntil([] {
      const FerrowIngameManager* game = FerrowIngameManager::Find();
      return game && game->swapAssistant && game->swapAssistant->isBoardInitialized &&
             !NetworkRequest::doingRequestGameStart();
    });
  }
  /// Waits only until the Game scene shows, while its opening still plays.
  void WaitForLevelScene() {
    driver.WaitUntil([] {
      const SceneControlManager* scenes = SceneControlManager::Find();
      return scenes && scenes->currentSceneType == E_SCENE::Game && !scenes->IsSwitching() &&
             FerrowIngameManager::Find();
    });
  }

  /// Loads the Game scene on that level next, as the start popup hands one over.
  void OpenLevel(const Pebblegrid::TestLevel& level, int id = 1) {
    Pebblegrid::GameJsonData record = level.ToRecord();
    record.id = id;
    *FerrowIngameManager::gameStartMapData = record;
    SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::Fade_Default);
    driver.WaitUntil([] { return SceneControlManager::Instance().IsSwitching(); });
    WaitForLevelScene();
  }
  /// Plays that level next, with its opening over and the game start answered.
  void PlayLevel(const Pebblegrid::TestLevel& level, int id = 1) {
    OpenLevel(level, id);
    EnterLevel();
  }

  FerrowIngameManager& Game() const { return *FerrowIngameManager::Find(); }

  /// Ends the level as the board would, and waits for the scene that follows. A clear goes on from its popup; a lost
  /// level is given up at the continue offer, whose first Back shows the warning and second gives up, and its retry is
  /// declined.
  void EndLevel(Pebblegrid::GameState result) {
    Game().SetState(result);
    if (result == Pebblegrid::GameState::Success) LeaveClearPopup();
    if (result == Pebblegrid::GameState::Fail) {
      GiveUpAtTheContinueOffer();
      DeclineRetry();
    }
    driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby; }, 60);
    driver.Step(5);
  }

  /// Waits for the bonus to end and the clear popup's button to come up, and taps it.
  void LeaveClearPopup() {
    driver.WaitUntil([this] { return driver.Find("ButtonRow/Continue") != nullptr; }, 60);
    driver.Tap("ButtonRow/Continue");
  }

  /// Waits for the continue offer of a lost level and gives up with two Backs: the warning, then the give-up.
  void GiveUpAtTheContinueOffer() {
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupIngameContinue; }, 10);
    driver.Wait(0.5f);
    driver.PressBack();
    driver.Wait(0.5f);
    driver.PressBack();
  }

  /// Waits for the retry offer of a level given up or quit, and closes it as the player would.
  void DeclineRetry() {
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameStart; }, 60);
    driver.Wait(0.5f);
    driver.PressBack();
  }

  using Json = nlohmann::json;
  /// The level ends that the backend took, in LevelEnds.h: only the tests that read them need the JSON parser.
  struct End;
  std::vector<End> Ends() const;
  std::vector<int> PlayIds() const {
    std::vector<int> ids;
    for (const auto& row : Backend::Database(driver.Folder() / "backend.db").Run("SELECT game_id FROM game_plays"))
      ids.push_back(std::stoi(row[0]));
    return ids;
  }

  Driver driver{StartWithBackend};
};
