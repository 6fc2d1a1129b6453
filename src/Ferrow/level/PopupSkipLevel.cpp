#include "Ferrow/level/PopupSkipLevel.h"

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Text.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"

namespace {

/// The level of a player who has just cleared the first one and meets the lobby for the first time.
constexpr int kOfferLevel = 2;

bool IsLobbyQuiet() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (!scenes || scenes->currentSceneType != E_SCENE::Lobby || scenes->IsSwitching()) return false;
  const PopupManager* popups = PopupManager::Find();
  if (popups && popups->IsOpendedPopup()) return false;
  // A lobby tutorial holds the screen and the back key: the first build's tutorial makes the offer itself when the
  // build is done.
  if (const UIManagerLobby* lobby = UIManagerLobby::Find();
      lobby && (lobby->IsFirstBuildTutorialRunning() || lobby->isSkipLevelOffered))
    return false;
  return !scenes->currentScene || scenes->currentScene->InputLockCount() <= 0;
}

}  // namespace

PopupSkipLevel::PopupSkipLevel() {
  popupName = kPopupName;
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

bool PopupSkipLevel::IsOfferable() {
  if (!PlayerDataManager::state->userData) return false;
  if (PlayerDataManager::state->is_ftue_skip != 0 || PlayerDataManager::LiveRecord().is_ftue_skip != 0) return false;
  if (PlayerDataManager::IsLeagueEnter()) return false;
  const int level = PlayerDataManager::Level();
  return level == kOfferLevel && level < OptionDataManager::Default_Skip_Levelt();
}

PopupSkipLevel* PopupSkipLevel::Offer() {
  if (!IsOfferable()) return nullptr;
  return PopupManager::Instance().Open<PopupSkipLevel>(E_Popup::PopupSkipLevel);
}

Routine PopupSkipLevel::OfferWhenLobbyIsQuiet() {
  // The offer is made once, as the player first meets the lobby after winning the first level; a player who comes
  // back later has chosen to play on.
  const std::optional<Pebblegrid::GameJsonData>& played = *FerrowIngameManager::gameStartMapData;
  if (!IsOfferable() || !played || played->id != kOfferLevel - 1) co_return;
  // The lobby may still be busy with the rewards of the level just won, and with its own popups.
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && *UIManagerLobby::isGetStar) {
    auto isChainDone = std::make_shared<bool>(false);
    const Subscription chainEnd = lobby->onRewardChainEnd.Subscribe([isChainDone] { *isChainDone = true; });
    co_await Until([isChainDone] { return *isChainDone; });
  }
  for (;;) {
    co_await Until(IsLobbyQuiet);
    co_await Seconds(kQuietSeconds);
    if (IsLobbyQuiet()) break;
  }
  Offer();
}

void PopupSkipLevel::OnPopupOpen() {
  Popup::OnPopupOpen();
  // A pooled one may come back from a skip, which left it unseen.
  if (canvasGroup) canvasGroup->alpha = 1;
  isTaken = false;
  grantedStars = 0;
  const int skipLevel = OptionDataManager::Default_Skip_Levelt();
  if (txtLevel) txtLevel->SetText(Text::Number(skipLevel));
  if (txtStars) txtStars->SetText("+" + Text::Number(skipLevel - 2));
  AppEventManager::OnPopupOpenCheck();
}

void PopupSkipLevel::OnPopupClose() {
  // Once taken, the popup leaves the stack with the loading sequence, never as a refusal.
  if (isTaken) return;
  AppEventManager::SendAppEventSkipPopup("0");
  Popup::OnPopupClose();
}

void PopupSkipLevel::OnClickLevel() {
  if (isTaken || PopupManager::Instance().GetCurrentPopup() != this) return;
  const int skipLevel = OptionDataManager::Default_Skip_Levelt();
  // Taking the skip may only ever move the player ahead.
  if (PlayerDataManager::Level() >= skipLevel) return OnPopupClose();
  isTaken = true;
  if (canvasGroup) canvasGroup->alpha = 0;
  PlayerDataManager::SetLevel(skipLevel);
  grantedStars = skipLevel - 2;
  PlayerDataManager::GainStar(grantedStars, EarnedBy::SkipPopup);
  PlayerDataManager::SaveFtue_Skip();
  AppEventManager::SendAppEventSkipPopup("1");
  SetPopupLoading();
}

void PopupSkipLevel::SetEndTutorial() { SetPopupLoading(); }

void PopupSkipLevel::SetPopupLoading() {
  isTaken = true;
  [[maybe_unused]] const Task<> loading = LoadingSequence();
}

Task<> PopupSkipLevel::LoadingSequence() {
  PopupManager& popups = PopupManager::Instance();
  const Lease<Popup> loading = Lease<Popup>(popups.Open(E_Popup::PopupSkipLevel_Loading));
  co_await Seconds(kLoadingSeconds);
  // Its own close acts only while it is on top.
  if (loading) loading->OnPopupClose();
  if (popups.GetCurrentPopup() != this) {
    // Something has come up over the loading popup meanwhile. Neither may stay in the stack behind it, this one
    // unseen, where the player could never close them; no star flies.
    if (loading) popups.Remove(*loading);
    popups.Remove(*this);
    co_return;
  }
  popups.Close();
  FlyStarHome(grantedStars);
}

void PopupSkipLevel::FlyStarHome(int granted) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return StartTutorial();
  // The counter holds the total from before the skip until its star lands.
  if (lobby->preStarTextAction && granted > 0) lobby->preStarTextAction(PlayerDataManager::Star() - granted);
  ItemGetTween& tween = ItemGetTween::Instance();
  // Screen points count from the lower left corner, where the star sets off.
  const Vec3 corner{0, 0, 0};
  const Vec3 start = tween.trParentPos ? tween.trParentPos->InverseTransformPoint(corner) : corner;
  FlyOptions options;
  options.endScale = kStarEndScale;
  options.onComplete = [] { StartTutorial(); };
  lobby->FlyHome(ShowGetItemType::Beizer, ItemType::Star, 1, start, lobby->GetRewardItemPos(ItemType::Star),
                 std::move(options));
}

void PopupSkipLevel::StartTutorial() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) lobby->EndTutorial();
  if (lobby) lobby->SetCurrenctText(ItemType::Star);
  if (lobby && lobby->isInitGuildTutorial()) {
    lobby->GuildTutorial_1();
    if (!lobby->pnStartGuild.empty() && lobby->pnStartGuild[0]) lobby->pnStartGuild[0]->SetActive(true);
  }
  if (lobby) lobby->InitBundleBanner();
  // The pager opens the collect event's popup and then the welcome bundle once it rests on the home page.
  if (lobby) lobby->isSkipTutorial = true;
  if (MNCollectEvent* collect = MNCollectEvent::Find()) collect->Init();
}
