/*
 * Connects the lobby's offer banners to the offer rules and to store purchases. A banner answers
 * whether it is due by asking its rule in BundleInfoManager, and the container shows the first one
 * that is. A purchase reported by IAPManager travels through the banner's OnStateUpdated to the
 * container, which then chooses again.
 */
#include "Ferrow/shop/BundleBanner.h"

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/shop/BundleInfoManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/OfferPurchase.h"
#include "Ferrow/shop/PopupIAPBundle.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/ui/Label.h"

BundleBannerBase::BundleBannerBase(InAppID product, E_Popup kind, bool hasTimer, bool listensToPurchases)
    : product(product), kind(kind), hasTimer(hasTimer), listensToPurchases(listensToPurchases) {}

void BundleBannerBase::Awake() {
  // Only timed banners read the row; without it Update draws no countdown.
  if (hasTimer) specShop = SpecDataManager::Instance().GetShopData(product);
  if (listensToPurchases) IAPManager::OnPurchaseSuccess().Subscribe(this, &BundleBannerBase::OnPurchaseSuccess);
}

void BundleBannerBase::OnDestroy() {
  if (listensToPurchases) IAPManager::OnPurchaseSuccess().Unsubscribe(this, &BundleBannerBase::OnPurchaseSuccess);
}

// Purchases of other products are ignored, so only this banner's own sale makes the container
// choose again.
void BundleBannerBase::OnPurchaseSuccess(InAppID id, std::vector<std::pair<std::string, std::string>>) {
  if (id == product) OnStateUpdated.Raise();
}

void BundleBannerBase::Update() {
  if (specShop && txtTimer) OfferPurchase::ShowCountdown(*txtTimer, specShop->id);
}

void BundleBannerBase::OnClickBanner() {
  if (auto* popup = dynamic_cast<PopupIAPBundle*>(PopupManager::Instance().Open(kind)))
    popup->SendCustomPopupOpenEvent(false);
}

namespace {

// A rule that is not registered counts as not due, so its banner stays hidden.
template <class Rule>
bool BannerDue() {
  const Rule* rule = BundleInfoManager::Instance().GetBundleInfo<Rule>();
  return rule && rule->NeedToShowBanner();
}

}  // namespace

bool WelcomeBundleBanner::NeedToShow() const { return BannerDue<WelcomeBundleInfo>(); }
bool WeekendBundleBanner::NeedToShow() const { return BannerDue<WeekendBundleInfo>(); }
bool EpisodeClearBundleBanner::NeedToShow() const { return BannerDue<EpisodeClearBundleInfo>(); }
bool EasterBundleBanner::NeedToShow() const { return BannerDue<EasterBundleInfo>(); }

// This only subscribes; the first choice of a banner needs a separate call to RefreshBanners.
void BundleBannerContainer::Start() {
  for (const Ref<BundleBannerBase>& banner : banners)
    if (banner) banner->OnStateUpdated.Subscribe(this, &BundleBannerContainer::RefreshBanners);
}

void BundleBannerContainer::OnDestroy() {
  for (const Ref<BundleBannerBase>& banner : banners)
    if (banner) banner->OnStateUpdated.Unsubscribe(this, &BundleBannerContainer::RefreshBanners);
}

void BundleBannerContainer::RefreshBanners() {
  bool shown = false;
  for (const Ref<BundleBannerBase>& banner : banners) {
    if (!banner) continue;
    // Once one banner is shown, later ones are switched off without asking their rules.
    const bool due = !shown && banner->NeedToShow();
    banner->GetNode().SetActive(due);
    shown = shown || due;
  }
  // With no banner due, the container's own node is hidden too.
  GetNode().SetActive(shown);
}
