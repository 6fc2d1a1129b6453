#pragma once

#include "Pebblegrid_MapTool/tester/AITesterBase.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid {

/// Has a program play the editor's test play at raised speed, and then replays the level or goes on to the next by
/// pressing the editor's own buttons. Its layout is the tester's settings; a run goes on while those are hidden.
class AITesterManager : public Component, private AITestRun {
public:
  DESCRIBED_NESTED_ENUM(AIType, Smart, Default, Multi)
  DESCRIBED_NESTED_ENUM(PlayType, OneMapOnce, OneMapLoop, AllMapOnce)
  DESCRIBED_NESTED_ENUM(GameMode, Default, NoLimit)

  Kit::Widget Compose();

  /// Sets the chosen player going on the level that the engine has just started.
  void Play(int mapId);
  void Stop() override;
  bool isPlaying() const { return player != nullptr; }
  GameMode Mode() const { return gameMode; }

  AIType typeAI = AIType::Smart;
  PlayType typePlay = PlayType::OneMapOnce;
  GameMode gameMode = GameMode::Default;
  /// The last level of an `AllMapOnce` run.
  int maxLevel = 100;
  int timeScale = 5;
  /// The plays of a `OneMapLoop` run.
  int maxPlayCount = 100;

  // The editor sets these. Each button must be showing when its turn comes: back during test play, the others after.
  Ref<Button> btnBack;
  Ref<Button> btnStart;
  Ref<Button> btnNextMap;
  Ref<TextField> inputMapNum;

private:
  void LevelEnd() override;
  void Loop() override;
  void OnDestroy() override;

  AITesterBase& ChosenPlayer();
  Routine StopOnEscape();
  void GoToNextLevel();
  void PlayAgain();
  void Complete();

  void OnAITypeChosen(int index) { typeAI = static_cast<AIType>(index); }
  void OnPlayTypeChosen(int index);
  void OnGameModeChosen(int index) { gameMode = static_cast<GameMode>(index); }
  void OnNumberChanged(int AITesterManager::* setting, int value) { this->*setting = value; }

  Ref<Node> maxLevelGroup;
  Ref<Node> playCountGroup;

  /// In the order of `AIType`, on a node of their own that is never hidden.
  std::vector<Ref<AITesterBase>> listAI;
  Ref<AITesterBase> player;
  /// The plays finished since the designer started the run.
  int playCount = 0;
  bool isContinuingRun = false;
};

}  // namespace Pebblegrid
