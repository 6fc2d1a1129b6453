/*
 * Turns the service's callbacks into flags, and the flags into one state per poll. `Init` starts
 * the service, whose ready report subscribes the rewarded handlers and asks for the first ad.
 * Close and reward arrive as separate reports, and `UpdateCheckState` joins them into a single
 * result. Failed loads and displays go through `RetryRewardedVideo`, which waits longer each time
 * until a load succeeds.
 */
#include "Ferrow/services/ads/AdNetworkMediation.h"

#include <cmath>

#include "Ferrow/services/ads/AdNetworkManager.h"
#include "Platform/services/AdMediation.h"
#include "Platform/storage/Settings.h"

// The key and ids are copied once, at construction, so a later change in the settings does not
// reach this adapter.
AdNetworkMediation::AdNetworkMediation(Ref<AdNetworkManager> host)
    : SdkKey(Settings::GetString("adSdkKey")),
      RewardedAdUnitId(Settings::GetString("adRewardedUnitId")),
      host(std::move(host)) {}

// Callers raise their counter before asking, so the first failure gives 2^1 = 2 seconds and the
// third 2^3 = 8.
float AdNetworkMediation::RetryDelay(int attempt) { return static_cast<float>(std::pow(2.0, attempt)); }

void AdNetworkMediation::Init(std::string userId) {
  AdMediationService& service = AdMediation::Service();
  // Subscribed before `Initialize`, so that a ready report raised during that call is not missed.
  service.onSdkInitialized.Subscribe(this, &AdNetworkMediation::OnSdkInitialized);
  service.SetSdkKey(SdkKey);
  service.Initialize();
  service.SetUserId(std::move(userId));
}

void AdNetworkMediation::OnSdkInitialized() {
  isSdkInitialized = true;
  InitializeRewardedAds();
}

// All handlers are in place before the first request goes out, so the outcome of that load is
// heard and the retry chain can start.
void AdNetworkMediation::InitializeRewardedAds() {
  AdMediationService& service = AdMediation::Service();
  service.onRewardedAdLoaded.Subscribe(this, &AdNetworkMediation::OnRewardedAdLoadedEvent);
  service.onRewardedAdLoadFailed.Subscribe(this, &AdNetworkMediation::OnRewardedAdLoadFailedEvent);
  service.onRewardedAdDisplayFailed.Subscribe(this, &AdNetworkMediation::OnRewardedAdDisplayFailedEvent);
  service.onRewardedAdDisplayed.Subscribe(this, &AdNetworkMediation::OnRewardedAdDisplayedEvent);
  service.onRewardedAdClicked.Subscribe(this, &AdNetworkMediation::OnRewardedAdClickedEvent);
  service.onRewardedAdHidden.Subscribe(this, &AdNetworkMediation::OnRewardedAdHiddenEvent);
  service.onRewardedAdReceivedReward.Subscribe(this, &AdNetworkMediation::OnRewardedAdReceivedRewardEvent);
  RequestRewardedVideo();
}

void AdNetworkMediation::InitializeInterstitialAds() {
  AdMediationService& service = AdMediation::Service();
  service.onInterstitialLoaded.Subscribe(this, &AdNetworkMediation::OnInterstitialLoadedEvent);
  service.onInterstitialLoadFailed.Subscribe(this, &AdNetworkMediation::OnInterstitialLoadFailedEvent);
  service.onInterstitialDisplayFailed.Subscribe(this, &AdNetworkMediation::OnInterstitialDisplayFailedEvent);
  service.onInterstitialHidden.Subscribe(this, &AdNetworkMediation::OnInterstitialHiddenEvent);
  RequestInterstitial();
}

void AdNetworkMediation::InitializeBannerAds() { CreateBanner(); }

void AdNetworkMediation::CreateBanner() {
  // A call that comes before the service is ready leaves `created` false, so a later call can
  // still make the banner.
  if (created || !isSdkInitialized) return;
  created = true;
  AdMediationService& service = AdMediation::Service();
  service.CreateBanner(BannerAdUnitId, AdBannerPosition::BottomCenter);
  service.SetBannerBackgroundColor(BannerAdUnitId, Color::Black());
  ShowBanner();
}

void AdNetworkMediation::ShowBanner() { AdMediation::Service().ShowBanner(BannerAdUnitId); }
void AdNetworkMediation::HideBanner() { AdMediation::Service().HideBanner(BannerAdUnitId); }
void AdNetworkMediation::DestroyBanner() { AdMediation::Service().DestroyBanner(BannerAdUnitId); }

void AdNetworkMediation::RequestInterstitial() { AdMediation::Service().LoadInterstitial(InterstitialAdUnitId); }

void AdNetworkMediation::ShowInterstitial() {
  if (IsInterstitialReady())
    AdMediation::Service().ShowInterstitial(InterstitialAdUnitId);
  else
    RequestInterstitial();
}

bool AdNetworkMediation::IsInterstitialReady() {
  return AdMediation::Service().IsInterstitialReady(InterstitialAdUnitId);
}

void AdNetworkMediation::RequestRewardedVideo() { AdMediation::Service().LoadRewardedAd(RewardedAdUnitId); }

void AdNetworkMediation::ShowRewardedVideo() {
  if (!IsRewardedVideoReady()) return;
  // A reward that came after the last ad's close belongs to that ad, not to this one.
  readyRewardedVideoReward = false;
  // A failure left over from an earlier ad would otherwise be reported on the next poll and take
  // down the overlay of this one.
  readyRewardedVideoFailed = false;
  AdMediation::Service().ShowRewardedAd(RewardedAdUnitId);
}

bool AdNetworkMediation::IsRewardedVideoReady() { return AdMediation::Service().IsRewardedAdReady(RewardedAdUnitId); }

// Each flag is cleared as it is reported, so one event gives one result. A reward counts only
// together with a close: reward without close gives `None` and the flag waits, while both give
// `Rewarded`. A close is looked at before a failure, so if both are set the failure comes out on
// the next poll.
AdNetworkState AdNetworkMediation::UpdateCheckState() {
  if (readyRewardedVideoClosed) {
    readyRewardedVideoClosed = false;
    if (readyRewardedVideoReward) {
      readyRewardedVideoReward = false;
      RequestRewardedVideo();
      return AdNetworkState::Rewarded;
    }
    RequestRewardedVideo();
    return AdNetworkState::Closed;
  }
  // No load is requested here, because the display-failure handler has already scheduled one.
  if (readyRewardedVideoFailed) {
    readyRewardedVideoFailed = false;
    return AdNetworkState::Failed;
  }
  // An interstitial only triggers a reload; the manager gets `None` for it.
  if (readyInterstitalClosed) {
    RequestInterstitial();
    readyInterstitalClosed = false;
  }
  return AdNetworkState::None;
}

// The counter goes up before the delay is worked out. The wait may outlast this adapter, so the
// callback holds a `Ref` and tests it before use. Without a host the counter still moves, but no
// reload is scheduled.
void AdNetworkMediation::RetryRewardedVideo() {
  ++rewardedRetryAttempt;
  if (!host) return;
  host->StartRoutine(host->WaitForRequest(RetryDelay(rewardedRetryAttempt), [self = Ref(this)] {
    if (self) self->RequestRewardedVideo();
  }));
}

// Works like `RetryRewardedVideo` but with its own counter, so failures of one ad kind do not
// lengthen the wait of the other.
void AdNetworkMediation::RetryInterstitial() {
  ++interstitialRetryAttempt;
  if (!host) return;
  host->StartRoutine(host->WaitForRequest(RetryDelay(interstitialRetryAttempt), [self = Ref(this)] {
    if (self) self->RequestInterstitial();
  }));
}

void AdNetworkMediation::OnRewardedAdLoadedEvent(std::string) { rewardedRetryAttempt = 0; }
void AdNetworkMediation::OnRewardedAdLoadFailedEvent(std::string) { RetryRewardedVideo(); }

void AdNetworkMediation::OnRewardedAdDisplayFailedEvent(std::string) {
  // Nothing will close an ad that never showed, so the poll must say so, or the overlay would stay up.
  readyRewardedVideoFailed = true;
  RetryRewardedVideo();
}

void AdNetworkMediation::OnRewardedAdDisplayedEvent(std::string) {}
void AdNetworkMediation::OnRewardedAdClickedEvent(std::string) {}

// Only marks the close; the overlay and the handler wait for the poll. The back-off moves here
// too: with the counter at 0 after a fill, the scheduled reload follows in 2 seconds, beside the
// request the poll makes.
void AdNetworkMediation::OnRewardedAdHiddenEvent(std::string) {
  readyRewardedVideoClosed = true;
  RetryRewardedVideo();
}

// Nothing is granted at this point, since `UpdateCheckState` reads the flag only once the ad has
// closed.
void AdNetworkMediation::OnRewardedAdReceivedRewardEvent(std::string) { readyRewardedVideoReward = true; }

void AdNetworkMediation::OnInterstitialLoadedEvent(std::string) { interstitialRetryAttempt = 0; }

void AdNetworkMediation::OnInterstitialLoadFailedEvent(std::string) {
  readyInterstitalClosed = true;
  RetryInterstitial();
}

void AdNetworkMediation::OnInterstitialDisplayFailedEvent(std::string) { RetryInterstitial(); }
void AdNetworkMediation::OnInterstitialHiddenEvent(std::string) { RetryInterstitial(); }
