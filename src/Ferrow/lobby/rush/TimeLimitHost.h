#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Task.h"

/// Opens the levels against the clock from the lobby, and takes the player back when a play ends.
///
/// The levels are their own numbered list in the design data and are played in its order, one at a time; the place in
/// that list is kept on the device and moves on only when a level is cleared, wrapping after the last. A play against
/// the clock is a side game: it costs no life, reports nothing and grants nothing, so the host only picks the level,
/// sets the hooks of the mode and switches scenes. What it has to say about the play waits as a toast for the
/// lobby that the player comes back to. A level that the mode refuses to play is passed over for the rest of the run,
/// as a missing file is, so that the stopwatch does not lead into the same refusal again.
class TimeLimitHost {
public:
  /// The device's preference that holds the place in the list of the next level to play.
  static constexpr std::string_view kLevelIndexKey = "TIMELIMIT_LEVEL_INDEX";

  /// Whether the mode can be opened now: the player's main level has reached the option's start level and the design
  /// data holds a level against the clock whose file can be read and that has not been refused in this run.
  static bool IsOpen();
  /// The place in the list of the level played next, within a list of `count` levels (0 for an empty list).
  static int CurrentIndex(int count);
  /// The record of the level played next: the one at the kept place, or the first after it whose file can be read and
  /// that was not refused; none when there is no such level.
  static std::optional<Pebblegrid::GameJsonData> CurrentLevel();
  /// Hands the current level and the hooks to the mode and switches to its scene. False, changing nothing, while the
  /// mode is closed, a switch is running or the level cannot be read.
  static bool Start();
  /// The toast that a finished play left for the lobby, translated; taken once.
  static std::optional<std::string> TakeReturnToast();
  /// The back key during a play: back to the lobby with nothing to say, the place in the list unchanged.
  static void Leave();

private:
  struct Playable {
    int index = 0;
    int id = 0;
    Pebblegrid::GameJsonData level;
  };
  static std::optional<Playable> FindPlayable();

  /// The hooks of the mode.
  static void OnCleared();
  static void OnTimeUp();
  static void OnRefused();
  /// The first end of a play that this host opened: a hook or the back key. Later ones find nothing to end.
  static bool TakePlay();
  static void BackToLobby(std::optional<std::string_view> toastTerm);
  /// The end of a play that came while the switch into it still runs goes back once that switch is over.
  static Task<> BackToLobbyAfterSwitch();

  static inline ProcessState<std::optional<std::string>> returnToast;
  static inline ProcessState<bool> isPlayOpen;
  /// The list id of the level that the open play plays.
  static inline ProcessState<int> playedId;
  /// The list ids of the levels that the mode refused in this run. A new run looks again: an update may mend them.
  static inline ProcessState<std::set<int>> refusedIds;
};
