#include "Ferrow/common/hud/StarPanel.h"

#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"

void StarPanel::Start() {
  // PENDING(lobby): UIManagerLobby::endStarAction and preStarTextAction are set to RefreshStarText and SetPreStarText
  // when isLobby.
  RefreshStarText();
  // PENDING(data): RefreshStarText listens to PlayerDataManager's StarChanged when autoText.
}

void StarPanel::OnDestroy() {
  // PENDING(data): the StarChanged listener is removed when autoText.
}

void StarPanel::RefreshStarText() {
  // PENDING(data): textStar shows PlayerDataManager::Star in "N0"; until then it keeps what the hooks gave it.
}

void StarPanel::SetPreStarText(int cnt) { textStar->SetText(Text::Number(cnt, "N0")); }
