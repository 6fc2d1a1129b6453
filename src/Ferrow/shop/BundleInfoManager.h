#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/DateTime.h"

class Popup;

/// The rule of one timed bundle offer: whether its popup should open by itself now, whether the shop lists it, how
/// long its countdown has left, and the opening of its popup, which starts the offer's timers. The rules read the
/// player's level and payer tier, the purchases made on this device, named device timers, the options and the date.
class BundleInfoBase {
public:
  /// Runs when the offer's popup closes; the don't-give-up offer passes whether it was bought.
  using CloseCallback = std::function<void(std::optional<bool> bought)>;

  virtual ~BundleInfoBase() = default;

  /// The product that the offer sells now.
  virtual InAppID InAppId() const = 0;
  virtual bool NeedToShowBundlePopup() const = 0;
  /// Opens the offer's popup and starts what the offer starts; none when it has no popup.
  virtual Popup* ShowPopup(CloseCallback closeCallback) = 0;
  virtual bool NeedToShowShop() const { return false; }
  /// Seconds left of the offer's countdown; -1 for none.
  virtual double GetTimer() const { return -1; }

protected:
  /// An option as an int, or `fallback` when it is missing or not an int.
  static int Option(std::string_view name, int fallback);
  /// Off only when the option is 0.
  static bool IsOn(int activated) { return activated != 0; }
  /// How often the product has been bought on this device; none when it has no shop row.
  static std::optional<int> LocalPurchaseCount(InAppID product);
  /// Closed only for the group that a running shop test keeps from this offer.
  static bool GateOpen(bool (*isActivatedForGroup)());
  static int Level();
  static int Tier();
  static int LobbyEntries();
  /// Now plus the minutes, ending at the next local midnight when that comes first within the same month.
  static Platform::DateTime MidnightCut(int minutes);
  /// Opens an offer popup whose close passes no value on.
  static Popup* OpenPopup(int kind, CloseCallback closeCallback);
};

class WelcomeBundleInfo : public BundleInfoBase {
public:
  static constexpr std::string_view kShownKey = "WELCOME_BUNDLE_SHOWN";
  WelcomeBundleInfo();
  InAppID InAppId() const override { return InAppID::WarmWelcomeBundle; }
  bool NeedToShowBundlePopup() const override;
  Popup* ShowPopup(CloseCallback closeCallback) override;
  bool NeedToShowShop() const override;
  bool NeedToShowBanner() const;

  int popupActivated, bannerActivated, shopItemActivated, showLevel;
};

class WeekendBundleInfo : public BundleInfoBase {
public:
  static constexpr const char* kPopupTimer = "weekend_bundle_popup_auto_show_timer";
  WeekendBundleInfo();
  InAppID InAppId() const override { return InAppID::WeekendBundle; }
  bool NeedToShowBundlePopup() const override;
  Popup* ShowPopup(CloseCallback closeCallback) override;
  bool NeedToShowShop() const override;
  bool NeedToShowBanner() const;
  /// Today lies in one of the offer's weekday windows.
  bool IsInPeriod() const;

  int popupActivated, bannerActivated, shopItemActivated, showLevel, autoShowDurationMinutes;
  std::vector<SpecShopPeriod> specPeriods;
};

class EpisodeClearBundleInfo : public BundleInfoBase {
public:
  static constexpr const char* kTimer = "EPISODE_CLEAR_BUNDLE_TIMER";
  EpisodeClearBundleInfo();
  InAppID InAppId() const override { return InAppID::EpisodeClearBundle; }
  bool NeedToShowBundlePopup() const override { return IsOn(popupActivated); }
  Popup* ShowPopup(CloseCallback closeCallback) override;
  bool NeedToShowShop() const override;
  double GetTimer() const override;
  bool NeedToShowBanner() const;

  int popupActivated, bannerActivated, shopItemActivated, durationMinutes;
};

class HardLevelBundleInfo : public BundleInfoBase {
public:
  static constexpr const char* kPopupTimer = "hard_level_bundle_popup_auto_show_timer";
  HardLevelBundleInfo();
  InAppID InAppId() const override;
  bool NeedToShowBundlePopup() const override;
  Popup* ShowPopup(CloseCallback closeCallback) override;
  /// The strip's question: the next level is hard and neither hard-level product is cooling down.
  bool NeedToShowBanner() const;
  /// Neither hard-level product was bought within the buy duration, in Pacific time.
  bool CheckPurchaseTime() const;

  int popupActivated, bannerActivated, autoShowDurationMinutes, purchaseDurationMinutes;
};

class EasterBundleInfo : public BundleInfoBase {
public:
  static constexpr const char* kPopupTimer = "easter_bundle_popup_auto_show_timer";
  /// Easter Sunday of the year, at local midnight.
  static Platform::DateTime CalculateEaster(int year);

  EasterBundleInfo();
  InAppID InAppId() const override { return InAppID::HoppyEasterBundle; }
  bool NeedToShowBundlePopup() const override;
  Popup* ShowPopup(CloseCallback closeCallback) override;
  bool NeedToShowShop() const override;
  double GetTimer() const override;
  bool NeedToShowBanner() const;
  bool IsEventRunning() const;

  int showLevel, popupActivated, bannerActivated, shopItemActivated, startDays, endDays, autoShowDurationMinutes;

private:
  /// The end of the offer around this year's Easter, local time.
  Platform::DateTime EndOfEvent() const;
};

class CoinPackage6Info : public BundleInfoBase {
public:
  InAppID InAppId() const override { return InAppID::CoinPackage6; }
  bool NeedToShowBundlePopup() const override { return false; }
  /// The pack has no popup of its own.
  Popup* ShowPopup(CloseCallback closeCallback) override;
  bool NeedToShowShop() const override;
};

class DontGiveUpBundleInfo : public BundleInfoBase {
public:
  static constexpr const char* kPopupTimer = "dontgiveup_bundle_popup_auto_show_timer";
  static constexpr const char* kBuyTimer = "dontgiveup_bundle_popup_buy_timer";
  DontGiveUpBundleInfo();
  InAppID InAppId() const override;
  bool NeedToShowBundlePopup() const override;
  Popup* ShowPopup(CloseCallback closeCallback) override;
  /// 1 from the second offer's payer tier on, else 0.
  int CurrentBundleIndex() const;

  int popupActivated, showLevel;
  std::vector<int> autoShowDurationMinutesList;
  std::vector<int> purchaseDurationMinutesList;
};

/// The seven offer rules, made once for the life of the process, found by product or by class.
class BundleInfoManager : public MonoSingleton<BundleInfoManager> {
public:
  /// The rule that sells the product now; null for a product without one.
  BundleInfoBase* GetBundleInfo(InAppID id) const;
  template <class T>
  T* GetBundleInfo() const {
    for (const auto& [type, rule] : bundleInfos)
      if (type == typeid(T)) return static_cast<T*>(rule.get());
    return nullptr;
  }

  std::vector<std::pair<std::type_index, std::shared_ptr<BundleInfoBase>>> bundleInfos;

protected:
  void Awake() override;
};
