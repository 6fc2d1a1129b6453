/*
 * Chooses one purchase strip for the bottom of a popup, fills it from the shop data and handles
 * its buy button. Initialize gives the container the popup's name and an ordered list of checks,
 * and resets the strips' extra rewards, so AddMoreRewardInfo belongs after it and before
 * UpdateBottomPacks. That call hides the strips and runs the checks until one returns a strip. A
 * check asks a strip to Refresh, and null means it can't be shown now, so the search moves on. A
 * click either buys at once or opens the offer's own popup.
 */
#include "Ferrow/shop/BottomPack.h"

#include <algorithm>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/PurchaseUserTier.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Ferrow/shop/BundleInfoManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/OfferPurchase.h"
#include "Ferrow/shop/PopupIAPBundle.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Ferrow/shop/StorePriceText.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

namespace {

/// The size the strip pops up from.
constexpr float kStartScale = 0.85f;

// The player's stored tier selects which candidate list a popup uses.
PurchaseUserTier Tier() { return static_cast<PurchaseUserTier>(PlayerDataManager::state->user_pu_tier); }

// Finds the rule object behind a timed offer. It may be null, so callers test it before use.
template <class Rule>
Rule* RuleOf() {
  return BundleInfoManager::Instance().GetBundleInfo<Rule>();
}

}  // namespace

// The strips.

BottomPack* BottomPack::Refresh(const std::string& name, bool givesMoves) {
  // Kept for the click, when OpenOfferPopup or the VIP pass hands it on to the popup that sells
  // the offer.
  isGivingAdditionalMove = givesMoves;
  if (additionalMoveNode) additionalMoveNode->SetActive(givesMoves);
  popupName = name;
  if (infiniteLifeNode) {
    // Several entries of unlimited life add up: two of 1800 seconds make 3600, shown as 1h. From
    // 3600 up the text counts whole hours, below that whole minutes, so 1800 alone reads 30m.
    int seconds = 0;
    bool givesLives = false;
    for (const auto& [item, count] : additionalRewardInfos.value_or(Rewards{}))
      if (item == ItemType::LifeUnlimitedSec) {
        givesLives = true;
        seconds += count;
      }
    infiniteLifeNode->SetActive(givesLives);
    // The marker says how long, as the reward lines do, so it is not read as lives without end.
    if (txtInfiniteLife)
      txtInfiniteLife->SetText(
          Text::Format(Localization::Get("Popup_Strip_InfiniteLife"),
                       seconds >= 3600 ? Text::Format("{0}h", seconds / 3600) : Text::Format("{0}m", seconds / 60)));
  }
  // Off by default; the coin and common bundle strips turn it on after filling, as their button
  // buys directly instead of opening a popup.
  IsImmediatelyPurchase = false;
  imageNameHash = OfferPurchase::ImageHash(GetNode());
  // The base has no offer to show by itself. Derived versions call it for the shared setup, ignore
  // this null and return their own answer.
  return nullptr;
}

bool BottomPack::FillFromRow() {
  // InAppId must be set before this call. Without a row the strip is left as it was, and false
  // makes Refresh turn the offer down.
  specShopData = SpecDataManager::Instance().GetShopData(InAppId);
  if (!specShopData) return false;
  if (art) art->SetSprite(Sprite::Load(Text::Format("shop/item_{0}", specShopData->id)));
  if (txtName) txtName->SetText(Localization::Get(specShopData->item_name.value_or("")));
  // Counts the reward lines used so far. Coins have their own label and don't take a line.
  std::size_t line = 0;
  bool hasCoins = false;
  for (const SpecReward& reward : SpecDataManager::Instance().GetRewardDataList(specShopData->reward_group_id)) {
    if (reward.item_id == static_cast<int>(ItemType::Coin)) {
      hasCoins = true;
      if (txtCoin) Modules::GameUtils::GetThousandCommaText(*txtCoin, reward.reward_count);
    } else if (line < rewardItems.size()) {
      // A group with more rewards than the strip has lines grants them all and shows what fits.
      if (const Ref<ShopRewardItem>& item = rewardItems[line++]) {
        item->SetRewardData(reward);
        if (item->mainNode) item->mainNode->SetActive(true);
      }
    }
  }
  // Hides lines that an earlier, longer reward group may have left on. With five lines and three
  // rewards besides coins, the fourth and fifth are turned off.
  for (; line < rewardItems.size(); ++line)
    if (rewardItems[line] && rewardItems[line]->mainNode) rewardItems[line]->mainNode->SetActive(false);
  if (coinRow) coinRow->SetActive(hasCoins);
  if (timerRow) timerRow->SetActive(hasTimer);
  if (storePrice) storePrice->SetSpecData(*specShopData);
  // Taken again because the picture may have changed since the base Refresh; the purchase sends
  // this value along as at_detail.
  imageNameHash = OfferPurchase::ImageHash(GetNode());
  return true;
}

void BottomPack::Update() {
  // The row is missing until FillFromRow has succeeded, so a strip not yet filled shows no
  // countdown.
  if (hasTimer && txtTimer && specShopData) OfferPurchase::ShowCountdown(*txtTimer, specShopData->id);
}

void BottomPack::OnClickBuyItem() {
  // The row supplies the reward group, so a click before a successful fill buys nothing.
  if (!OfferPurchase::CanBuy(GetNode()) || !specShopData) return;
  // The host popup stays open under the thanks.
  OfferPurchase::BuyRewardGroup(InAppId, *specShopData,
                                {{"at", popupName}, {"more_offer", "0"}, {"at_detail", imageNameHash}},
                                additionalRewardInfos, nullptr);
}

void BottomPack::OpenOfferPopup(PopupIAPBundle* popup, bool passesExtras) {
  // Null covers both a popup that didn't open and one of another type, since callers pass the
  // result of a dynamic_cast.
  if (!popup) return;
  if (passesExtras && isGivingAdditionalMove) popup->ActivateFreeMoveNode();
  // The open event is sent whether or not extras are passed; passesExtras governs just the free
  // moves and the extra rewards.
  popup->SendCustomPopupOpenEvent(false);
  if (passesExtras) popup->SetAdditionalRewardInfos(additionalRewardInfos.value_or(Rewards{}));
}

BottomPack* CoinBottomPack::Refresh(const std::string& name, bool givesMoves) {
  BottomPack::Refresh(name, givesMoves);
  // Fills from the InAppId the strip already holds, unlike the timed offers, which take theirs
  // from a rule. A missing row returns null, so the container tries something else.
  if (!FillFromRow()) return nullptr;
  IsImmediatelyPurchase = true;
  return this;
}

BottomPack* CommonBundleBottomPack::Refresh(const std::string& name, bool givesMoves) {
  BottomPack::Refresh(name, givesMoves);
  // Works as the coin strip does: no rule is asked, and the shop row alone decides whether it can
  // show.
  if (!FillFromRow()) return nullptr;
  IsImmediatelyPurchase = true;
  return this;
}

namespace {

/// A timed offer's strip shows while the offer's banner would.
template <class Rule>
BottomPack* RefreshOffer(BottomPack& pack, const std::string& name, bool givesMoves) {
  // The qualified name calls the base version directly. An ordinary call would dispatch to the
  // derived Refresh that called this helper, and recurse without end.
  pack.BottomPack::Refresh(name, givesMoves);
  const Rule* rule = RuleOf<Rule>();
  if (!rule || !rule->NeedToShowBanner()) return nullptr;
  // Set only once the rule agrees, and before the caller's FillFromRow, which looks up the row by
  // this id.
  pack.InAppId = rule->InAppId();
  return &pack;
}

}  // namespace

BottomPack* WelcomeBundleBottomPack::Refresh(const std::string& name, bool givesMoves) {
  // The order of the two conditions matters: RefreshOffer sets the InAppId that FillFromRow reads,
  // and a refusal skips the fill.
  return RefreshOffer<WelcomeBundleInfo>(*this, name, givesMoves) && FillFromRow() ? this : nullptr;
}

void WelcomeBundleBottomPack::OnClickBuyItem() {
  // The rule is fetched again at the click, and the popup comes from the rule itself.
  if (WelcomeBundleInfo* rule = RuleOf<WelcomeBundleInfo>())
    OpenOfferPopup(dynamic_cast<PopupIAPBundle*>(rule->ShowPopup({})), true);
}

BottomPack* WeekendBundleBottomPack::Refresh(const std::string& name, bool givesMoves) {
  return RefreshOffer<WeekendBundleInfo>(*this, name, givesMoves) && FillFromRow() ? this : nullptr;
}

void WeekendBundleBottomPack::OnClickBuyItem() {
  // Opens the popup by its own id without going through the rule. The free moves and extra rewards
  // still go with it.
  OpenOfferPopup(dynamic_cast<PopupIAPBundle*>(PopupManager::Instance().Open(E_Popup::IAP_WonderfulWeekendBundle)),
                 true);
}

BottomPack* EpisodeClearBundleBottomPack::Refresh(const std::string& name, bool givesMoves) {
  return RefreshOffer<EpisodeClearBundleInfo>(*this, name, givesMoves) && FillFromRow() ? this : nullptr;
}

void EpisodeClearBundleBottomPack::OnClickBuyItem() {
  if (EpisodeClearBundleInfo* rule = RuleOf<EpisodeClearBundleInfo>())
    OpenOfferPopup(dynamic_cast<PopupIAPBundle*>(rule->ShowPopup({})), true);
}

BottomPack* EasterBundleBottomPack::Refresh(const std::string& name, bool givesMoves) {
  return RefreshOffer<EasterBundleInfo>(*this, name, givesMoves) && FillFromRow() ? this : nullptr;
}

void EasterBundleBottomPack::OnClickBuyItem() {
  // Like the weekend bundle, opens its popup directly and passes the extras on.
  OpenOfferPopup(dynamic_cast<PopupIAPBundle*>(PopupManager::Instance().Open(E_Popup::IAP_EasterEggBundle)), true);
}

BottomPack* HardLevelBundleBottomPack::Refresh(const std::string& name, bool givesMoves) {
  // The VIP product has its own picture and contents, which the row fills.
  return RefreshOffer<HardLevelBundleInfo>(*this, name, givesMoves) && FillFromRow() ? this : nullptr;
}

void HardLevelBundleBottomPack::OnClickBuyItem() {
  // The last argument is false, so this popup gets neither the free moves nor the extra rewards
  // that the other offers receive.
  if (HardLevelBundleInfo* rule = RuleOf<HardLevelBundleInfo>())
    OpenOfferPopup(dynamic_cast<PopupIAPBundle*>(rule->ShowPopup({})), false);
}

BottomPack* VIPPassBottomPack::Refresh(const std::string& name, bool givesMoves) {
  BottomPack::Refresh(name, givesMoves);
  InAppId = InAppID::VIPPass;
  // Three things rule the pass out: a level below the season pass's start level, a stored
  // InitFirstSeason of 0, or a pass the player already has.
  if (PlayerDataManager::Level() < OptionDataManager::SeasonPassStartLevel() ||
      Platform::Preferences::GetInt("InitFirstSeason") == 0 || PlayerDataManager::IsSeasonPass())
    return nullptr;
  if (!FillFromRow()) return nullptr;
  const bool spring = PlayerDataManager::CheckEvent(1);
  // All looks go off first, as an earlier Refresh may have left the other one on.
  for (const Ref<Node>& look : objEventUI)
    if (look) look->SetActive(false);
  // Index 1 is the spring look and index 0 the usual one. With fewer than two looks, or an empty
  // slot, the picture from the shop row stays instead.
  if (objEventUI.size() > 1 && objEventUI[spring ? 1 : 0]) {
    objEventUI[spring ? 1 : 0]->SetActive(true);
    if (art) art->GetNode().SetActive(false);
  }
  // Replaces the name FillFromRow took from the row, so it must come after that call.
  if (txtName) txtName->SetText(Localization::Get(spring ? "Popup_SpringPass_Title" : "Popup_VIPPass_Ttle_Activate"));
  // The look was switched after FillFromRow took its hash, so it is taken once more.
  imageNameHash = OfferPurchase::ImageHash(GetNode());
  return this;
}

void VIPPassBottomPack::OnClickBuyItem() {
  // The pass's own popup opens over the host, which stays beneath, and sells it.
  Popup* host = PopupManager::Instance().GetCurrentPopup();
  // The host is read before this call, because afterwards the current popup could be the pass's
  // own.
  PopupVIPPassActivate::Open(&GetNode(), isGivingAdditionalMove, additionalRewardInfos.value_or(Rewards{}), host);
}

// The container.

void BottomPackContainer::Initialize(std::string name, bool givesMoves, std::vector<Check> checks) {
  // The name and the moves flag are stored because the checks take no arguments; each one passes
  // them to Refresh from here.
  popupName = std::move(name);
  isGiveAdditionalMove = givesMoves;
  // The order of this list is the order of priority, since UpdateBottomPacks stops at the first
  // check that finds a strip.
  refreshFunctions = std::move(checks);
  for (const Ref<BottomPack>& pack : bottomPacks)
    if (pack) pack->ResetMoreRewardInfos();
}

void BottomPackContainer::AddMoreRewardInfo(const BottomPack::Rewards& infos) {
  // Every strip gets the rewards, because which one will show isn't known until the checks run.
  for (const Ref<BottomPack>& pack : bottomPacks)
    if (pack) pack->AddMoreRewardInfos(infos);
}

BottomPack* BottomPackContainer::UpdateBottomPacks(bool withAnimation) {
  GetNode().SetActive(true);
  // Checks only ever turn a strip on, so without this an earlier choice would stay visible beside
  // the new one.
  for (const Ref<BottomPack>& pack : bottomPacks)
    if (pack) pack->GetNode().SetActive(false);
  BottomPack* shown = nullptr;
  // The assignment inside the condition keeps the first strip found. If the second of three checks
  // returns one, the third never runs; if none does, the result is null.
  for (const Check check : refreshFunctions)
    if ((shown = (this->*check)())) break;
  PlayAnimation(withAnimation);
  return shown;
}

void BottomPackContainer::PlayAnimation(bool withAnimation) {
  // The popup's column places the strip, so it pops up in its place rather than sliding into it.
  const float seconds = withAnimation ? moveDuration : 0;
  // A tween still running from an earlier update would go on changing the scale set below.
  Tweens::Kill(GetNode());
  // Without animation the scale is put back to 1 outright, as a tween stopped halfway may have
  // left it smaller.
  GetNode().SetLocalScale(withAnimation ? kStartScale : 1);
  if (withAnimation) Tweens::Scale(GetNode(), 1, seconds).Ease(Ease::OutBack);
  if (CanvasGroup* group = GetNode().GetInChildren<CanvasGroup>()) {
    group->alpha = withAnimation ? 0 : 1;
    // The fade takes half the time of the scaling, so with a moveDuration of 0.4 the strip is
    // opaque after 0.2 seconds.
    if (withAnimation) Tweens::Fade(*group, 1, seconds / 2);
  }
}

// Lets null through, so a check can wrap Refresh directly and still report that nothing was shown.
BottomPack* BottomPackContainer::Show(BottomPack* pack) {
  if (pack) pack->GetNode().SetActive(true);
  return pack;
}

// Asks the strip without consulting a candidate list. This is its own way in, as CheckBottomPacks
// has no case for the hard level product.
BottomPack* BottomPackContainer::CheckHardLevelBundle() {
  HardLevelBundleBottomPack* pack = GetBottomPack<HardLevelBundleBottomPack>();
  return pack ? Show(pack->Refresh(popupName, isGiveAdditionalMove)) : nullptr;
}

// Skips the candidate lists too, though the VIP pass can also be reached through them in
// CheckBottomPacks.
BottomPack* BottomPackContainer::CheckVipPass() {
  VIPPassBottomPack* pack = GetBottomPack<VIPPassBottomPack>();
  return pack ? Show(pack->Refresh(popupName, isGiveAdditionalMove)) : nullptr;
}

// Each pair holds a shop id and a value, which Special uses to filter. The tier is read anew on
// each call, so a change of tier takes effect at the next update.
const std::vector<std::pair<int, int>>& BottomPackContainer::Candidates(Kind kind) const {
  SpecDataManager& spec = SpecDataManager::Instance();
  switch (kind) {
    case Kind::Ready: return spec.GetReadyPopupCandidateBundleList(Tier());
    case Kind::Fail: return spec.GetFailPopupCandidateBundleList(Tier());
    case Kind::Continue: return spec.GetContinuePopupCandidateBundleList(Tier());
    // Leaves the switch for the return below, which also gives the function a result for every
    // path.
    case Kind::MoreLives: break;
  }
  return spec.GetMoreLivesPopupCandidateBundleList(Tier());
}

BottomPack* BottomPackContainer::Duplicated(Kind kind) {
  const int id = LocalUserDataManager::GetDuplicatedShopId(3);
  // An id of 0 means there is no such purchase. Any other id must still be among this popup's
  // candidates, or CheckBottomPacks finds nothing.
  return id == 0 ? nullptr : CheckBottomPacks(Candidates(kind), {id});
}

BottomPack* BottomPackContainer::Last(Kind kind) {
  const int id = LocalUserDataManager::GetLastPurchaseShopId();
  // The same rule applies to the last purchase: it shows only if this popup lists it for the
  // player's tier.
  return id == 0 ? nullptr : CheckBottomPacks(Candidates(kind), {id});
}

BottomPack* BottomPackContainer::Special(Kind kind) {
  const std::vector<std::pair<int, int>>& candidates = Candidates(kind);
  std::vector<int> ids;
  // Keeps the list's own order. Candidates (101, 5), (102, 10) and (103, 12) give 102 and then
  // 103.
  for (const auto& [id, value] : candidates)
    if (value >= 10) ids.push_back(id);
  return CheckBottomPacks(candidates, ids);
}

// Tries shopIds in order, with the candidates acting as a filter: an id not listed there is passed
// over. The first strip that agrees to show ends the search, and null means none did.
BottomPack* BottomPackContainer::CheckBottomPacks(const std::vector<std::pair<int, int>>& candidates,
                                                  const std::vector<int>& shopIds) {
  const SpecDataManager& spec = SpecDataManager::Instance();
  for (const int id : shopIds) {
    for (const auto& [candidate, value] : candidates) {
      if (candidate != id) continue;
      const std::optional<SpecShop> row = spec.GetShopData(id);
      // An id without a shop row becomes None, which matches no case below and so is skipped.
      const InAppID product = row ? row->InAppID() : InAppID::None;
      BottomPack* pack = nullptr;
      switch (product) {
        case InAppID::CoinPackage1:
        case InAppID::CoinPackage2:
        case InAppID::CoinPackage3:
        case InAppID::CoinPackage4:
        case InAppID::CoinPackage5:
        case InAppID::CoinPackage0:
        // Coin packages share one strip type, as do the plain coin products below, so the product
        // is needed to find the right strip. The other cases have a type of their own.
        case InAppID::CoinPackage6: pack = PackSelling<CommonBundleBottomPack>(product); break;
        case InAppID::Coin_1:
        case InAppID::Coin_2:
        case InAppID::Coin_3:
        case InAppID::Coin_4:
        case InAppID::Coin_5:
        case InAppID::Coin_6: pack = PackSelling<CoinBottomPack>(product); break;
        case InAppID::VIPPass: pack = GetBottomPack<VIPPassBottomPack>(); break;
        case InAppID::WarmWelcomeBundle: pack = GetBottomPack<WelcomeBundleBottomPack>(); break;
        case InAppID::WeekendBundle: pack = GetBottomPack<WeekendBundleBottomPack>(); break;
        case InAppID::EpisodeClearBundle: pack = GetBottomPack<EpisodeClearBundleBottomPack>(); break;
        case InAppID::HoppyEasterBundle: pack = GetBottomPack<EasterBundleBottomPack>(); break;
        default: break;
      }
      if (!pack) continue;
      // A strip that refuses, for instance because its offer isn't running, doesn't end the
      // search; the loops carry on to the next match.
      if (BottomPack* shown = pack->Refresh(popupName, isGiveAdditionalMove)) return Show(shown);
    }
  }
  return nullptr;
}

// These checks take no arguments so that pointers to them fit the list given to Initialize. Each
// one fixes which popup's candidates are used and how the ids are chosen.
BottomPack* BottomPackContainer::CheckPurchaseUserDuplicatedHistory_ReadyPopup() { return Duplicated(Kind::Ready); }
BottomPack* BottomPackContainer::CheckPurchaseUserLastHistory_ReadyPopup() { return Last(Kind::Ready); }
BottomPack* BottomPackContainer::CheckSpecialBundle_ReadyPopup() { return Special(Kind::Ready); }
BottomPack* BottomPackContainer::CheckPurchaseUserDuplicatedHistory_FailPopup() { return Duplicated(Kind::Fail); }
BottomPack* BottomPackContainer::CheckPurchaseUserLastHistory_FailPopup() { return Last(Kind::Fail); }
BottomPack* BottomPackContainer::CheckSpecialBundle_FailPopup() { return Special(Kind::Fail); }
BottomPack* BottomPackContainer::CheckPurchaseUserDuplicatedHistory_ContinuePopup() {
  return Duplicated(Kind::Continue);
}
BottomPack* BottomPackContainer::CheckPurchaseUserLastHistory_ContinuePopup() { return Last(Kind::Continue); }
BottomPack* BottomPackContainer::CheckSpecialBundle_ContinuePopup() { return Special(Kind::Continue); }
BottomPack* BottomPackContainer::CheckPurchaseUserDuplicatedHistory_MoreLivesPopup() {
  return Duplicated(Kind::MoreLives);
}
BottomPack* BottomPackContainer::CheckPurchaseUserLastHistory_MoreLivesPopup() { return Last(Kind::MoreLives); }
BottomPack* BottomPackContainer::CheckSpecialBundle_MoreLivesPopup() { return Special(Kind::MoreLives); }
