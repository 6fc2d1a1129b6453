/*
 * Runs test plays in a chain. `Play` raises the time scale, opens a monitor record and sets the
 * chosen player going; the player reports back through `LevelEnd` and `Loop`. `Loop` leaves the
 * test play, stops the player and then, by play type, presses start again, moves to the next level
 * first, or reports the run complete. `playCount` lasts from play to play, while `player` is null
 * between them.
 */
#include "Pebblegrid_MapTool/tester/AITesterManager.h"

#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_MapTool/tester/AITesterMonitor.h"
#include "Pebblegrid_MapTool/tester/Players.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/Input.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/controls/TextField.h"

namespace Pebblegrid {

void AITesterManager::Play(int mapId) {
  Stop();
  if (!isContinuingRun) playCount = 0;
  Time::SetScale(static_cast<float>(timeScale));
  // The record opens first: a player may make its first move inside `Play`.
  AITesterMonitor::Instance().LevelStart(typeAI, mapId, InGameManager::Instance());
  player = &ChosenPlayer();
  player->Play(*this);
  // Started after `Play`, which begins by stopping all of the player's routines and would end this
  // one too.
  player->StartRoutine(StopOnEscape());
}

void AITesterManager::Stop() {
  if (!player) return;
  player->StopAllRoutines();
  player = nullptr;
  Time::SetScale(1);
}

AITesterBase& AITesterManager::ChosenPlayer() {
  if (listAI.empty()) {
    Node& node = Node::Create("Players");
    // The order must match `AIType`, whose value is the index below. The three share one node and
    // are reused by later plays.
    listAI = {&node.Add<SmartAITester>(), &node.Add<DefaultAITester>(), &node.Add<MultiSwapAITester>()};
  }
  return *listAI.at(static_cast<size_t>(typeAI));
}

Routine AITesterManager::StopOnEscape() {
  co_await Until([] { return Input::IsBackPressed(); });
  Stop();
}

void AITesterManager::OnDestroy() {
  Stop();
  // The players' node is not part of this one, so it is destroyed by hand. Destroying it through
  // the first player takes all three.
  if (!listAI.empty() && listAI.front()) listAI.front()->GetNode().Destroy();
}

void AITesterManager::LevelEnd() { AITesterMonitor::Instance().LevelEnd(InGameManager::Instance()); }

void AITesterManager::Loop() {
  ++playCount;
  btnBack->Click();
  Stop();
  switch (typePlay) {
    case PlayType::OneMapOnce: return Complete();
    // With a maximum of 3, the counts 1 and 2 play again and 3 completes.
    case PlayType::OneMapLoop: return playCount < maxPlayCount ? PlayAgain() : Complete();
    case PlayType::AllMapOnce: return GoToNextLevel();
  }
}

void AITesterManager::GoToNextLevel() {
  const std::optional<int> played = Text::ParseInt(inputMapNum->Text());
  btnNextMap->Click();
  // Read again to see where the editor really went. An unreadable number is an empty optional,
  // which compares below any number, so `*next` is reached only when it has a value. With
  // `maxLevel` 100, going from 99 to 100 plays on, and from 100 to 101 completes.
  const std::optional<int> next = Text::ParseInt(inputMapNum->Text());
  // The editor stays where it is while it asks about unsaved changes, and at the highest number it takes.
  if (next <= played)
    Log::Warning("The test run ends at level {}: the editor did not go on to the next", inputMapNum->Text());
  else if (*next <= maxLevel)
    PlayAgain();
  else
    Complete();
}

void AITesterManager::PlayAgain() {
  // Holds only during the click, so that a `Play` called from inside it keeps `playCount`, while a
  // start by the designer resets it.
  isContinuingRun = true;
  btnStart->Click();
  isContinuingRun = false;
}

void AITesterManager::Complete() { AITesterMonitor::Instance().OnAIComplete(inputMapNum->Text()); }

void AITesterManager::OnPlayTypeChosen(int index) {
  typePlay = static_cast<PlayType>(index);
  maxLevelGroup->SetActive(typePlay == PlayType::AllMapOnce);
  playCountGroup->SetActive(typePlay == PlayType::OneMapLoop);
}

}  // namespace Pebblegrid
