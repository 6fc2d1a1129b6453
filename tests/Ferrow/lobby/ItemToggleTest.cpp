/*
 * Builds pre-booster toggles from the ItemToggle template on top of a prepared player record, then
 * checks which badges show and when the toggle accepts being switched. Level, owned count and
 * unlimited end time are written before the toggle is instantiated; later changes reach it through
 * the change bus or the one-second tick. A second fixture uses the driver to follow a pick through
 * the purchase popup and back to the toggle.
 */
#include "Ferrow/data/player/PlayerEconomyFixture.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/toggle/ItemToggle.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

/// The rocket pre-booster unlocks at level 7 in the fixture's rows.
class ItemToggleTest : public PlayerEconomyTest {
protected:
  // The record is installed before the counts, which then go into that record. unlimitedEnd is a
  // point in Unix seconds rather than a duration, and 0 leaves that count unset. The frame stepped
  // at the end lets the new toggle settle before a test reads it.
  ItemToggle& MakeToggle(int level, std::int64_t owned, std::int64_t unlimitedEnd = 0) {
    UserData record;
    record.gid = level;
    Install(std::move(record));
    PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, owned);
    if (unlimitedEnd) PlayerDataManager::SetItemCount(ItemType::PreBoosterHBombUnlimitedSec, unlimitedEnd);
    Node& node = Kit::TemplateOf<ItemToggle>("ItemToggle").Instantiate(&Kit::MakeCanvas("Canvas"));
    StepFrames();
    return *node.Get<ItemToggle>();
  }

  static bool Shown(const Ref<Node>& node) { return node && node->IsActiveSelf(); }
};

TEST_F(ItemToggleTest, ShowsTheLockBelowTheUnlockLevelAndThenTheCountOrTheBuyBadge) {
  struct Case {
    int level;
    int owned;
    bool lock, buy, count;
  };
  // The lock wins over the count: at level 5 three are owned, yet no count shows. Past level 7,
  // owning none shows the buy badge and owning two shows the count.
  const Case cases[] = {{5, 3, true, false, false}, {8, 0, false, true, false}, {8, 2, false, false, true}};
  for (const Case& c : cases) {
    ItemToggle& toggle = MakeToggle(c.level, c.owned);
    EXPECT_EQ(Shown(toggle.panelLock), c.lock) << "level " << c.level << ", " << c.owned << " owned";
    EXPECT_EQ(Shown(toggle.imageBuy), c.buy) << "level " << c.level << ", " << c.owned << " owned";
    EXPECT_EQ(Shown(toggle.panelItemCount), c.count) << "level " << c.level << ", " << c.owned << " owned";
    EXPECT_FALSE(toggle.IsOn());
  }
  ItemToggle& locked = MakeToggle(5, 0);
  EXPECT_EQ(locked.textLevelLimit->GetNode().Get<Label>()->Text(), "Lv. 7");
  ItemToggle& owned = MakeToggle(8, 2);
  EXPECT_EQ(owned.textItemCount->Text(), "2");
  // No frame is stepped after the change, so the badge has to switch within this call.
  PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 0);
  EXPECT_TRUE(Shown(owned.imageBuy)) << "the count follows the change bus";
}

TEST_F(ItemToggleTest, APickOfAnOwnedPreBoosterIsMarkedAndOneWithNoneOwnedDoesNotStay) {
  ItemToggle& owned = MakeToggle(8, 1);
  owned.SetIsOn(true);
  EXPECT_TRUE(owned.IsOn());
  EXPECT_TRUE(Shown(owned.iconCheck));
  owned.SetIsOn(false);
  EXPECT_FALSE(Shown(owned.iconCheck));

  ItemToggle& none = MakeToggle(8, 0);
  none.SetIsOn(true);
  EXPECT_FALSE(none.IsOn()) << "nothing to spend: only a purchase turns it on";
  EXPECT_FALSE(Shown(none.iconCheck));
}

TEST_F(ItemToggleTest, TheUnlockLevelsGiftAndRunningUnlimitedTimeCannotBeTurnedOff) {
  // Level 7 is the unlock level itself, where the toggle starts on with none owned.
  ItemToggle& gift = MakeToggle(7, 0);
  EXPECT_TRUE(gift.IsOn());
  EXPECT_TRUE(Shown(gift.panelUnlimited));
  EXPECT_TRUE(Shown(gift.textFree));
  gift.SetIsOn(false);
  EXPECT_TRUE(gift.IsOn());

  ItemToggle& unlimited = MakeToggle(8, 0, kNow + 90);
  EXPECT_TRUE(unlimited.IsOn());
  EXPECT_TRUE(Shown(unlimited.panelUnlimited));
  EXPECT_FALSE(Shown(unlimited.textFree));
  EXPECT_FALSE(Shown(unlimited.imageBuy));
  EXPECT_FALSE(Shown(unlimited.iconCheck)) << "the countdown stands in for the mark";
  EXPECT_EQ(unlimited.textUnlimitedTime->Text(), "01:30");
  unlimited.SetIsOn(false);
  EXPECT_TRUE(unlimited.IsOn());
  // The remaining time comes from the clock, but the redraw comes from stepped time, so both must
  // move. The surplus 0.05 seconds make sure a tick falls inside: 90 - 1 = 89 seconds reads 01:29.
  Clock::Set(DateTime::FromUnixSeconds(kNow + 1));
  StepSeconds(1.05f);
  EXPECT_EQ(unlimited.textUnlimitedTime->Text(), "01:29") << "the countdown follows the one-second tick";

  // When the time runs out the countdown gives way to the mark of the pick, which stands.
  Clock::Set(DateTime::FromUnixSeconds(kNow + 91));
  StepSeconds(1.05f);
  EXPECT_FALSE(Shown(unlimited.panelUnlimited));
  EXPECT_TRUE(Shown(unlimited.iconCheck));
}

/// With the real design rows: the rocket unlocks at level 7 and its coin-shop row sells three for 600.
class ItemTogglePurchase : public LevelFixture {};

TEST_F(ItemTogglePurchase, OneWithNoneOwnedIsOfferedForCoinsAndOnlyAPurchaseTurnsItOn) {
  PlayerDataManager::LiveRecord().gid = 8;
  PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 0);
  PlayerDataManager::SetCoin(1000);
  Node& node = Kit::TemplateOf<ItemToggle>("ItemToggle").Instantiate(&Kit::MakeCanvas("Canvas"));
  driver.Step();
  ItemToggle& toggle = *node.Get<ItemToggle>();

  toggle.SetIsOn(true);
  EXPECT_FALSE(toggle.IsOn());
  driver.Step(30);
  ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupIngamePurchaseBooster);
  driver.PressBack();
  driver.Step(30);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::Null);
  EXPECT_FALSE(toggle.IsOn()) << "declined: nothing to spend";
  EXPECT_EQ(PlayerDataManager::Coin(), 1000);

  toggle.SetIsOn(true);
  driver.Step(30);
  driver.Tap("Purchase");
  driver.Step(30);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(toggle.iconCheck->IsActiveSelf());
  // One purchase leaves 1000 - 600 = 400 coins and adds three. Switching on marks a pick and
  // spends nothing, so the count stays at 3.
  EXPECT_EQ(PlayerDataManager::Coin(), 400);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterHBomb), 3);
  EXPECT_EQ(toggle.textItemCount->Text(), "3");
}

}  // namespace
