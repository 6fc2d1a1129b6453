/*
 * Assembles the scene of a timed level and carries a play from its start to the host's hooks.
 * Start runs OnGameStart, which either refuses the map or sets up the board, the music and the
 * timer routine. When its time is up, the routine fails a level that is still being played.
 * OnGameClear and OnGameOver then pass the outcome on through routines, the loss only after the
 * music's fade.
 */
#include "Ferrow/level/TimeLimitIngameManager.h"

#include <limits>

#include "Ferrow/data/scenes/SceneGameTimeLimit.h"
#include "Ferrow/level/IngameTimeLimitMissionPanel.h"
#include "Ferrow/level/IngameTimeLimitPanel.h"
#include "Ferrow/level/LevelBackdrop.h"
#include "Ferrow/level/PlayableLevel.h"
#include "Ferrow/level/layout/TimeLimitHudLayout.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/view/BoardBackdrop.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Random.h"

namespace {

constexpr std::string_view kGameMusic = "BGM_GAME";
constexpr float kMusicFadeSeconds = 0.6f;

}  // namespace

void TimeLimitIngameManager::BuildScene(Node& root) {
  Pebblegrid::BoardScene scene;
  // The factory sets the mode as it adds the component, because OnGameStart later loads the level
  // by that mode. It also makes the cast of Build's result below valid.
  scene.manager = [](Node& node) -> Pebblegrid::InGameManager& {
    auto& game = node.Add<TimeLimitIngameManager>();
    game.gameMode = GameMode::TimeLimit;
    return game;
  };
  scene.modePanel = Pebblegrid::BoardScene::Make<IngameTimeLimitPanel>;
  scene.missionPanel = Pebblegrid::BoardScene::Make<IngameTimeLimitMissionPanel>;
  auto& game = static_cast<TimeLimitIngameManager&>(scene.Build(root));
  const LevelBackdrop::Parts backdrop = LevelBackdrop::Build(*game.GetNode().Parent());
  game.objImg = backdrop.objImg;
  game.imgBg = backdrop.imgBg;
  ComposeTimeLimitHud(static_cast<IngameTimeLimitPanel&>(*game.modePanel),
                      static_cast<IngameTimeLimitMissionPanel&>(*game.missionPanel));
  root.Add<SceneGameTimeLimit>();
}

void TimeLimitIngameManager::Start() {
  SetBgImage();
  OnGameStart();
  // A refused level never reached InitializeGame, so the swap assistant must not be told that the
  // board is ready.
  if (isLevelRefused) return;
  if (swapAssistant) swapAssistant->isBoardInitialized = true;
}

void TimeLimitIngameManager::SetBgImage() { LevelBackdrop::Show(objImg, imgBg); }

void TimeLimitIngameManager::OnGameStart() {
  Pebblegrid::InGameManager::OnGameStart();
  const std::optional<Pebblegrid::MapData> level =
      PlayableLevel::Load(*gameStartMapData, gameMode, E_SCENE::GameTimeLimit);
  isLevelRefused = !level;
  if (isLevelRefused) {
    if (*OnLevelRefusedAction) (*OnLevelRefusedAction)();
    return;
  }
  InitializeGame(*level, Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  Audio::PlayMusic(kGameMusic);
  StartRoutine(GameTimerCoroutine(kGameSeconds));
}

void TimeLimitIngameManager::ReduceMoves(const Pebblegrid::EventInfo&) {}

Routine TimeLimitIngameManager::GameTimerCoroutine(float seconds) {
  co_await Seconds(seconds);
  // A level that has left Play by now, such as one cleared after 40 seconds, keeps its result.
  if (state == GameState::Play) SetState(GameState::Fail);
}

void TimeLimitIngameManager::OnGameClear() { StartRoutine(CallClearAction()); }

Routine TimeLimitIngameManager::CallClearAction() {
  // Calling an empty std::function throws, so a host that set no hook is passed over.
  if (*OnGameClearAction) (*OnGameClearAction)();
  co_return;
}

void TimeLimitIngameManager::OnGameOver() {
  // The fade and the wait in CallOverActionAfterFade share one constant and must stay equal.
  Audio::StopMusic(kMusicFadeSeconds);
  StartRoutine(CallOverActionAfterFade());
}

Routine TimeLimitIngameManager::CallOverActionAfterFade() {
  // The host hears of the loss once the music has gone quiet, so that whatever it opens next starts in silence.
  co_await Seconds(kMusicFadeSeconds);
  if (*OnGameOverAction) (*OnGameOverAction)();
}
