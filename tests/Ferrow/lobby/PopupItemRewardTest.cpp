/*
 * Checks the reward popup, from the arithmetic of its fan up to whole runs in a lobby. A run
 * starts in one of two ways: the test opens the popup, has it create a landing box and hands that
 * to Init, or it calls the lobby's SetRewardPopup for a list without a box. A box needs one tap to
 * burst into its fan and another to take the items, while a list needs a single tap or the back
 * button. The runs that go through to the end count the end callback in `ends` and wait on it
 * before reading the final state, because items still fly home after the closing tap.
 */
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Text.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

namespace {

// Sets the item and the count and nothing else, so the row has no grade of its own; the first box
// test relies on that.
SpecReward Reward(ItemType type, int count) {
  SpecReward row;
  row.item_id = static_cast<int>(type);
  row.reward_count = count;
  return row;
}

TEST(PopupItemRewardFan, ItemsFanOutInAnUpperRowAndALowerOne) {
  struct Case {
    int count;
    std::vector<Vec2> positions;
  };
  // Positions run from the middle outwards, left before right. A row with an odd number has an
  // item at x 0 and steps of 140 to each side, and one with an even number starts at 80 and steps
  // by 160; each step outwards is 40 lower. Up to four items here share one row. Seven split into
  // four above and three below, and the lower row sits 180 further down: 250 becomes 70, 210
  // becomes 30.
  const Case cases[] = {
      {1, {{0, 250}}},
      {3, {{0, 250}, {-140, 210}, {140, 210}}},
      {4, {{-80, 210}, {80, 210}, {-240, 170}, {240, 170}}},
      {7, {{-80, 210}, {80, 210}, {-240, 170}, {240, 170}, {0, 70}, {-140, 30}, {140, 30}}},
      {8, {{-80, 210}, {80, 210}, {-240, 170}, {240, 170}, {-80, 30}, {80, 30}, {-240, -10}, {240, -10}}},
      {10,
       {{0, 250},
        {-140, 210},
        {140, 210},
        {-280, 170},
        {280, 170},
        {0, 70},
        {-140, 30},
        {140, 30},
        {-280, -10},
        {280, -10}}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < c.count; ++i) {
      const Vec2 at = PopupItemReward::FanPosition(c.count, i);
      EXPECT_FLOAT_EQ(at.x, c.positions[i].x) << c.count << " items, item " << i;
      EXPECT_FLOAT_EQ(at.y, c.positions[i].y) << c.count << " items, item " << i;
    }
}

// Starts its tests in a lobby that has gone quiet, so that the reward popup is the one the taps
// and the popup manager's answers refer to.
class RewardPopupFixture : public LobbyFixture {
protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    WinIntoQuietLobby();
  }

  PopupItemReward* Shown() const { return dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup()); }

  /// Waits until nothing of the popup is left and the last item has landed.
  void WaitForEnd() {
    // Returns at once if the callback has already run, so a test that shows several popups must
    // set `ends` back to 0 before each.
    driver.WaitUntil([this] { return ends > 0; }, 10);
    driver.Wait(1.5f);
  }

  // A count and not a flag, so that an end reported twice fails the checks for exactly 1.
  int ends = 0;
  // Runs of the callback for taking the items, which comes with the closing tap or back press and
  // so ahead of the end.
  int taken = 0;
};

TEST_F(RewardPopupFixture, ABoxGrantsItsRewardsLandsOpensOnATapFansOutAndSendsThemHome) {
  // Read before Init, which grants the rows itself in this form of the call.
  const int coinsBefore = PlayerDataManager::Coin();
  const std::int64_t hammersBefore = PlayerDataManager::GetItemCount(ItemType::BoosterHammer);
  auto* popup = PopupManager::Instance().Open<PopupItemReward>(E_Popup::PopupItemReward);
  ASSERT_NE(popup, nullptr);
  Node* box = popup->CreateLandingBox(2);
  ASSERT_NE(box, nullptr);
  popup->Init(
      box, [this] { ++taken; }, [this] { ++ends; },
      {Reward(ItemType::Coin, 500), Reward(ItemType::BoosterHammer, 2), Reward(ItemType::Life, 1)});
  // Rows without a grade (a collect step's box, an episode's) keep the look of the box that landed.
  EXPECT_EQ(popup->rewardItem->grade, 2);
  // Granted before the first tap.
  EXPECT_EQ(PlayerDataManager::Coin(), coinsBefore + 500);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), hammersBefore + 2);
  driver.Wait(1.2f);
  ASSERT_TRUE(Platform::EventSystem::IsEnabled()) << "the landed box waits for a tap";

  driver.Tap("PopupItemReward/Tap");
  EXPECT_TRUE(popup->isOpenRewardBox);
  // The box bursts, and its items spill into the fan.
  driver.WaitUntil([popup] { return popup->itemCreateCnt == 3; }, 5);
  // Gives the spilled items time to reach their places; the count reaches 3 when the last is
  // created, not when it has arrived.
  driver.Wait(0.5f);
  std::vector<Vec3> fanned;
  for (const Lease<RewardItem>& item : popup->listItem) fanned.push_back(item->GetNode().LocalPosition());
  ASSERT_EQ(fanned.size(), 3u);
  // Three items make a single row of middle, left and right, so item 1 belongs at x -140 and item
  // 2 at y 210, as in the table of the fan test.
  EXPECT_NEAR(fanned[1].x, -140, 1);
  EXPECT_NEAR(fanned[2].y, 210, 1);
  // The fan is a resting state: the popup waits here for the second tap.
  EXPECT_EQ(ends, 0);

  driver.Tap("PopupItemReward/Tap");
  // Checked without a wait in between, since taking is reported by the tap itself and not after
  // the flight.
  EXPECT_EQ(taken, 1);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopup() == nullptr; }, 3);
  WaitForEnd();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  EXPECT_EQ(std::string(Lobby().coinPanel->textCoin->Text()), Text::Number(coinsBefore + 500, "N0"));
  // Closing grants nothing more.
  EXPECT_EQ(PlayerDataManager::Coin(), coinsBefore + 500);
}

// The fan of a full box keeps its outer items on the screen at every shape, and the box shows no empty count under
// it (through which the play button showed).
TEST_F(RewardPopupFixture, AFannedBoxKeepsEveryItemOnTheScreenAtEveryShape) {
  // Each pass takes the first `count` rows of this list, so the longer fans contain the shorter
  // ones.
  const std::vector<SpecReward> eight = {Reward(ItemType::Coin, 500),
                                         Reward(ItemType::BoosterHammer, 2),
                                         Reward(ItemType::Life, 3),
                                         Reward(ItemType::LifeUnlimitedSec, 1800),
                                         Reward(ItemType::PreBoosterRainbow, 1),
                                         Reward(ItemType::BoosterShuffle, 1),
                                         Reward(ItemType::PreBoosterHBomb, 2),
                                         Reward(ItemType::BoosterVBomb, 1)};
  for (const Vec2& size : {Vec2{720, 1280}, Vec2{768, 1024}, Vec2{1080, 2400}, Vec2{540, 960}})
    for (const int count : {3, 5, 8}) {
      // The size is set before the popup opens, and the wait lets the lobby lay itself out at the
      // new shape first.
      Screen::SetSize(size);
      driver.Wait(0.2f);
      auto* popup = PopupManager::Instance().Open<PopupItemReward>(E_Popup::PopupItemReward);
      ASSERT_NE(popup, nullptr);
      Node* box = popup->CreateLandingBox(1);
      ASSERT_NE(box, nullptr);
      popup->Init(box, {}, {}, {eight.begin(), eight.begin() + count}, EarnedBy::Test, false, true, false);
      driver.Wait(1.2f);
      RewardItem* shownBox = box->Get<RewardItem>();
      ASSERT_NE(shownBox, nullptr);
      // Passes both when the box has no count background and when it has one that is hidden.
      EXPECT_FALSE(shownBox->pnTextBg && shownBox->pnTextBg->IsActiveInHierarchy()) << "the box shows an empty count";
      driver.Tap("PopupItemReward/Tap");
      driver.WaitUntil([popup, count] { return popup->itemCreateCnt == count; }, 5);
      driver.Wait(0.5f);
      const Rect screen{0, 0, size.x, size.y};
      for (const Lease<RewardItem>& item : popup->listItem)
        for (const RectTransform* part : {item->rectTr.Get(), &RectTransform::Of(*item->pnTextBg)}) {
          const Rect at = part->ScreenRect();
          // Checks the sides alone, not top and bottom. The screen starts at x 0, so its width is
          // also its right edge.
          EXPECT_TRUE(at.x >= screen.x && at.x + at.width <= screen.width)
              << count << " items at " << size.x << "x" << size.y << ": an item spans " << at.x << " to "
              << at.x + at.width;
        }
      // Removes the popup with its fan untaken, so that the next shape or count starts without
      // one; the callbacks are empty, as no end is awaited here.
      PopupManager::Instance().DeleteAllPopup();
      driver.Wait(0.2f);
    }
}

TEST_F(RewardPopupFixture, ASupportGiftsFannedItemsKeepClearOfItsNoticesText) {
  RequestPacket_Notice notice;
  notice.id = 7;
  notice.message = "Sorry for the wait! Here are 500 coins, and a few things more for the levels ahead.";
  // The notice has to be in the player's state before Init, as its message is the text the popup
  // shows above or beside the gifts.
  PlayerDataManager::state->noticesList = {notice};
  const std::vector<SpecReward> gifts = {Reward(ItemType::Coin, 500), Reward(ItemType::BoosterHammer, 2),
                                         Reward(ItemType::Life, 3), Reward(ItemType::BoosterShuffle, 1),
                                         Reward(ItemType::PreBoosterHBomb, 2)};
  for (const Vec2& size : {Vec2{540, 960}, Vec2{768, 1024}, Vec2{1080, 2400}})
    for (const int count : {1, 5}) {
      Screen::SetSize(size);
      driver.Wait(0.2f);
      auto* popup = PopupManager::Instance().Open<PopupItemReward>(E_Popup::PopupItemReward);
      ASSERT_NE(popup, nullptr);
      Node* box = popup->CreateLandingBox(1);
      popup->Init(box, {}, {}, {gifts.begin(), gifts.begin() + count}, EarnedBy::CS, false, true, false, false, false,
                  false, false, true);
      driver.Wait(1.2f);
      // A hidden text would make the overlap check below meaningless, so its showing is asserted
      // first.
      ASSERT_TRUE(popup->txtDesc->GetNode().IsActiveInHierarchy());
      driver.Tap("PopupItemReward/Tap");
      driver.WaitUntil([popup, count] { return popup->itemCreateCnt == count; }, 5);
      driver.Wait(0.5f);
      const Rect text = RectTransform::Of(popup->txtDesc->GetNode()).ScreenRect();
      for (const Lease<RewardItem>& item : popup->listItem) {
        const Rect at = item->rectTr->ScreenRect();
        // Both rectangles are in screen pixels, so the scaling of the canvas at each shape is part
        // of the check.
        EXPECT_FALSE(at.Overlaps(text)) << count << " items at " << size.x << "x" << size.y << ": an item at " << at.y
                                        << " to " << at.y + at.height << " covers the text at " << text.y << " to "
                                        << text.y + text.height;
      }
      PopupManager::Instance().DeleteAllPopup();
      driver.Wait(0.2f);
    }
}

TEST_F(RewardPopupFixture, AListClosedBeforeItsItemsShowStillSendsThemHomeAndEnds) {
  Lobby().SetRewardPopup(
      nullptr, [this] { ++taken; }, [this] { ++ends; }, {Reward(ItemType::Coin, 20), Reward(ItemType::Life, 1)},
      EarnedBy::CS, true, true, true, true, false, false, false, nullptr);
  const int coins = PlayerDataManager::Coin();
  // Two frames are enough for the popup to be up and too few for its items to show, which is the
  // moment this test is about.
  driver.Step(2);
  driver.PressBack();
  EXPECT_EQ(taken, 1);
  WaitForEnd();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(PlayerDataManager::Coin(), coins) << "a list only shows what its opener granted";
  // The row of 20 coins accounts for the whole sum; the life row adds nothing to it.
  EXPECT_EQ(Lobby().addCoin, 20) << "its coins flew home";
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

TEST_F(RewardPopupFixture, TwoCoinRowsCountTheCounterUpOnceFromTheOldTotalToTheNewOne) {
  // As the month's end pays an unclaimed coin row and the coin bank: granted first, then shown in one list.
  const int coinsBefore = PlayerDataManager::Coin();
  // The 30 is the sum of the two rows below, 10 and 20, and is granted here because the list
  // itself grants nothing.
  PlayerDataManager::GainCoin(30, EarnedBy::Test, "", "");
  Lobby().SetRewardPopup(
      nullptr, {}, [this] { ++ends; }, {Reward(ItemType::Coin, 10), Reward(ItemType::Coin, 20)}, EarnedBy::Collection,
      true, true, false, true, false, false, false, nullptr);
  driver.Wait(0.5f);
  // Keeps the digits and drops any separators, so a text of "1,250" reads as 1250. A text without
  // digits would make stoi throw.
  const auto shown = [this] {
    std::string digits;
    for (const char c : std::string(Lobby().coinPanel->textCoin->Text()))
      if (c >= '0' && c <= '9') digits += c;
    return std::stoi(digits);
  };
  ASSERT_EQ(shown(), coinsBefore) << "the counter waits for the coins to land";
  driver.Tap("PopupItemReward/Tap");
  int previous = shown();
  int largestStep = 0;
  int fallen = 0;
  // The condition doubles as a probe: whenever it is evaluated it compares the counter with the
  // previous reading. A row of 10 added in one go would be a step of 10 and fail the limit below,
  // and a second count that started again from the old total would show up in `fallen`.
  driver.WaitUntil([&] {
    const int now = shown();
    largestStep = std::max(largestStep, now - previous);
    fallen = std::max(fallen, previous - now);
    previous = now;
    return ends > 0;
  });
  WaitForEnd();
  EXPECT_EQ(shown(), coinsBefore + 30);
  EXPECT_LT(largestStep, 10) << "the counter jumped instead of counting up";
  EXPECT_EQ(fallen, 0) << "the counter went back down";
}

TEST_F(RewardPopupFixture, WithAnEndPointCoinsLandAndCountOnTheTeamChatsCoinDisplay) {
  ASSERT_FALSE(Lobby().txtCoinChat.empty());
  ASSERT_FALSE(Lobby().trCoinPos.empty());
  // A placeholder that is no number, so that the total found at the end must have been written
  // during the run.
  Lobby().txtCoinChat[0]->SetText("-");
  const Vec2 display = Lobby().trCoinPos[0]->ScreenRect().Center();
  PlayerDataManager::GainCoin(20, EarnedBy::Test, "", "");
  Node& endPoint = Lobby().starCurrency->GetNode();
  Lobby().SetRewardPopup(
      nullptr, {}, [this] { ++ends; }, {Reward(ItemType::Coin, 20)}, EarnedBy::Collection, true, true, false, true,
      false, false, false, &endPoint);
  driver.Wait(0.5f);
  driver.Tap("PopupItemReward/Tap");
  // Where the coins are last seen before they land.
  Vec2 last{-1, -1};
  // Keeps the latest centre of an active coin icon from the pool. Once the icons are gone nothing
  // overwrites it, so `last` holds the final sighting.
  driver.WaitUntil([&] {
    for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
      if (node && node->IsActiveInHierarchy())
        if (const RewardItem* icon = node->Get<RewardItem>(); icon && icon->rewardType == ItemType::Coin)
          last = node->Get<RectTransform>()->ScreenRect().Center();
    return ends > 0;
  });
  WaitForEnd();
  const Vec2 elsewhere = endPoint.Get<RectTransform>()->ScreenRect().Center();
  // Relative and not exact, as the last sighting may come a little before the landing: a coin last
  // seen 50 pixels from the display passes if the end point is more than 200 pixels away from it.
  EXPECT_LT(glm::length(last - display), glm::length(last - elsewhere) / 4)
      << "the coins landed at " << last.x << "," << last.y << ", not on the display at " << display.x << ","
      << display.y;
  EXPECT_EQ(std::string(Lobby().txtCoinChat[0]->Text()), Text::Number(PlayerDataManager::Coin(), "N0"));
}

TEST_F(RewardPopupFixture, ItemsWithNothingToCountOrNowhereToLandCompleteWithoutFlying) {
  struct Case {
    const char* what;
    std::vector<SpecReward> list;
  };
  const Case cases[] = {
      {"a box and a trophy, which have no place in the lobby",
       {Reward(ItemType::RewardBox, 1), Reward(ItemType::Tiara, 2)}},
      {"coins of none", {Reward(ItemType::Coin, 0)}},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    // Without this the count left by the previous case would end the wait at once and spoil the
    // check for exactly 1.
    ends = 0;
    Lobby().SetRewardPopup(
        nullptr, {}, [this] { ++ends; }, c.list, EarnedBy::CS, true, true, false, true, false, false, false, nullptr);
    driver.Wait(0.5f);
    driver.Tap("PopupItemReward/Tap");
    WaitForEnd();
    // With no flight to wait for, the end must still be reported, and input must come back on;
    // otherwise the lobby would stay blocked behind a list that showed nothing.
    EXPECT_EQ(ends, 1) << c.what;
    EXPECT_TRUE(Platform::EventSystem::IsEnabled()) << c.what;
    EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr) << c.what;
  }
}

}  // namespace
