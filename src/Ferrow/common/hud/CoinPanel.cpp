#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/shop/PopupShop.h"

#include "Ferrow/common/hud/HudGuard.h"
#include "Ferrow/common/hud/TweenEx.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

void CoinPanel::Start() {
  if (UIManagerLobby* lobby = isLobby ? UIManagerLobby::Find() : nullptr) {
    lobby->endCoinAction = [self = Ref<CoinPanel>(this)] {
      if (self) self->RefreshCoinText();
    };
  }
  RefreshCoinText();
  if (autoText)
    PlayerDataManager::AddEvent(PlayerDataManager::EventType::CoinChanged, this, &CoinPanel::RefreshCoinText);
}

void CoinPanel::OnDestroy() {
  if (autoText)
    PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::CoinChanged, this, &CoinPanel::RefreshCoinText);
}

void CoinPanel::RefreshCoinText() {
  // A bar may be built before the save is loaded; it shows the balance from the first change on.
  if (PlayerDataManager::state->userData) SetPreCoinText(PlayerDataManager::Coin());
}

void CoinPanel::SetTweenCoin(int preValue, int maxTweenValue, float duration) {
  TweenEx::DOProTextInt(*textCoin, "", preValue, maxTweenValue, duration, true);
}

void CoinPanel::SetPreCoinText(int cnt) { textCoin->SetText(Text::Number(cnt, "N0")); }

void CoinPanel::OnClickShop() {
  if (IsPopupOpen()) return;
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (scenes && scenes->currentSceneType == E_SCENE::Lobby) {
    if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->mnScroll)
      lobby->mnScroll->OnClickTab(ScrollManager::kShopTab);
    return;
  }
  // In a level, as the options button: not while the tutorial leads, nor once the level has ended (a tap then skips
  // the bonus show).
  if (const FerrowIngameManager* game = FerrowIngameManager::Find()) {
    if (game->tutorialAssistant && game->tutorialAssistant->IsActive()) return;
    if (game->state == Pebblegrid::GameState::Success || game->state == Pebblegrid::GameState::Stop) return;
  }
  PopupShop::Open(0);
}
