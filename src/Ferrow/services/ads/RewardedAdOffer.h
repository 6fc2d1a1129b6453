#pragma once

#include "Ferrow/services/ads/AdNetworkManager.h"
#include "Platform/scene/Node.h"

/// What a "watch an ad" button does, the same on the level start panel and the continue popup: it shows a rewarded ad
/// when one can be shown, and otherwise says in a toast that there is no internet.
class RewardedAdOffer {
public:
  RewardedAdOffer() = delete;

  /// The placement indices that the ad reports carry.
  static constexpr int kContinuePlacement = 1;
  static constexpr int kLevelStartPlacement = 2;

  /// The toast shows in the canvas above `button`. `onClose` is called with true once the ad has closed with its
  /// reward, and is the only place to grant it.
  static void OnClickWatch(int placementIndex, Ref<Node> button, AdNetworkManager::CloseHandler onClose);
};
