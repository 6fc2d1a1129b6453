#include "Ferrow/common/hud/StarPanel.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"

void StarPanel::Start() {
  // PENDING(lobby): UIManagerLobby::endStarAction and preStarTextAction are set to RefreshStarText and SetPreStarText
  // when isLobby.
  RefreshStarText();
  if (autoText)
    PlayerDataManager::AddEvent(PlayerDataManager::EventType::StarChanged, this, &StarPanel::RefreshStarText);
}

void StarPanel::OnDestroy() {
  if (autoText)
    PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::StarChanged, this, &StarPanel::RefreshStarText);
}

void StarPanel::RefreshStarText() {
  // A bar may be built before the save is loaded; it shows the balance from the first change on.
  if (PlayerDataManager::state->userData) SetPreStarText(PlayerDataManager::Star());
}

void StarPanel::SetPreStarText(int cnt) { textStar->SetText(Text::Number(cnt, "N0")); }
