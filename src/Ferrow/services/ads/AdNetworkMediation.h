#pragma once

#include "Ferrow/services/ads/IAdNetwork.h"
#include "Platform/Prelude.h"
#include "Platform/core/Object.h"

class AdNetworkManager;

/// Drives the ad mediation service. The service's reports only set flags, move the back-off and schedule reloads; the
/// manager's poll turns the flags into what the player sees.
///
/// A failed load or display is tried again after 2, 4, 8... seconds of game time, without end; only a fill resets the
/// wait. The reloads run as routines of the manager that made the adapter, and stop with it.
class AdNetworkMediation : public Object, public IAdNetwork {
public:
  /// Reads the service's key and the ad-unit ids from the settings.
  explicit AdNetworkMediation(Ref<AdNetworkManager> host);

  void Init(std::string userId) override;
  void CreateBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void RequestInterstitial() override;
  void ShowInterstitial() override;
  bool IsInterstitialReady() override;
  void RequestRewardedVideo() override;
  /// Does nothing unless an ad is ready.
  void ShowRewardedVideo() override;
  bool IsRewardedVideoReady() override;
  AdNetworkState UpdateCheckState() override;

  bool IsSdkInitialized() const { return isSdkInitialized; }

  /// The wait before the next reload, in seconds, after `attempt` failures in a row.
  static float RetryDelay(int attempt);

  int rewardedRetryAttempt = 0;
  int interstitialRetryAttempt = 0;
  bool created = false;
  bool readyRewardedVideoClosed = false;
  bool readyRewardedVideoReward = false;
  /// A shown rewarded ad failed to display, so nothing will close it.
  bool readyRewardedVideoFailed = false;
  bool readyInterstitalClosed = false;
  /// Never log it.
  std::string SdkKey;
  /// Interstitials and banners are not used by this game.
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;

private:
  void OnSdkInitialized();
  void InitializeRewardedAds();
  /// Never called: the game shows no interstitials or banners.
  void InitializeInterstitialAds();
  void InitializeBannerAds();

  void OnRewardedAdLoadedEvent(std::string adUnitId);
  void OnRewardedAdLoadFailedEvent(std::string adUnitId);
  void OnRewardedAdDisplayFailedEvent(std::string adUnitId);
  void OnRewardedAdDisplayedEvent(std::string adUnitId);
  void OnRewardedAdClickedEvent(std::string adUnitId);
  void OnRewardedAdHiddenEvent(std::string adUnitId);
  void OnRewardedAdReceivedRewardEvent(std::string adUnitId);

  void OnInterstitialLoadedEvent(std::string adUnitId);
  void OnInterstitialLoadFailedEvent(std::string adUnitId);
  void OnInterstitialDisplayFailedEvent(std::string adUnitId);
  void OnInterstitialHiddenEvent(std::string adUnitId);

  void RetryRewardedVideo();
  void RetryInterstitial();

  Ref<AdNetworkManager> host;
  bool isSdkInitialized = false;
};
