/*
 * Decides when the special shop offers may appear as a popup, a banner or a shop entry, and opens
 * their popups. The rules combine option switches, the player's level and payer tier, past
 * purchases and stored timers. Showing a popup usually also writes the flag or timer that the rule
 * reads next time, so callers ask the rule first and then open through ShowPopup.
 * BundleInfoManager creates one rule object per offer and finds it again by product. Most options
 * are read once, when the rule is constructed, so the spec data must be available before the
 * manager awakes.
 */
#include "Ferrow/shop/BundleInfoManager.h"

#include <algorithm>

#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/shop/PopupIAPBundle.h"
#include "Ferrow/shop/PurchaseTime.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Event.h"
#include "Platform/core/Text.h"
#include "Platform/storage/Preferences.h"

using Platform::DateTime;

namespace {

/// The level record's difficulties that count as hard.
constexpr int kHard = 1;
constexpr int kSuperHard = 2;

// Deadlines passed to SetTimer are in UTC, while weekdays and the Easter window are judged on the
// player's local clock.
DateTime UtcNow() { return Platform::Clock::UtcNow(); }
DateTime LocalNow() { return Platform::Clock::LocalNow(); }
DateTime LocalToUtc(DateTime local) { return Platform::Clock::Zone().ToUtc(local); }

/// "15|15|15": each piece an int, one that is not counting `fallback`.
std::vector<int> ReadList(std::string_view option, std::string_view fallbackText, int fallback) {
  const std::string text = SpecDataManager::GetOptionData(option).value_or(std::string(fallbackText));
  std::vector<int> list;
  for (const std::string& piece : Text::Split(text, '|')) list.push_back(Text::ParseInt(piece).value_or(fallback));
  return list;
}

/// The entry of the payer tier, clamped into the list.
int AtTier(const std::vector<int>& list, int tier) {
  if (list.empty()) return 0;
  return list[static_cast<std::size_t>(std::clamp(tier, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

// The shared terms.

int BundleInfoBase::Option(std::string_view name, int fallback) {
  const std::optional<std::string> text = SpecDataManager::GetOptionData(name);
  return text ? Text::ParseInt(*text).value_or(fallback) : fallback;
}

// Null means that the product has no shop row, while 0 means that it has a row but no recorded
// purchase. Callers test for null first, so an offer without a row stays hidden instead of passing
// as never bought.
std::optional<int> BundleInfoBase::LocalPurchaseCount(InAppID product) {
  const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(product);
  if (!row) return std::nullopt;
  const std::optional<LocalPurchaseData> data = LocalUserDataManager::GetShopPurchaseData(row->id);
  return data ? data->purchaseCount : 0;
}

// Outside a running test the gate is open to everyone; during one, the player's group decides. The
// group function is called only in the second case.
bool BundleInfoBase::GateOpen(bool (*isActivatedForGroup)()) {
  return !ABTest::ShopTest::IsABTestRunning() || isActivatedForGroup();
}

int BundleInfoBase::Level() { return PlayerDataManager::Level(); }
int BundleInfoBase::Tier() { return PlayerDataManager::state->user_pu_tier; }
int BundleInfoBase::LobbyEntries() { return PlayerDataManager::state->lobbyEnterCount; }

// Ends a popup's pause after the given minutes, but no later than the start of the next local day
// within the month. At 20:00 on the 10th, 1440 minutes lead to 20:00 on the 11th, which is cut
// back to 00:00 on the 11th. The result is converted to UTC for SetTimer.
DateTime BundleInfoBase::MidnightCut(int minutes) {
  const DateTime now = LocalNow();
  DateTime expiry = now.AddMinutes(minutes);
  // Day numbers are compared as numbers: across a month's end nothing is cut.
  if (expiry.Day() > now.Day()) expiry = expiry.Date();
  return LocalToUtc(expiry);
}

// The plain popups report no purchase result, so the callback receives null rather than true or
// false. Without a callback the popup gets an empty action.
Popup* BundleInfoBase::OpenPopup(int kind, CloseCallback closeCallback) {
  Action closed;
  if (closeCallback) closed = [closeCallback] { closeCallback(std::nullopt); };
  return PopupManager::Instance().Open(static_cast<E_Popup>(kind), std::move(closed));
}

// The welcome offer.

WelcomeBundleInfo::WelcomeBundleInfo()
    : popupActivated(Option("WELCOME_BUNDLE_POPUP_ACTIVATED", 1)),
      bannerActivated(Option("WELCOME_BUNDLE_BANNER_ACTIVATED", 1)),
      shopItemActivated(Option("WELCOME_BUNDLE_SHOPITEM_ACTIVATED", 1)),
      showLevel(Option("WELCOME_BUNDLE_SHOW_LEVEL", 16)) {}

// The popup is tied to exactly one level and to a stored flag, so a player who passes that level
// without seeing it does not get it later. The banner instead stays available from that level on
// until the offer is bought.
bool WelcomeBundleInfo::NeedToShowBundlePopup() const {
  const std::optional<int> bought = LocalPurchaseCount(InAppId());
  return GateOpen(&ABTest::ShopTest::IsActivatedWelcomeBundle) && IsOn(popupActivated) && Level() == showLevel &&
         Platform::Preferences::GetInt(kShownKey, 0) == 0 && bought && *bought <= 0;
}

Popup* WelcomeBundleInfo::ShowPopup(CloseCallback closeCallback) {
  // The flag is stored before the popup opens, so the automatic popup counts as used even if the
  // player closes it without buying.
  Platform::Preferences::SetInt(kShownKey, 1);
  return OpenPopup(static_cast<int>(E_Popup::IAP_WarmWelcomeBundle), std::move(closeCallback));
}

bool WelcomeBundleInfo::NeedToShowBanner() const {
  const std::optional<int> bought = LocalPurchaseCount(InAppId());
  return GateOpen(&ABTest::ShopTest::IsActivatedWelcomeBundle) && IsOn(bannerActivated) && Level() >= showLevel &&
         bought && *bought <= 0;
}

// The shop entry has no level condition, so it can be listed before the popup and the banner are
// due.
bool WelcomeBundleInfo::NeedToShowShop() const {
  const std::optional<int> bought = LocalPurchaseCount(InAppId());
  return GateOpen(&ABTest::ShopTest::IsActivatedWelcomeBundle) && IsOn(shopItemActivated) && bought && *bought <= 0;
}

// The weekend offer.

WeekendBundleInfo::WeekendBundleInfo()
    : popupActivated(Option("WEEKEND_BUNDLE_POPUP_ACTIVATED", 1)),
      bannerActivated(Option("WEEKEND_BUNDLE_BANNER_ACTIVATED", 1)),
      shopItemActivated(Option("WEEKEND_BUNDLE_SHOPITEM_ACTIVATED", 1)),
      showLevel(Option("WEEKEND_BUNDLE_SHOW_LEVEL", 16)),
      autoShowDurationMinutes(Option("WEEKEND_BUNDLE_POPUP_DURATION", 1440)) {
  // Without its shop row the offer has no windows and is never in period.
  if (const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(InAppId()))
    specPeriods = SpecDataManager::Instance().GetShopPeriod(row->id);
}

bool WeekendBundleInfo::IsInPeriod() const {
  // The weekday is converted to the numbering of the spec rows before it is compared with them.
  const int today = MNTimer::DayWeekToSpecWeek(LocalNow().Weekday());
  return std::ranges::any_of(specPeriods, [today](const SpecShopPeriod& period) {
    // Both end days belong to the window. A row whose start number is above its end number matches
    // no day, so a window across the week's wrap needs two rows.
    return period.start_weekday <= today && today <= period.end_weekday;
  });
}

bool WeekendBundleInfo::NeedToShowBundlePopup() const {
  // The popup waits for at least the second counted lobby entry and for its pause timer to run
  // out. The banner and the shop entry need neither.
  return GateOpen(&ABTest::ShopTest::IsActivatedWeekendBundle) && IsOn(popupActivated) && Level() >= showLevel &&
         LobbyEntries() > 1 && IsInPeriod() && !LocalUserDataManager::IsTimerRunning(kPopupTimer);
}

Popup* WeekendBundleInfo::ShowPopup(CloseCallback closeCallback) {
  // The pause starts on showing, not on buying. With the default 1440 minutes the local midnight
  // cut normally lets the popup return on the next day of the window.
  LocalUserDataManager::SetTimer(kPopupTimer, MidnightCut(autoShowDurationMinutes));
  return OpenPopup(static_cast<int>(E_Popup::IAP_WonderfulWeekendBundle), std::move(closeCallback));
}

bool WeekendBundleInfo::NeedToShowBanner() const {
  return GateOpen(&ABTest::ShopTest::IsActivatedWeekendBundle) && IsOn(bannerActivated) && Level() >= showLevel &&
         IsInPeriod();
}

bool WeekendBundleInfo::NeedToShowShop() const {
  return GateOpen(&ABTest::ShopTest::IsActivatedWeekendBundle) && IsOn(shopItemActivated) && IsInPeriod();
}

// The episode-clear offer.

EpisodeClearBundleInfo::EpisodeClearBundleInfo()
    : popupActivated(Option("EPISODE_CLEAR_BUNDLE_POPUP_ACTIVATED", 1)),
      bannerActivated(Option("EPISODE_CLEAR_BUNDLE_BANNER_ACTIVATED", 1)),
      shopItemActivated(Option("EPISODE_CLEAR_BUNDLE_SHOPITEM_ACTIVATED", 1)),
      durationMinutes(Option("EPISODE_CLEAR_BUNDLE_DURATION", 180)) {}

Popup* EpisodeClearBundleInfo::ShowPopup(CloseCallback closeCallback) {
  // A second clear while the offer runs does not lengthen it.
  if (!LocalUserDataManager::IsTimerRunning(kTimer))
    LocalUserDataManager::SetTimer(kTimer, UtcNow().AddMinutes(durationMinutes));
  return OpenPopup(static_cast<int>(E_Popup::IAP_EpisodeClearBundle), std::move(closeCallback));
}

bool EpisodeClearBundleInfo::NeedToShowBanner() const {
  return IsOn(bannerActivated) && LocalUserDataManager::IsTimerRunning(kTimer);
}

bool EpisodeClearBundleInfo::NeedToShowShop() const {
  return IsOn(shopItemActivated) && LocalUserDataManager::IsTimerRunning(kTimer);
}

double EpisodeClearBundleInfo::GetTimer() const { return LocalUserDataManager::GetRemainTimer(kTimer); }

// The hard-level offer.

HardLevelBundleInfo::HardLevelBundleInfo()
    : popupActivated(Option("HARD_LEVEL_BUNDLE_POPUP_ACTIVATED", 0)),
      bannerActivated(Option("HARD_LEVEL_BUNDLE_BANNER_ACTIVATED", 1)),
      autoShowDurationMinutes(Option("HARD_LEVEL_BUNDLE_POPUP_DURATION", 15)),
      purchaseDurationMinutes(Option("HARD_LEVEL_BUNDLE_BUY_DURATION", 1440)) {}

// The product follows the current tier and is worked out at each call: with the default limit,
// tier 4 gets HardLevelBundle and tier 5 gets HardLevelBundle_VIP. Callers should not keep the
// result across a tier change.
InAppID HardLevelBundleInfo::InAppId() const {
  return Tier() < Option("HARDLEVEL2_SALESTARTPUTIER", 5) ? InAppID::HardLevelBundle : InAppID::HardLevelBundle_VIP;
}

// True when neither variant was bought within the purchase pause. Both are checked, so moving to
// another tier right after buying does not bring the offer back as the other product.
bool HardLevelBundleInfo::CheckPurchaseTime() const {
  const auto passes = [this](InAppID product) {
    const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(product);
    // A missing shop row blocks the offer, while a missing purchase record lets it pass.
    if (!row) return false;
    const std::optional<LocalPurchaseData> data = LocalUserDataManager::GetShopPurchaseData(row->id);
    if (!data || data->purchaseDatetime.empty()) return true;
    const std::optional<DateTime> bought = ParsePurchaseTime(data->purchaseDatetime);
    // The stored time is compared with the PST clock, so it has to be on that same clock. Text
    // that cannot be parsed counts as no purchase. With 1440 minutes, a purchase at 09:00 blocks
    // the offer up to and including 09:00 the next day.
    return !bought || MNTimer::CurrentTimePST() > bought->AddMinutes(purchaseDurationMinutes);
  };
  return passes(InAppID::HardLevelBundle) && passes(InAppID::HardLevelBundle_VIP);
}

bool HardLevelBundleInfo::NeedToShowBundlePopup() const {
  return GateOpen(&ABTest::ShopTest::IsActivatedHardLevelBundle) && IsOn(popupActivated) &&
         !LocalUserDataManager::IsTimerRunning(kPopupTimer) && CheckPurchaseTime();
}

Popup* HardLevelBundleInfo::ShowPopup(CloseCallback closeCallback) {
  // This short pause only holds back the popup; the banner ignores it and depends on the level's
  // difficulty and the purchase pause.
  LocalUserDataManager::SetTimer(kPopupTimer, UtcNow().AddMinutes(autoShowDurationMinutes));
  return OpenPopup(static_cast<int>(E_Popup::IAP_BraceYourself), std::move(closeCallback));
}

bool HardLevelBundleInfo::NeedToShowBanner() const {
  if (!GateOpen(&ABTest::ShopTest::IsActivatedHardLevelBundle) || !IsOn(bannerActivated)) return false;
  const std::optional<Pebblegrid::GameJsonData> next = SpecDataManager::Instance().GetMapData();
  // Without map data the level cannot be judged, so the banner stays hidden.
  if (!next || (next->difficulty != kHard && next->difficulty != kSuperHard)) return false;
  return CheckPurchaseTime();
}

// The Easter offer.

DateTime EasterBundleInfo::CalculateEaster(int year) {
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return DateTime(year, month, day);
}

EasterBundleInfo::EasterBundleInfo()
    : showLevel(Option("EASTER_BUNDLE_SHOW_LEVEL", 22)),
      popupActivated(Option("EASTER_BUNDLE_POPUP_ACTIVATED", 1)),
      bannerActivated(Option("EASTER_BUNDLE_BANNER_ACTIVATED", 1)),
      shopItemActivated(Option("EASTER_BUNDLE_SHOPITEM_ACTIVATED", 1)),
      startDays(Option("EASTER_BUNDLE_PERIOD_START_DAYS", 1)),
      endDays(Option("EASTER_BUNDLE_PERIOD_END_DAYS", 6)),
      autoShowDurationMinutes(Option("EASTER_BUNDLE_POPUP_DURATION", 1440)) {}

// The first moment after the event, hence the extra day: with endDays 6 and Easter on March 31,
// the event ends at 00:00 on April 7, so April 6 still counts in full.
DateTime EasterBundleInfo::EndOfEvent() const { return CalculateEaster(LocalNow().Year()).AddDays(endDays + 1); }

bool EasterBundleInfo::IsEventRunning() const {
  const DateTime now = LocalNow();
  const DateTime easter = CalculateEaster(now.Year());
  // Both limits are exclusive. With startDays 1 and Easter on March 31, the event runs from just
  // after 00:00 on March 30.
  return easter.AddDays(-startDays) < now && now < EndOfEvent();
}

bool EasterBundleInfo::NeedToShowBundlePopup() const {
  const std::optional<int> bought = LocalPurchaseCount(InAppId());
  // Up to five purchases are allowed: at four the offer still shows, at five it stops. The banner
  // and the shop entry write the same limit as "< 5", so the three must be changed together.
  return IsOn(popupActivated) && Level() >= showLevel && IsEventRunning() && LobbyEntries() > 1 && bought &&
         *bought <= 4 && !LocalUserDataManager::IsTimerRunning(kPopupTimer);
}

Popup* EasterBundleInfo::ShowPopup(CloseCallback closeCallback) {
  LocalUserDataManager::SetTimer(kPopupTimer, MidnightCut(autoShowDurationMinutes));
  return OpenPopup(static_cast<int>(E_Popup::IAP_EasterEggBundle), std::move(closeCallback));
}

bool EasterBundleInfo::NeedToShowBanner() const {
  const std::optional<int> bought = LocalPurchaseCount(InAppId());
  return IsOn(bannerActivated) && Level() >= showLevel && IsEventRunning() && bought && *bought < 5;
}

bool EasterBundleInfo::NeedToShowShop() const {
  const std::optional<int> bought = LocalPurchaseCount(InAppId());
  return IsOn(shopItemActivated) && IsEventRunning() && bought && *bought < 5;
}

double EasterBundleInfo::GetTimer() const {
  // Outside the event the result is -1 rather than a remaining time, so callers can tell the two
  // apart.
  if (!IsEventRunning()) return -1;
  return (EndOfEvent() - LocalNow()).TotalSeconds();
}

// The sixth coin pack, which is listed for the middle payer tiers only.

Popup* CoinPackage6Info::ShowPopup(CloseCallback) { throw std::logic_error("the sixth coin pack has no popup"); }

bool CoinPackage6Info::NeedToShowShop() const { return Tier() >= 1 && Tier() <= 3; }

// The don't-give-up offer.

DontGiveUpBundleInfo::DontGiveUpBundleInfo()
    : popupActivated(Option("DONT_GIVE_UP_BUNDLE_POPUP_ACTIVATED", 1)),
      showLevel(Option("DONT_GIVE_UP_BUNDLE_SHOW_LEVEL", 16)),
      autoShowDurationMinutesList(ReadList("DONT_GIVE_UP_BUNDLE_POPUP_DURATION_BY_PUTIER", "15|15|15|15|15|15", 15)),
      purchaseDurationMinutesList(
          ReadList("DONT_GIVE_UP_BUNDLE_BUY_DURATION_BY_PUTIER", "180|180|180|180|180|180", 180)) {}

// The tier limit is read at each call: with the default of 4, tier 3 gives index 0 and tier 4
// gives index 1.
int DontGiveUpBundleInfo::CurrentBundleIndex() const {
  return Tier() >= Option("DONTGIVEUPVOL2_SALESTARTPUTIER", 4) ? 1 : 0;
}

InAppID DontGiveUpBundleInfo::InAppId() const {
  // The index is added to the enum value, so the second product must directly follow
  // DontGiveUpBundle1 in InAppID.
  return static_cast<InAppID>(static_cast<int>(InAppID::DontGiveUpBundle1) + CurrentBundleIndex());
}

bool DontGiveUpBundleInfo::NeedToShowBundlePopup() const {
  // Two pauses hold the popup back: a short one after each showing and a longer one after a
  // purchase. Either one alone is enough.
  return GateOpen(&ABTest::ShopTest::IsActivatedDontGiveUpBundle) && IsOn(popupActivated) && Level() >= showLevel &&
         !LocalUserDataManager::IsTimerRunning(kBuyTimer) && !LocalUserDataManager::IsTimerRunning(kPopupTimer);
}

Popup* DontGiveUpBundleInfo::ShowPopup(CloseCallback closeCallback) {
  Popup* popup = PopupManager::Instance().Open(E_Popup::IAP_DontGiveUpNow);
  LocalUserDataManager::SetTimer(kPopupTimer, UtcNow().AddMinutes(AtTier(autoShowDurationMinutesList, Tier())));
  if (auto* offer = dynamic_cast<PopupIAPDontGiveUpNowBundle*>(popup)) {
    // The popup holds a pointer to this rule until it closes, so the rule must outlive it; the
    // manager keeps the rule in a shared pointer. Unlike OpenPopup, this path passes the real
    // purchase result to the callback.
    offer->OnCustomPopupClose = [this, closeCallback](bool bought) {
      if (bought)
        LocalUserDataManager::SetTimer(kBuyTimer, UtcNow().AddMinutes(AtTier(purchaseDurationMinutesList, Tier())));
      if (closeCallback) closeCallback(bought);
    };
  }
  return popup;
}

// The manager.

void BundleInfoManager::Awake() {
  MonoSingleton::Awake();
  // The null pointers only carry the type T and are never dereferenced. Each rule is stored under
  // its type, and its constructor reads its options here, so later option changes do not reach
  // those stored values.
  const auto add = [this]<class T>(T*) { bundleInfos.emplace_back(typeid(T), std::make_shared<T>()); };
  add(static_cast<CoinPackage6Info*>(nullptr));
  add(static_cast<DontGiveUpBundleInfo*>(nullptr));
  add(static_cast<EasterBundleInfo*>(nullptr));
  add(static_cast<EpisodeClearBundleInfo*>(nullptr));
  add(static_cast<HardLevelBundleInfo*>(nullptr));
  add(static_cast<WeekendBundleInfo*>(nullptr));
  add(static_cast<WelcomeBundleInfo*>(nullptr));
}

BundleInfoBase* BundleInfoManager::GetBundleInfo(InAppID id) const {
  // Products are compared by their current value, so for the tier-dependent offers only the
  // variant of the player's present tier is found. Asking for the other variant returns null, as
  // does a product without a rule. The manager keeps ownership of the returned rule.
  for (const auto& [type, rule] : bundleInfos)
    if (rule->InAppId() == id) return rule.get();
  return nullptr;
}
