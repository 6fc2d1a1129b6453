/*
 * Shows the player's star balance and keeps it current by two routes: the `StarChanged` event when
 * `autoText` is set, and two callbacks handed to the lobby when `isLobby` is set.
 */
#include "Ferrow/common/hud/StarPanel.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"

void StarPanel::Start() {
  if (UIManagerLobby* lobby = isLobby ? UIManagerLobby::Find() : nullptr) {
    lobby->endStarAction = [self = Ref<StarPanel>(this)] {
      if (self) self->RefreshStarText();
    };
    lobby->preStarTextAction = [self = Ref<StarPanel>(this)](int cnt) {
      if (self) self->SetPreStarText(cnt);
    };
  }
  RefreshStarText();
  if (autoText)
    PlayerDataManager::AddEvent(PlayerDataManager::EventType::StarChanged, this, &StarPanel::RefreshStarText);
}

void StarPanel::OnDestroy() {
  // `autoText` must hold the same value here as in `Start`, or the subscription and its removal no
  // longer pair up.
  if (autoText)
    PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::StarChanged, this, &StarPanel::RefreshStarText);
}

void StarPanel::RefreshStarText() {
  // A bar may be built before the save is loaded; it shows the balance from the first change on.
  if (PlayerDataManager::state->userData) SetPreStarText(PlayerDataManager::Star());
}

void StarPanel::SetPreStarText(int cnt) { textStar->SetText(Text::Number(cnt, "N0")); }
