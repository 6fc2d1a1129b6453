#include "Ferrow/data/scenes/SceneGameTimeLimit.h"

#include "Ferrow/lobby/rush/TimeLimitHost.h"
#include "Pebblegrid_InGame/level/InGameManager.h"

// A play costs nothing and keeps no result, so leaving it needs no question.
void SceneGameTimeLimit::OnPressEscapeButton() {
  // A level that has been won or lost is on its way to its hook, which has the last word: a won one moves the list on.
  const Pebblegrid::InGameManager* game = Pebblegrid::InGameManager::Find();
  if (game && game->state != Pebblegrid::GameState::Play && game->state != Pebblegrid::GameState::Pause) return;
  TimeLimitHost::Leave();
}
