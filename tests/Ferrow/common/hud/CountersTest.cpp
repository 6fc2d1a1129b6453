/*
 * Checks the coin, star and heart counters of the top bar, from their counting text up to the
 * popups they open. The TweenEx and HeartPanel tests hand values straight to a label or panel,
 * while the Counters tests change PlayerDataManager or the current scene and see how the panels
 * respond. Counting needs time to pass, so a test steps frames or seconds before it reads a final
 * text. PlayerDataManager, PopupManager and SceneControlManager are shared by the whole program,
 * so the Counters tests set the state they need before acting.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/HeartPanel.h"
#include "Ferrow/common/hud/StarPanel.h"
#include "Ferrow/common/hud/TweenEx.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/shop/PopupShop.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "support/platform/Frames.h"

namespace {

TEST(TweenEx, TheCoinCounterCountsThroughWholeNumbersToTheGroupedTotal) {
  auto& coins = *Kit::TemplateOf<CoinPanel>("CoinPanel").Instantiate(&Kit::MakeCanvas("Canvas")).Get<CoinPanel>();
  // Half a second is 30 frames. The loop looks at the first 29, and the one after it must land
  // exactly on the total.
  coins.SetTweenCoin(100, 1250, 0.5f);
  EXPECT_EQ(coins.textCoin->Text(), "100");
  int last = 100;
  for (int frame = 0; frame < 29; ++frame) {
    StepFrames();
    std::string digits = coins.textCoin->Text();
    // Values from 1,000 up are grouped, and the comma has to go before the text can be parsed as
    // an integer.
    std::erase(digits, ',');
    const std::optional<int> shown = Text::ParseInt(digits);
    ASSERT_TRUE(shown.has_value()) << coins.textCoin->Text();
    // Equal neighbours are allowed, since rounding to whole numbers can show the same value twice,
    // but the count must never step back.
    EXPECT_GE(*shown, last);
    last = *shown;
  }
  StepFrames();
  EXPECT_EQ(coins.textCoin->Text(), "1,250");
}

TEST(TweenEx, CountsStartFromTheirFirstValueWhateverTheTextShowsAndKeepWhatFollows) {
  Label& jump = Node::Create("Jump").Add<Label>();
  jump.SetText("500");
  TweenEx::DOTextInt(jump, 0, 10, 1);
  // No frame has passed: the first value replaces the old 500 at once, so the label does not show
  // a stale number until the next frame.
  EXPECT_EQ(jump.Text(), "0");

  Label& moves = Node::Create("Moves").Add<Label>();
  TweenEx::DOProTextInt(moves, "/10", 3, 7, 0.5f);
  EXPECT_EQ(moves.Text(), "3/10");

  Label& big = Node::Create("Big").Add<Label>();
  // Five billion does not fit in 32 bits, so the count has to stay 64-bit all the way to the
  // formatter.
  TweenEx::DOTextLong(big, 0, 5'000'000'000, 0.2f, [](std::int64_t value) { return Text::Number(value, "N0"); });
  // Outlasts both the 0.5 second and the 0.2 second count, so the two final texts can be read
  // together.
  StepSeconds(0.6f);
  EXPECT_EQ(moves.Text(), "7/10");
  EXPECT_EQ(big.Text(), "5,000,000,000");
}

// The lives given to a heart panel and what it must then show. The caption flag stands for both
// the caption and the countdown text, which appear and hide together.
struct HeartCase {
  HeartPanel::Lives lives;
  const char* count;
  bool plus, full, caption;
  const char* time;
  const char* sprite;
};

TEST(HeartPanel, ShowsTheCountTheFullMarkOrTheCountdownAsTheLivesStand) {
  // Unlimited time wins over the count, even at 0 lives: the number, the plus and the full mark
  // all go. Below a day the countdown reads minutes and seconds, 754 = 12 * 60 + 34 giving 12:34.
  // Above it, 90,000 = 86,400 + 3,600 gives 1d 1h, and 198,000 = 2 * 86,400 + 7 * 3,600 gives 2d
  // 7h.
  const HeartCase cases[] = {
      {{.life = 5, .cap = 5, .remainLifeRecoverSecond = 0}, "5", false, true, false, "", "ui/heart"},
      {{.life = 3, .cap = 5, .remainLifeRecoverSecond = 754}, "3", true, false, true, "12:34", "ui/heart"},
      {{.life = 5, .cap = 5, .remainUnlimitedLifeSecond = 3599}, "", false, false, true, "59:59", "hud/heart_infinite"},
      // Over a day, the countdowns read in days and hours.
      {{.life = 1, .cap = 5, .remainLifeRecoverSecond = 90'000}, "1", true, false, true, "1d 1h", "ui/heart"},
      {{.life = 0, .cap = 5, .remainUnlimitedLifeSecond = 198'000},
       "",
       false,
       false,
       true,
       "2d 7h",
       "hud/heart_infinite"},
  };
  for (const HeartCase& c : cases) {
    // A new panel for each case, so that nothing left by the case before can make this one pass.
    auto& hearts = *Kit::TemplateOf<HeartPanel>("HeartPanel").Instantiate(&Kit::MakeCanvas("Canvas")).Get<HeartPanel>();
    hearts.Show(c.lives);
    EXPECT_EQ(hearts.textHeart->Text(), c.count);
    EXPECT_EQ(hearts.imagePlus->GetNode().IsActiveSelf(), c.plus);
    EXPECT_EQ(hearts.textFull->GetNode().IsActiveSelf(), c.full);
    EXPECT_EQ(hearts.localizeRemainTime->GetNode().IsActiveSelf(), c.caption);
    EXPECT_EQ(hearts.textRemainTime->GetNode().IsActiveSelf(), c.caption);
    EXPECT_EQ(hearts.textRemainTime->Text(), c.time);
    EXPECT_EQ(hearts.imageHeart->GetSprite().Id(), c.sprite);
  }
  // Full again, the countdown hides under the full mark and keeps its last text.
  auto& hearts = *Kit::TemplateOf<HeartPanel>("HeartPanel").Instantiate(&Kit::MakeCanvas("Canvas")).Get<HeartPanel>();
  hearts.Show({.life = 4, .cap = 5, .remainLifeRecoverSecond = 61});
  hearts.Show({.life = 5, .cap = 5});
  EXPECT_FALSE(hearts.textRemainTime->GetNode().IsActiveSelf());
  EXPECT_EQ(hearts.textRemainTime->Text(), "01:01");
}

TEST(HeartPanel, TheCaptionSaysWhetherTheCountdownIsToTheNextLifeOrToTheEndOfUnlimitedLives) {
  auto& hearts = *Kit::TemplateOf<HeartPanel>("HeartPanel").Instantiate(&Kit::MakeCanvas("Canvas")).Get<HeartPanel>();
  hearts.Show({.life = 5, .cap = 5, .remainUnlimitedLifeSecond = 600});
  EXPECT_EQ(hearts.localizeRemainTime->Term(), "Hud_UnlimitedRemainTime");
  // The label's text is checked besides the term, because changing the term must also refresh what
  // the player reads.
  EXPECT_EQ(hearts.localizeRemainTime->GetNode().Get<Label>()->Text(), "Ends in");
  // When the unlimited lives run out on a short count, the same panel counts to the next life again.
  hearts.Show({.life = 2, .cap = 5, .remainLifeRecoverSecond = 61});
  EXPECT_EQ(hearts.localizeRemainTime->Term(), "Hud_RemainTime");
  EXPECT_EQ(hearts.localizeRemainTime->GetNode().Get<Label>()->Text(), "Next in");
}

TEST(Counters, TheTopBarFollowsThePlayersCoinsStarsAndLives) {
  // Fixes the clock before a life is spent, so that the result does not depend on when the test
  // runs.
  Clock::Set(DateTime::FromUnixSeconds(1'715'767'200));
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& coins = *Kit::TemplateOf<CoinPanel>("CoinPanel").Instantiate(&canvas).Get<CoinPanel>();
  auto& stars = *Kit::TemplateOf<StarPanel>("StarPanel").Instantiate(&canvas).Get<StarPanel>();
  auto& hearts = *Kit::TemplateOf<HeartPanel>("HeartPanel").Instantiate(&canvas).Get<HeartPanel>();
  StepFrames();

  UserData record;
  record.coin = 1200;
  record.star = 3;
  record.life = 5;
  // Replaces the player's record after the panels were created, so they must pick up the new one
  // and not hold on to what they first saw.
  PlayerDataManager::state->userData = std::make_shared<UserData>(record);
  PlayerDataManager::GainCoin(34, EarnedBy::Test, "", "");
  PlayerDataManager::GainStar(2, EarnedBy::LevelClear);
  PlayerDataManager::ConsumeLife(1, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Fail", "");
  StepSeconds(1.1f);
  // 1200 + 34 coins, 3 + 2 stars and 5 - 1 lives, read after 1.1 seconds so that the counting is
  // over.
  EXPECT_EQ(coins.textCoin->Text(), "1,234");
  EXPECT_EQ(stars.textStar->Text(), "5");
  EXPECT_EQ(hearts.textHeart->Text(), "4");
  EXPECT_TRUE(hearts.imagePlus->GetNode().IsActiveSelf());
}

/// A popup with nothing in it, to lie over the top bar.
class PlainPopup : public Popup {
public:
  Kit::Widget Compose() { return Kit::Dialog({.title = Kit::Verbatim("Plain")}, Kit::Spacer()); }
};

TEST(Counters, ATapOnACounterDoesNothingUnderAPopupAndFindsItsWayInEveryScene) {
  // The whole catalogue: with nothing open, the coin counter opens the shop and the heart the lives.
  LoadPopupCatalogue();
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& coins = *Kit::TemplateOf<CoinPanel>("CoinPanel").Instantiate(&canvas).Get<CoinPanel>();
  auto& hearts = *Kit::TemplateOf<HeartPanel>("HeartPanel").Instantiate(&canvas).Get<HeartPanel>();
  StepFrames();

  PopupManager& popups = PopupManager::Instance();
  Popup* open = popups.Open(E_Popup::PopupAsk);
  ASSERT_NE(open, nullptr);
  StepSeconds(0.5f);
  for (const E_SCENE scene : {E_SCENE::Lobby, E_SCENE::Game}) {
    // Sets only the scene type and loads no scene, so the panels and the open popup stay as they
    // are between the two rounds.
    SceneControlManager::Instance().currentSceneType = scene;
    coins.OnClickShop();
    hearts.OnClickHeart();
    StepSeconds(0.5f);
    EXPECT_EQ(popups.OpenedPopups().size(), 1u) << EnumName(scene);
    // The count alone would not notice a popup that had been swapped for another, so the popup
    // itself is compared too.
    EXPECT_EQ(popups.GetCurrentPopup(), open) << EnumName(scene);
  }

  // With nothing open: the lobby's shop is a page of its pager (none here), so no popup comes; elsewhere the coin
  // counter opens the shop popup, folded and asking for no coins in particular.
  popups.DeleteAllPopup();
  SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
  coins.OnClickShop();
  StepSeconds(0.5f);
  EXPECT_FALSE(popups.IsOpendedPopup());
  SceneControlManager::Instance().currentSceneType = E_SCENE::Game;
  coins.OnClickShop();
  StepSeconds(0.5f);
  // The cast gives null both when nothing is open and when another popup is, and the failure
  // message then names the current type.
  auto* shop = dynamic_cast<PopupShop*>(popups.GetCurrentPopup());
  ASSERT_NE(shop, nullptr) << EnumName(popups.GetCurrentPopupType());
  EXPECT_TRUE(shop->IsFolded());
  EXPECT_EQ(shop->needCoinCount, 0);
  // The manager outlives the test, so the shop must not stay open in it.
  popups.DeleteAllPopup();
}

}  // namespace
