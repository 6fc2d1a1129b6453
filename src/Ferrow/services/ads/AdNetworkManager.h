#pragma once

#include <functional>
#include <memory>

#include "Ferrow/services/ads/IAdNetwork.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Routine.h"

/// Rewarded video ads, for the level start panel and the continue popup. It owns the one ad adapter, polls it every
/// frame and does from the frame loop all that the player sees: the loading overlay while an ad shows, and the
/// caller's handler once the ad has closed with its reward. It survives scene changes.
///
/// Callers ask `CanViewRewardedAd(true)` first, then `ShowRewardAVIAd`.
class AdNetworkManager : public MonoSingleton<AdNetworkManager> {
public:
  using CloseHandler = std::function<void(bool)>;

  /// Once, at start-up, with the device id as the ad service's user id.
  void AdNetworkInit(std::string userId);

  /// Shows a rewarded ad behind the loading overlay, or, when none is ready, only asks for one. The handler replaces
  /// the last one, and is called with true once, when the ad closes with its reward; never with false. A handler that
  /// reaches a screen should be guarded by that screen's lifetime.
  void ShowRewardAVIAd(CloseHandler closeHandler);
  /// False offline or before start-up made the adapter; with `checkRewardedVideoReady`, also unless an ad is ready.
  /// A network that is there but not yet verified counts as reachable.
  bool CanViewRewardedAd(bool checkRewardedVideoReady) const;
  bool IsRewardedVideoReady() const;

  // The game shows no banners or interstitials; they go to the adapter as they are.
  void CreateBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowInterstitialAd();

  /// The time of the last ad, and the levels played since; nothing reads them yet. A reset also clears the count.
  void ResetAdTime();
  void UpdateAdTime();
  void IncreaseGamePlayCountForAD() { ++gamePlayCountForAD; }

  /// Waits `delay` seconds of game time, then calls the action if there is one. The adapter's reloads run here.
  Routine WaitForRequest(float delay, std::function<void()> action);

  IAdNetwork* Network() const { return adNetwork.get(); }

  CloseHandler eventAdClose;
  bool isInit = false;
  /// In game seconds since the start.
  double adTime = 0;
  int gamePlayCountForAD = 0;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void Update() override;
  void HandleShowResult(AdNetworkState result);

  std::unique_ptr<IAdNetwork> adNetwork;
};
