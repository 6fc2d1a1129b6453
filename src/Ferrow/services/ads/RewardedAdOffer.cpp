#include "Ferrow/services/ads/RewardedAdOffer.h"

#include "Ferrow/common/alert/SimpleAlert.h"
#include "Platform/core/Localization.h"

void RewardedAdOffer::OnClickWatch(int placementIndex, Ref<Node> button, AdNetworkManager::CloseHandler onClose) {
  // PENDING(services): AppEventManager's "AD_START_BUTTON_CLICKED" and "AD_START" reports with the placement index.
  static_cast<void>(placementIndex);
  AdNetworkManager& ads = AdNetworkManager::Instance();
  if (ads.CanViewRewardedAd(true)) {
    ads.ShowRewardAVIAd(std::move(onClose));
    return;
  }
  [[maybe_unused]] const Task<> shown =
      SimpleAlert::Instance().ShowAlert(std::move(button), Localization::Get("Message_NoInternet_Default"));
}
