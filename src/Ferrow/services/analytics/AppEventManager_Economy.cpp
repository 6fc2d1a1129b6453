// The gains, spends and purchases that the economy reports.

#include "Ferrow/common/utils/EnumConverter.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/analytics/AppEventPlayerFacts.h"
#include "Platform/core/Clock.h"

namespace {

// Goes by the enumerator's name, so a new unlimited item is recognised only if its name contains
// "UnlimitedSec".
bool IsUnlimitedKind(ItemType item) { return EnumName(item).find("UnlimitedSec") != std::string_view::npos; }

/// The unlimited counterpart of a pre-booster, `None` for anything else.
ItemType UnlimitedTypeOf(ItemType item) {
  switch (item) {
    case ItemType::PreBoosterHBomb: return ItemType::PreBoosterHBombUnlimitedSec;
    case ItemType::PreBoosterSimpleBomb: return ItemType::PreBoosterSimpleBombUnlimitedSec;
    case ItemType::PreBoosterRainbow: return ItemType::PreBoosterRainbowUnlimitedSec;
    // `LifeUnlimitedSec` and the unlimited pre-boosters themselves land here too. `None` tells the
    // caller that there is no end time to look up.
    default: return ItemType::None;
  }
}

// Relies on the in-game boosters being numbered without a gap for other items: anything inserted
// between hammer and shuffle in `ItemType` would count as a booster.
bool IsBoosterItem(ItemType item) {
  return static_cast<int>(item) >= static_cast<int>(ItemType::BoosterHammer) &&
         static_cast<int>(item) <= static_cast<int>(ItemType::BoosterShuffle);
}

/// The two album ticket kinds and the name each is reported by; empty for any other item.
std::string_view TicketTypeName(ItemType item) {
  switch (item) {
    case ItemType::photo_album_ticket: return "token";
    case ItemType::event_ticket_spring_2023: return "token_2023spring";
    // The ticket methods take the empty name as the sign to send nothing.
    default: return {};
  }
}

}  // namespace

// The shared body of the star, ticket, coin and life events. `property` is the player's holding as
// the caller read it; nothing here adds or subtracts `count`.
void AppEventManager::SendCurrency(const std::string& name, const std::string& type, int count, const std::string& at,
                                   const std::string& atDetail, bool withOrderId, float property) {
  Draft event;
  event.params["amount"] = std::to_string(count);
  // `Merge` prefers the text set just above, so a count of 5 leaves as "5" and this number does
  // not reach the client.
  event.values["amount"] = static_cast<float>(count);
  event.params["type"] = type;
  event.params["at"] = at;
  event.params["at_detail"] = atDetail;
  // Asked for by coin gains, coin spends and life gains. Inside a transaction they share its id;
  // outside one each gets its own.
  if (withOrderId) event.params["order_id"] = GetTransactionId();
  event.values["property"] = property;
  SendAppEvent(name, event.params, event.values, AppEventType::All);
}

// The item picks the event name: a hammer goes out as "INGAME_ITEM_EARNED", unlimited lives as
// "PLAYING_TICKET_EARNED", and everything else, such as a rainbow pre-booster, as
// "BOOSTER_ITEM_EARNED".
void AppEventManager::SendAppEventItemEarn(ItemType itemType, EarnedBy, int amount, const std::string& at,
                                           const std::string& atDetailString) {
  const bool isBooster = IsBoosterItem(itemType);
  const std::string name = isBooster                                ? "INGAME_ITEM_EARNED"
                           : itemType == ItemType::LifeUnlimitedSec ? "PLAYING_TICKET_EARNED"
                                                                    : "BOOSTER_ITEM_EARNED";
  Draft event;
  event.values["amount"] = static_cast<float>(amount);
  event.params["at"] = at;
  event.params["at_detail"] = atDetailString;
  event.params["order_id"] = GetTransactionId();
  event.values["property"] = static_cast<float>(AppEventPlayerFacts::Current().ItemCount(itemType));
  // In-game boosters are reported by their `BoosterType` name, other items by their `ItemType`
  // name. Testing the flag first keeps items outside the booster range away from the conversion.
  event.params["type"] = std::string(isBooster ? EnumName(EnumConverter::ToBoosterType(itemType)) : EnumName(itemType));
  // Describes the earned item itself: `PreBoosterRainbowUnlimitedSec` gives "infinity",
  // `PreBoosterRainbow` gives "default".
  event.params["state"] = IsUnlimitedKind(itemType) ? "infinity" : "default";
  SendAppEvent(name, event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventPreBoosterItemUse(ItemType itemType, ConsumeBy, int amount, const std::string& at,
                                                    const std::string& atDetailString) {
  // One reading of the player serves both the unlimited check and the remaining count below.
  const AppEventPlayerFacts player = AppEventPlayerFacts::Current();
  const ItemType unlimited = UnlimitedTypeOf(itemType);
  // The unlimited counterpart's count is its end in Unix seconds. With now at 1000, an end of 1600
  // is running and an end of 1000 is over. The `None` test comes first, so items without a
  // counterpart are never looked up.
  const bool isUnlimitedRunning =
      unlimited != ItemType::None && player.ItemCount(unlimited) > Clock::UtcNow().ToUnixSeconds();
  Draft event;
  event.values["amount"] = static_cast<float>(amount);
  event.params["at"] = at;
  event.params["at_detail"] = atDetailString;
  event.params["order_id"] = GetTransactionId();
  event.values["property"] = static_cast<float>(player.ItemCount(itemType));
  // Separate from "state" below: a plain rainbow used while its unlimited version runs sends 1
  // here and still "default" there.
  event.values["state_infinity"] = isUnlimitedRunning ? 1.f : 0.f;
  event.params["type"] = std::string(EnumName(itemType));
  event.params["state"] = IsUnlimitedKind(itemType) ? "infinity" : "default";
  SendAppEvent("BOOSTER_ITEM_SPENT", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventCollectionEarn(int mission_step, int type, int amount, int level) {
  Draft event;
  event.values["amount"] = static_cast<float>(amount);
  event.params["at"] = "Level Clear";
  event.params["at_detail"] = std::to_string(level);
  // The type numbers are a mapping of their own. A number without a case, such as 3, leaves the
  // type empty, but the event is still sent.
  switch (type) {
    case 1: event.params["type"] = "Red Block"; break;
    case 2: event.params["type"] = "Boomerang"; break;
    case 4: event.params["type"] = "white_petal"; break;
    case 5: event.params["type"] = "pink_petal"; break;
    default: event.params["type"] = ""; break;
  }
  event.params["collection_step"] = std::to_string(mission_step);
  SendAppEvent("COLLECTION_ITEM_EARNED", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventCollectionCompleted(int mission_step, double time_limit, int type) {
  Draft event;
  // The inner cast drops the fraction before the value becomes a float: 90.7 is sent as 90.
  event.values["time_limit"] = static_cast<float>(static_cast<std::int64_t>(time_limit));
  event.params["mission_type"] = type == 1 ? "Red Block" : "Boomerang";
  event.values["step"] = static_cast<float>(mission_step);
  SendAppEvent("COLLECTION_COMPLETE", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventStarEarned(int count) {
  // The level in the detail and the star count come from the same reading, so they describe one
  // moment.
  const AppEventPlayerFacts player = AppEventPlayerFacts::Current();
  SendCurrency("SOFT_CURRENCY_EARNED", "star", count, "level_clear", std::to_string(player.level), false,
               static_cast<float>(player.star));
}

void AppEventManager::SendAppEventStarConsumed(int count) {
  const AppEventPlayerFacts player = AppEventPlayerFacts::Current();
  SendCurrency("SOFT_CURRENCY_SPENT", "star", count, "episode", std::to_string(player.currentEpisode), false,
               static_cast<float>(player.star));
}

void AppEventManager::SendAppEventTicketEarned(int count, ItemType type) {
  const std::string_view name = TicketTypeName(type);
  // Items other than the two album tickets end here without an event.
  if (name.empty()) return;
  SendCurrency("SOFT_CURRENCY_EARNED", std::string(name), count, "album", "album", false,
               static_cast<float>(AppEventPlayerFacts::Current().ItemCount(type)));
}

void AppEventManager::SendAppEventTicketConsumed(int count, ItemType type) {
  const std::string_view name = TicketTypeName(type);
  // Same filter as for earned tickets, so an item is either reported in both directions or in
  // neither.
  if (name.empty()) return;
  SendCurrency("SOFT_CURRENCY_SPENT", std::string(name), count, "album", "album", false,
               static_cast<float>(AppEventPlayerFacts::Current().ItemCount(type)));
}

void AppEventManager::SendAppEventCoinEarned(int count, EarnedBy, const std::string& at,
                                             const std::string& atDetailString) {
  // Passing true adds the order id, which lets a coin gain be matched with other events of the
  // same transaction.
  SendCurrency("HARD_CURRENCY_EARNED", "coin", count, at, atDetailString, true,
               static_cast<float>(AppEventPlayerFacts::Current().coin));
}

void AppEventManager::SendAppEventCoinConsumed(int count, ConsumeBy, const std::string& at,
                                               const std::string& atDetailString) {
  SendCurrency("HARD_CURRENCY_SPENT", "coin", count, at, atDetailString, true,
               static_cast<float>(AppEventPlayerFacts::Current().coin));
}

void AppEventManager::SendAppEventLifeEarned(int count, EarnedBy, const std::string& at,
                                             const std::string& atDetailString) {
  // Shares its event name with the unlimited lives of `SendAppEventItemEarn`; the type "heart"
  // tells the two apart.
  SendCurrency("PLAYING_TICKET_EARNED", "heart", count, at, atDetailString, true,
               static_cast<float>(AppEventPlayerFacts::Current().life));
}

void AppEventManager::SendAppEventLifeConsumed(int count, ConsumeBy, const std::string& at,
                                               const std::string& atDetailString) {
  // Unlike a life gained, a life spent carries no order id.
  SendCurrency("PLAYING_TICKET_SPENT", "heart", count, at, atDetailString, false,
               static_cast<float>(AppEventPlayerFacts::Current().life));
}

void AppEventManager::SendAppEventCoinLack(int count, ConsumeBy consumeBy) {
  Draft event;
  event.params["amount"] = std::to_string(count);
  event.params["type"] = "heart";
  // The caller passes no place texts, so the name of the spend fills both place keys.
  event.params["at"] = std::string(EnumName(consumeBy));
  event.params["at_detail"] = std::string(EnumName(consumeBy));
  SendAppEvent("CURRENCY_LACK", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventBuyButtonClicked(const Pairs& pairs) {
  Draft event;
  // Assignment lets a pair replace a common entry with the same key, and the last of two pairs
  // with equal keys wins.
  for (const auto& [key, value] : pairs) event.params[key] = value;
  SendAppEvent("PURCHASE_BUTTON_CLICKED", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventInAppPurchase(const Pairs& pairs) {
  Draft event;
  // Set before the pairs are copied, so an "order_id" given by the caller replaces the
  // transaction's. Moving this line below the loop would reverse that.
  event.params["order_id"] = GetTransactionId();
  for (const auto& [key, value] : pairs) event.params[key] = value;
  SendAppEvent("IN_APP_PURCHASE", event.params, event.values, AppEventType::All);
}

void AppEventManager::SendAppEventInAppPurchaseFail(const std::string& productID, const std::string& reason,
                                                    const Pairs& pairs) {
  Draft event;
  event.params["product_id"] = productID;
  event.params["type"] = reason;
  // Only "at" is taken over; other pairs are left out and so cannot overwrite the product id or
  // the failure reason set above.
  for (const auto& [key, value] : pairs)
    if (key == "at") event.params[key] = value;
  event.values["help_count"] = 0;
  SendAppEvent("PAY_RECEIPT", event.params, event.values, AppEventType::All);
}

// Called by `OnGlobalPopupCloseEvent`, so for popups the event goes out on closing, when the
// "time" pair can hold how long the popup was open.
void AppEventManager::SendAppEventInAppPurchasePopupOpen(const Pairs& pairs) {
  Draft event;
  for (const auto& [key, value] : pairs) event.params[key] = value;
  SendAppEvent("IAP_POPUP_OPEN", event.params, event.values, AppEventType::All);
}
