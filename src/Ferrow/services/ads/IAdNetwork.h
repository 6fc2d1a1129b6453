#pragma once

#include <string>

#include "Ferrow/services/ads/AdNetworkState.h"

/// One ad network, as `AdNetworkManager` drives it. Its reports are turned into a state that the manager polls each
/// frame, so that everything the player sees happens in the frame loop.
class IAdNetwork {
public:
  virtual ~IAdNetwork() = default;

  virtual void Init(std::string userId) = 0;
  virtual void CreateBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void RequestInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void RequestRewardedVideo() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual bool IsRewardedVideoReady() = 0;
  /// What happened since the last poll, clearing it.
  virtual AdNetworkState UpdateCheckState() = 0;
};
