/*
 * Fills the panel shown for a cleared level. InitData sets the level or league round text, then
 * uses the one grade from CheckMove for both the praise and the picture, so localText and
 * sprPumbleImage must follow the same order.
 */
#include "Ferrow/level/GameClearPanel.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"

REGISTER_COMPONENT(GameClearPanel);

void GameClearPanel::InitData(int gid, int moveCount) {
  moveCnt = moveCount;
  if (levelLocal) {
    levelLocal->SetTerm(PlayerDataManager::IsLeagueEnter() ? "League_Button_Play_Round" : "Lobby_Button_Play_Level");
    levelLocal->SetArguments(gid);
  }
  const int praise = CheckMove();
  if (clearText) clearText->SetText(Localization::Get(localText[static_cast<size_t>(praise)]));
  if (imgPumble && static_cast<size_t>(praise) < sprPumbleImage.size())
    imgPumble->SetSprite(sprPumbleImage[static_cast<size_t>(praise)]);
}

// Tests the highest bound first: 9 fails 10 but passes 8, giving 2.
int GameClearPanel::CheckMove() const {
  if (moveCnt >= 10) return 3;
  if (moveCnt >= 8) return 2;
  if (moveCnt >= 4) return 1;
  return 0;
}
