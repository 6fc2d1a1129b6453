/*
 * Takes the player into the league and closes the popups around it. `OnEnter` asks the server for
 * the league, stores the answer as the player's league record, refreshes the lobby, lets a player
 * without a chosen nickname pick one, and then plays the entry animation, whose end closes the
 * popup. `isEntering` stays up along that whole path and blocks a second press. `PopupLeagueStart`
 * is the notice popup, whose closing depends on the connection and on whether a league can be
 * entered.
 */
#include "Ferrow/events/PopupLeagueEnter.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(PopupLeagueEnter);
REGISTER_COMPONENT(PopupLeagueStart);

namespace {

constexpr float kToastY = -120;
/// The tiara's rise and the curtain's opening.
constexpr float kRiseSeconds = 0.45f;
constexpr float kCurtainSeconds = 0.5f;

// Does nothing outside the lobby, where there is nobody to show the alert.
void Toast(const char* term, float y) {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(Localization::Get(term), y);
}

}  // namespace

PopupLeagueEnter::PopupLeagueEnter() {
  popupName = "PopupLeagueEnter";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupLeagueEnter::OnEnter() {
  if (isEntering) return;
  if (!NetworkRequest::IsNetVerified()) {
    Toast("Message_NoInternet_Default", kToastY);
    return;
  }
  // Lowered in two places only: when the request fails, and at the end of `PlayEnter`. A new path
  // out of the success callback must lower it too, or the button stays dead.
  isEntering = true;
  const Ref<PopupLeagueEnter> self = this;
  NetworkRequest::RequestGetLeagueInfo(
      [self](ResponsePacket_GetLeagueInfo reply) {
        if (!self) return;
        // The record is stored before the lobby refreshes, so the refresh can already see the new
        // league.
        self->UpdateLeagueInfo(reply);
        self->OnCallback(reply);
        // The animation waits until the name popup calls back, since it ends by closing this
        // popup.
        if (PlayerDataManager::IsUserNeverChangedNickname()) {
          PopupManager::Instance().Open(E_Popup::PopupEnterName, [self] {
            if (self) self->EnterLeagueAnim();
          });
          return;
        }
        self->EnterLeagueAnim();
      },
      [self] {
        if (self) self->isEntering = false;
        Toast("Message_NoInternet_Default", kToastY);
      });
}

// If either half of the reply is missing, the old record stays untouched; the caller still goes on
// to the refresh and the animation.
void PopupLeagueEnter::UpdateLeagueInfo(const ResponsePacket_GetLeagueInfo& reply) {
  if (!reply.league_info || !reply.user_league) return;
  const auto& info = *reply.league_info;
  const auto& user = *reply.user_league;
  PlayerDataManager::rankedEvents->leagueEventData = std::make_shared<PlayerEvent::LeagueEventData>(
      info.id, user.group_id, info.random_seed, PlayerDataManager::LeagueLevel(), user.tiara, reply.my_ranking,
      info.start_datetime, info.end_datetime);
  // The stored league level is at least 1: a reply of 0 is kept as 1.
  PlayerDataManager::SetLeagueLevel(std::max(user.level, 1));
  AppEventManager::SendLeagueMatch(user.group_id);
}

void PopupLeagueEnter::OnCallback(const ResponsePacket_GetLeagueInfo&) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  lobby->SetBuildBtn();
  if (lobby->buttonPlay) lobby->buttonPlay->Refresh();
  lobby->RefreshLeagueImages();
  // Reached only with a lobby present, because of the early return above.
  if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->DestoryBone();
}

void PopupLeagueEnter::EnterLeagueAnim() { StartRoutine(PlayEnter()); }

Routine PopupLeagueEnter::PlayEnter() {
  if (animator) {
    animator->SetActive(true);
    Tweens::Rewind(*animator);
    animator->SetLocalScale(Vec3(0.6f, 0.6f, 1));
    Tweens::Scale(*animator, 1.15f, kRiseSeconds);
  }
  if (curtain) {
    curtain->SetActive(true);
    // A fade of zero length makes the curtain clear first, so that the next fade starts from
    // nothing.
    Tweens::Fade(*curtain, 0, 0);
    Tweens::Fade(*curtain, 1, kCurtainSeconds);
  }
  // Both tweens start together, so the curtain is full after 0.5 seconds and the finished picture
  // holds for the other 0.45 of the 0.95.
  co_await Seconds(kRiseSeconds + kCurtainSeconds);
  isEntering = false;
  Popup::OnPopupClose();
}

PopupLeagueStart::PopupLeagueStart() {
  popupName = "PopupLeagueStart";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupLeagueStart::SetNoticeDesc(const std::string& text) {
  if (textDesc) textDesc->SetText(text);
}

// Calls the base close directly and so skips the connection checks of this class's own
// `OnPopupClose`. Under another popup it does nothing, as closing acts for the top one only.
void PopupLeagueStart::OnClickClose() {
  const PopupManager* popups = PopupManager::Find();
  if (popups && popups->GetCurrentPopup() == this) Popup::OnPopupClose();
}

void PopupLeagueStart::OnPopupClose() {
  const PopupManager* popups = PopupManager::Find();
  const bool onTop = popups && popups->GetCurrentPopup() == this;
  if (NetworkRequest::IsNetVerified()) {
    if (onTop) Popup::OnPopupClose();
    return;
  }
  // Offline the press on the league button that follows only shows its toast; the popup stays while the league
  // could still be entered.
  if (!PlayerDataManager::IsLeagueEnterable()) {
    if (onTop) Popup::OnPopupClose();
    return;
  }
  // Runs from a copy, so the handler stays alive even if it replaces `closeEvent` or destroys this
  // popup while running.
  const Action next = closeEvent;
  if (next) next();
}
