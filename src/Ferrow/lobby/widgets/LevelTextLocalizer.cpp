/*
 * Words the play label by league state. The state is read at each Initialize call, so a league
 * change shows at the next one.
 */
#include "Ferrow/lobby/widgets/LevelTextLocalizer.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/LocalizedLabel.h"

REGISTER_COMPONENT(LevelTextLocalizer);

const char* LevelTextLocalizer::Term() {
  return PlayerDataManager::IsLeagueEnter() ? "League_Button_Play_Round" : "Lobby_Button_Play_Level";
}

void LevelTextLocalizer::Initialize(int gid) {
  if (!levelLocal) levelLocal = GetNode().Get<LocalizedLabel>();
  if (!levelLocal) return;
  levelLocal->SetTerm(Term());
  // The number travels as an argument, apart from the term.
  levelLocal->SetArguments(gid);
}
