/*
 * Stands in for an ad network by keeping ad units and banners in memory and answering requests
 * through events. A load marks its unit as ready a frame later, and a show uses that mark up, so
 * each show needs a load that has finished before it. The service is held in one process-wide
 * slot, which is filled with the simulation on first use unless something was installed earlier.
 */
#include "Platform/services/AdMediation.h"

#include "Platform/core/ProcessState.h"
#include "Platform/core/Wait.h"
#include "Platform/services/SimulatedAd.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<AdMediationService>> service;

}  // namespace

void SimulatedAdMediation::Initialize() { [[maybe_unused]] const Task<> done = FinishInitializing(); }

Task<> SimulatedAdMediation::FinishInitializing() {
  co_await NextFrame();
  // Set before the event, so that a handler that checks it already sees true.
  isInitialized = true;
  onSdkInitialized.Raise();
}

void SimulatedAdMediation::LoadRewardedAd(std::string adUnitId) {
  loads.push_back(adUnitId);
  [[maybe_unused]] const Task<> done = FinishLoad(std::move(adUnitId), Kind::Rewarded);
}

void SimulatedAdMediation::LoadInterstitial(std::string adUnitId) {
  loads.push_back(adUnitId);
  [[maybe_unused]] const Task<> done = FinishLoad(std::move(adUnitId), Kind::Interstitial);
}

// The id is taken by value because the coroutine still needs it after the wait, when the caller's
// string may be gone.
Task<> SimulatedAdMediation::FinishLoad(std::string adUnitId, Kind kind) {
  co_await NextFrame();
  const bool isRewarded = kind == Kind::Rewarded;
  // Read after the wait, so a change made in the same frame as the request still decides its
  // result.
  if (failLoads) {
    (isRewarded ? onRewardedAdLoadFailed : onInterstitialLoadFailed).Raise(adUnitId);
    co_return;
  }
  (isRewarded ? rewardedReady : interstitialReady).insert(adUnitId);
  (isRewarded ? onRewardedAdLoaded : onInterstitialLoaded).Raise(adUnitId);
}

void SimulatedAdMediation::ShowRewardedAd(std::string adUnitId) {
  [[maybe_unused]] const Task<> done = Play(std::move(adUnitId), Kind::Rewarded);
}

void SimulatedAdMediation::ShowInterstitial(std::string adUnitId) {
  [[maybe_unused]] const Task<> done = Play(std::move(adUnitId), Kind::Interstitial);
}

Task<> SimulatedAdMediation::Play(std::string adUnitId, Kind kind) {
  const bool isRewarded = kind == Kind::Rewarded;
  ++showCount;
  // Whatever happens next, the ad that was filled is used up; an unready unit fails as a network's would.
  const bool wasReady = (isRewarded ? rewardedReady : interstitialReady).erase(adUnitId) > 0;
  co_await NextFrame();
  // An unready unit fails even when an answer is preset; the simulated ad runs only for a ready
  // unit without one.
  const ServiceOutcome outcome = !wasReady ? ServiceOutcome::Failed
                                 : answer  ? *answer
                                           : co_await SimulatedAd::Show(watchSeconds);
  if (outcome == ServiceOutcome::Failed) {
    (isRewarded ? onRewardedAdDisplayFailed : onInterstitialDisplayFailed).Raise(adUnitId);
    co_return;
  }
  // An interstitial has no reward, so every outcome but failure ends in the same event.
  if (!isRewarded) {
    onInterstitialHidden.Raise(adUnitId);
    co_return;
  }
  onRewardedAdDisplayed.Raise(adUnitId);
  // An ad that ends in any other outcome is still reported as displayed and hidden, just without
  // the reward, which otherwise comes before the hiding.
  if (outcome == ServiceOutcome::Succeeded) onRewardedAdReceivedReward.Raise(adUnitId);
  onRewardedAdHidden.Raise(adUnitId);
}

void SimulatedAdMediation::CreateBanner(std::string adUnitId, AdBannerPosition position) {
  // An id already in use gets a fresh record, losing its colour and shown state.
  banners[std::move(adUnitId)] = Banner{.position = position};
}

void SimulatedAdMediation::SetBannerBackgroundColor(std::string adUnitId, Color color) {
  if (Banner* banner = banners.Find(adUnitId)) banner->background = color;
}

void SimulatedAdMediation::ShowBanner(std::string adUnitId) {
  if (Banner* banner = banners.Find(adUnitId)) banner->isShown = true;
}

void SimulatedAdMediation::HideBanner(std::string adUnitId) {
  if (Banner* banner = banners.Find(adUnitId)) banner->isShown = false;
}

void SimulatedAdMediation::DestroyBanner(std::string adUnitId) { banners.erase(adUnitId); }

AdMediationService& AdMediation::Service() {
  if (!*service) *service = std::make_unique<SimulatedAdMediation>();
  return **service;
}

void AdMediation::Install(std::unique_ptr<AdMediationService> installed) { *service = std::move(installed); }

SimulatedAdMediation& AdMediation::Simulate() {
  Install(std::make_unique<SimulatedAdMediation>());
  // The cast holds because the line above has just installed this type; the reference lasts until
  // the next install.
  return static_cast<SimulatedAdMediation&>(**service);
}

}  // namespace Platform
