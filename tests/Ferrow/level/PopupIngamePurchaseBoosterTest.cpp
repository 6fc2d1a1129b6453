/*
 * Checks that the in-level booster popup takes the price once, hands over the pack, saves both
 * together and calls its success callback. A helper reads the item back from the stored player
 * record, so the test sees what was written and not just what is in memory. The fixture opens the
 * popup with a type, count and price, and counts the callbacks. Further tests cover a balance that
 * is too small, the lobby's coin counter and the names chosen for each item.
 */
#include <nlohmann/json.hpp>

#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/shop/PopupShop.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Label.h"

namespace {

/// The count of an item in the record as it was last written to the device.
std::int64_t SavedItemCount(ItemType type) {
  // A record not yet written reads as an empty object, and a missing list, item or value then ends
  // in 0 instead of an exception.
  const auto record = nlohmann::json::parse(Platform::Preferences::GetString("UserData", "{}"));
  for (const auto& row : record.value("user_item_list", nlohmann::json::array()))
    if (row.value("item_id", 0) == static_cast<int>(type)) return row.value("item_value", std::int64_t{0});
  return 0;
}

class BoosterPurchase : public LevelFixture {
protected:
  PopupIngamePurchaseBooster& Open(ItemType type, int count, int price) {
    auto* popup = PopupManager::Instance().Open<PopupIngamePurchaseBooster>(E_Popup::PopupIngamePurchaseBooster);
    // The callback holds the fixture, so the popup must not outlive the test. The price is for the
    // whole pack: three pieces for 190, not 190 each.
    popup->InitPopup(type, count, price, [this] { ++successes; });
    driver.Step(30);
    return *popup;
  }
  int successes = 0;
};

TEST_F(BoosterPurchase, PaysForThePackAndSavesItWithTheSpend) {
  PlayerDataManager::SetCoin(500);
  const std::int64_t before = PlayerDataManager::GetItemCount(ItemType::BoosterHammer);
  Open(ItemType::BoosterHammer, 3, 190);
  driver.Tap("Purchase");
  driver.Step(30);

  // 500 - 190 = 310.
  EXPECT_EQ(PlayerDataManager::Coin(), 310);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), before + 3);
  // The save that records the spend records the pack as well.
  EXPECT_EQ(SavedItemCount(ItemType::BoosterHammer), before + 3);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);
}

TEST_F(BoosterPurchase, SpendsNothingWhenTheCoinsFallShortAndOpensTheShopForThem) {
  PlayerDataManager::SetCoin(100);
  const std::int64_t before = PlayerDataManager::GetItemCount(ItemType::PreBoosterRainbow);
  PopupIngamePurchaseBooster& popup = Open(ItemType::PreBoosterRainbow, 3, 190);
  driver.Tap("Purchase");
  driver.Step(30);

  EXPECT_EQ(PlayerDataManager::Coin(), 100);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterRainbow), before);
  EXPECT_EQ(successes, 0);
  // The shop comes over the offer for the 90 coins missing; the offer waits beneath it.
  auto* shop = dynamic_cast<PopupShop*>(PopupManager::Instance().GetCurrentPopup());
  // Stops here if something else is on top, since the next lines use the pointer.
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->needCoinCount, 90);
  shop->OnPopupClose();
  driver.Step(30);
  // The same popup object must come back, not a new one, so the player can press again with the
  // coins bought.
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), &popup);
}

TEST_F(BoosterPurchase, APreBoosterBoughtInTheLobbyLowersTheLobbysCoinCounterAtOnce) {
  PlayerDataManager::state->is_ftue_skip = 1;
  EndLevel(Pebblegrid::GameState::Success);
  bool chainDone = false;
  // The lobby object exists only once the level has ended, so the subscription comes after that
  // and before the wait.
  UIManagerLobby::Find()->onRewardChainEnd.Subscribe([&chainDone] { chainDone = true; });
  driver.WaitUntil([&chainDone] { return chainDone; }, 20);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  PlayerDataManager::SetCoin(500);
  // Brings the counter to 500 first, so the 310 at the end can only come from the purchase.
  lobby.SetCurrenctText(ItemType::Coin);
  ASSERT_EQ(lobby.coinPanel->textCoin->Text(), "500");

  Open(ItemType::PreBoosterRainbow, 3, 190);
  driver.Tap("Purchase");
  driver.Step(30);
  EXPECT_EQ(PlayerDataManager::Coin(), 310);
  EXPECT_EQ(lobby.coinPanel->textCoin->Text(), "310");
}

// The second argument is the fallback: an item without an analytics name of its own, such as Coin,
// returns it unchanged. Titles fall back too, and Coin gets the same "Darts" as BoosterHBomb.
TEST(BoosterPurchaseNames, TitleAndAnalyticsNamesFollowTheItem) {
  struct Case {
    ItemType type;
    std::string_view title;
    std::string analytics;
  };
  for (const Case& c : {Case{ItemType::PreBoosterSimpleBomb, "PreBoosterSimpleBomb", "PopupPurchaseBooster_TNT"},
                        Case{ItemType::BoosterHBomb, "Darts", "PopupPurchaseItem_Darts"},
                        Case{ItemType::BoosterShuffle, "Shuffler", "PopupPurchaseItem_Shuffle"},
                        Case{ItemType::Coin, "Darts", "PopupIngamePurchaseBooster"}}) {
    EXPECT_EQ(PopupIngamePurchaseBooster::GetBoosterName(c.type), c.title);
    EXPECT_EQ(PopupIngamePurchaseBooster::AnalyticsName(c.type, "PopupIngamePurchaseBooster"), c.analytics);
  }
}

}  // namespace
