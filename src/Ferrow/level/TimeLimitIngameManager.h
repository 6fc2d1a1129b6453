#pragma once

#include <functional>
#include <optional>

#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/BoardBackdrop.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

/// A level against a 60-second clock: swaps cost nothing, and the level fails when the time is up. It reports nothing
/// and grants nothing; whoever opens it sets the level and the hooks that hear how it ended.
class TimeLimitIngameManager : public Pebblegrid::InGameManager {
public:
  /// The name of its scene, for `Scenes::LoadNow`.
  static constexpr std::string_view kSceneName = "GameTimeLimit";
  /// How long a play lasts, in seconds of game time.
  static constexpr float kGameSeconds = 60;

  static inline ProcessState<std::optional<Pebblegrid::GameJsonData>> gameStartMapData;
  static inline ProcessState<std::function<void()>> OnGameClearAction;
  static inline ProcessState<std::function<void()>> OnGameOverAction;
  /// Hears that the level was refused before its play began; the refusal's notice takes the player to the lobby.
  static inline ProcessState<std::function<void()>> OnLevelRefusedAction;

  /// Fills a scene's root with the board, its clock and goal bar, and the scene's controller.
  static void BuildScene(Node& root);

  /// The lobby's picture, and the level's own backdrop in its place.
  Ref<Pebblegrid::BoardBackdrop> imgBg;
  Ref<Node> objImg;

  /// Shows the lobby's last picture behind the board, or the level's own backdrop when there is none.
  void SetBgImage();
  void OnGameStart() override;
  /// A time-limited level spends no moves, so nothing follows a swap.
  void ReduceMoves(const Pebblegrid::EventInfo& info) override;

protected:
  void OnGameClear() override;
  void OnGameOver() override;

private:
  void Start() override;
  /// The level handed over cannot be played: the player is being told, and the board stays empty.
  bool isLevelRefused = false;
  /// Ends the level after so many seconds of game time, whatever the board's own clock did meanwhile.
  Routine GameTimerCoroutine(float seconds);
  Routine CallClearAction();
  Routine CallOverActionAfterFade();
};
