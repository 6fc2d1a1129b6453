/*
 * Ties the ad adapter to the frame loop. Requests go straight to the adapter, while results come
 * back only through the poll in `Update`, which drops the overlay and runs the stored handler.
 * `AdNetworkInit` has to come first: until then the adapter is null, show and banner calls do
 * nothing and readiness queries answer false.
 */
#include "Ferrow/services/ads/AdNetworkManager.h"

#include "Ferrow/services/ads/AdNetworkMediation.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Platform/core/Time.h"

void AdNetworkManager::Awake() {
  MonoSingleton::Awake();
  if (Find() == this) Scenes::MakePersistent(GetNode());
}

void AdNetworkManager::OnDestroy() { MonoSingleton::OnDestroy(); }

void AdNetworkManager::AdNetworkInit(std::string userId) {
  isInit = true;
  ResetAdTime();
  adNetwork = std::make_unique<AdNetworkMediation>(Ref(this));
  adNetwork->Init(std::move(userId));
}

// Takes at most one result a frame; anything else the adapter holds waits for a later poll.
void AdNetworkManager::Update() {
  if (isInit && adNetwork) HandleShowResult(adNetwork->UpdateCheckState());
}

void AdNetworkManager::HandleShowResult(AdNetworkState result) {
  switch (result) {
    case AdNetworkState::Closed:
    // An ad that could not be shown closes nothing, so the overlay is let go here.
    case AdNetworkState::Failed: Loading::Instance().HideLoading(); break;
    case AdNetworkState::Rewarded:
      Loading::Instance().HideLoading();
      // The handler stays stored after the call. It runs once per ad because the adapter clears
      // its reward flag when it reports `Rewarded`.
      if (eventAdClose) eventAdClose(true);
      break;
    case AdNetworkState::None: break;
  }
}

// The handler is stored even when no ad can be shown. The request branch raises no overlay, since
// no close would follow to take it down.
void AdNetworkManager::ShowRewardAVIAd(CloseHandler closeHandler) {
  eventAdClose = std::move(closeHandler);
  if (!adNetwork) return;
  if (adNetwork->IsRewardedVideoReady()) {
    Loading::Instance().ShowLoading();
    adNetwork->ShowRewardedVideo();
  } else {
    adNetwork->RequestRewardedVideo();
  }
}

bool AdNetworkManager::CanViewRewardedAd(bool checkRewardedVideoReady) const {
  if (IRVManager::Instance().CurrentNetStatus() == NetStatus::Offline || !adNetwork) return false;
  return !checkRewardedVideoReady || adNetwork->IsRewardedVideoReady();
}

bool AdNetworkManager::IsRewardedVideoReady() const { return adNetwork && adNetwork->IsRewardedVideoReady(); }

void AdNetworkManager::CreateBanner() {
  if (adNetwork) adNetwork->CreateBanner();
}

void AdNetworkManager::ShowBanner() {
  if (adNetwork) adNetwork->ShowBanner();
}

void AdNetworkManager::HideBanner() {
  if (adNetwork) adNetwork->HideBanner();
}

void AdNetworkManager::DestroyBanner() {
  if (adNetwork) adNetwork->DestroyBanner();
}

void AdNetworkManager::ShowInterstitialAd() {
  if (!adNetwork) return;
  if (adNetwork->IsInterstitialReady())
    adNetwork->ShowInterstitial();
  else
    adNetwork->RequestInterstitial();
}

void AdNetworkManager::ResetAdTime() {
  adTime = Time::Now();
  gamePlayCountForAD = 0;
}

void AdNetworkManager::UpdateAdTime() { adTime = Time::Now(); }

// The action is taken by value so that the coroutine owns it across the wait; a reference could
// dangle once the caller has moved on.
Routine AdNetworkManager::WaitForRequest(float delay, std::function<void()> action) {
  co_await Seconds(delay);
  if (action) action();
}
