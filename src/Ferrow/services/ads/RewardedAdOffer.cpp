/*
 * Handles the tap on a watch button: reports it, then either starts the ad or raises the toast.
 */
#include "Ferrow/services/ads/RewardedAdOffer.h"

#include "Ferrow/common/alert/SimpleAlert.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Task.h"

void RewardedAdOffer::OnClickWatch(int placementIndex, Ref<Node> button, AdNetworkManager::CloseHandler onClose) {
  AppEventManager::SendAppEventADStartButtonClicked(placementIndex);
  AdNetworkManager& ads = AdNetworkManager::Instance();
  if (ads.CanViewRewardedAd(true)) {
    // The click is reported for every tap, the start only once an ad can be shown, so the two
    // counts may differ.
    AppEventManager::SendAppEventADStart(placementIndex);
    ads.ShowRewardAVIAd(std::move(onClose));
    return;
  }
  // On this path `onClose` is dropped without being called, and nothing here waits for the toast.
  [[maybe_unused]] const Task<> shown =
      SimpleAlert::Instance().ShowAlert(std::move(button), Localization::Get("Message_NoInternet_Default"));
}
