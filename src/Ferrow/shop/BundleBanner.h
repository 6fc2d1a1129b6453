#pragma once

#include <optional>
#include <vector>

#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Larchway.Module.Template/popup/E_Popup.h"
#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/ui/kit/Widget.h"

/// A lobby banner of one timed offer. A tap opens the offer's popup without going through its rule, so it starts no
/// timer; the timed offers show their countdown.
class BundleBannerBase : public Component {
public:
  /// Raised when the banner's offer may have changed.
  Event<> OnStateUpdated;

  virtual bool NeedToShow() const = 0;
  void OnClickBanner();

  Ref<Label> txtTimer;
  std::optional<SpecShop> specShop;

protected:
  BundleBannerBase(InAppID product, E_Popup kind, bool hasTimer, bool listensToPurchases);
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnPurchaseSuccess(InAppID id, std::vector<std::pair<std::string, std::string>> params);

  InAppID product;
  E_Popup kind;
  bool hasTimer;
  bool listensToPurchases;
};

class WelcomeBundleBanner : public BundleBannerBase {
public:
  WelcomeBundleBanner() : BundleBannerBase(InAppID::WarmWelcomeBundle, E_Popup::IAP_WarmWelcomeBundle, false, true) {}
  bool NeedToShow() const override;
};

class WeekendBundleBanner : public BundleBannerBase {
public:
  WeekendBundleBanner() : BundleBannerBase(InAppID::WeekendBundle, E_Popup::IAP_WonderfulWeekendBundle, true, false) {}
  bool NeedToShow() const override;
};

class EpisodeClearBundleBanner : public BundleBannerBase {
public:
  EpisodeClearBundleBanner()
      : BundleBannerBase(InAppID::EpisodeClearBundle, E_Popup::IAP_EpisodeClearBundle, true, false) {}
  bool NeedToShow() const override;
};

class EasterBundleBanner : public BundleBannerBase {
public:
  EasterBundleBanner() : BundleBannerBase(InAppID::HoppyEasterBundle, E_Popup::IAP_EasterEggBundle, true, true) {}
  bool NeedToShow() const override;
};

/// The lobby's one place for offer banners: of its banners, in order, the first that is due shows, and no other.
class BundleBannerContainer : public Component {
public:
  Kit::Widget Compose();

  void RefreshBanners();

  std::vector<Ref<BundleBannerBase>> banners;

private:
  void Start() override;
  void OnDestroy() override;
};
