#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/core/Event.h"
#include "Platform/core/Math.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Task.h"
#include "Platform/services/SimulatedDialog.h"

namespace Platform {

enum class AdBannerPosition { TopCenter, BottomCenter };

/// The ad mediation service: it fills rewarded videos, interstitials and banners from whichever network pays most.
/// Ads are asked for by ad-unit id. Every report names the ad unit and arrives on the main thread, in a later frame
/// than the call that caused it.
class AdMediationService : public Object {
public:
  /// The game's key with the service. Never log it.
  virtual void SetSdkKey(std::string sdkKey) = 0;
  /// Reports its end through `onSdkInitialized`.
  virtual void Initialize() = 0;
  virtual void SetUserId(std::string userId) = 0;

  virtual void LoadRewardedAd(std::string adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(std::string adUnitId) = 0;

  virtual void LoadInterstitial(std::string adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(std::string adUnitId) = 0;

  virtual void CreateBanner(std::string adUnitId, AdBannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(std::string adUnitId, Color color) = 0;
  virtual void ShowBanner(std::string adUnitId) = 0;
  virtual void HideBanner(std::string adUnitId) = 0;
  virtual void DestroyBanner(std::string adUnitId) = 0;

  Event<> onSdkInitialized;

  Event<std::string> onRewardedAdLoaded;
  Event<std::string> onRewardedAdLoadFailed;
  /// A ready ad could not be shown; it is used up all the same.
  Event<std::string> onRewardedAdDisplayFailed;
  Event<std::string> onRewardedAdDisplayed;
  Event<std::string> onRewardedAdClicked;
  /// The player closed the ad, whether or not it had earned its reward.
  Event<std::string> onRewardedAdHidden;
  /// Usually just before `onRewardedAdHidden`, but some networks report it after.
  Event<std::string> onRewardedAdReceivedReward;

  Event<std::string> onInterstitialLoaded;
  Event<std::string> onInterstitialLoadFailed;
  Event<std::string> onInterstitialDisplayFailed;
  Event<std::string> onInterstitialHidden;
};

/// Stands in for the service. Loads fill after a frame unless `failLoads` is set. A shown ad covers the screen, says
/// that it is simulated, and plays for `watchSeconds`: watched to the end it grants its reward, and it can be skipped
/// (no reward) or made to fail (display failed). A test may answer in the player's place.
class SimulatedAdMediation : public AdMediationService {
public:
  void SetSdkKey(std::string sdkKey) override { this->sdkKey = std::move(sdkKey); }
  void Initialize() override;
  void SetUserId(std::string userId) override { this->userId = std::move(userId); }

  void LoadRewardedAd(std::string adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return rewardedReady.contains(adUnitId); }
  void ShowRewardedAd(std::string adUnitId) override;

  void LoadInterstitial(std::string adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override { return interstitialReady.contains(adUnitId); }
  void ShowInterstitial(std::string adUnitId) override;

  void CreateBanner(std::string adUnitId, AdBannerPosition position) override;
  void SetBannerBackgroundColor(std::string adUnitId, Color color) override;
  void ShowBanner(std::string adUnitId) override;
  void HideBanner(std::string adUnitId) override;
  void DestroyBanner(std::string adUnitId) override;

  /// A banner as the service was last told; the stand-in draws none.
  struct Banner {
    AdBannerPosition position = AdBannerPosition::BottomCenter;
    Color background = Color::Clear();
    bool isShown = false;
  };

  /// When set, every load fails, as with no network or no ad to fill it.
  bool failLoads = false;
  /// When set, a show ends so at once, without the full-screen ad: `Succeeded` is watched to the end, `Cancelled`
  /// skipped and `Failed` a display failure.
  std::optional<ServiceOutcome> answer;
  /// How long a shown ad plays before it has earned its reward, in real seconds.
  float watchSeconds = 5;

  std::string sdkKey;
  std::string userId;
  bool isInitialized = false;
  /// Every unit id that a load was asked for, in order.
  std::vector<std::string> loads;
  int showCount = 0;
  std::set<std::string> rewardedReady;
  std::set<std::string> interstitialReady;
  OrderedMap<std::string, Banner> banners;

private:
  enum class Kind { Rewarded, Interstitial };

  Task<> FinishInitializing();
  Task<> FinishLoad(std::string adUnitId, Kind kind);
  Task<> Play(std::string adUnitId, Kind kind);
};

namespace AdMediation {

/// The installed service, or a stand-in.
AdMediationService& Service();
void Install(std::unique_ptr<AdMediationService> service);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedAdMediation& Simulate();

}  // namespace AdMediation
}  // namespace Platform
