#include <gmock/gmock.h>

#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/HeartPanel.h"
#include "Ferrow/common/hud/TweenEx.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

TEST(TweenEx, TheCoinCounterCountsThroughWholeNumbersToTheGroupedTotal) {
  auto& coins = *Kit::TemplateOf<CoinPanel>("CoinPanel").Instantiate(&Kit::MakeCanvas("Canvas")).Get<CoinPanel>();
  coins.SetTweenCoin(100, 1250, 0.5f);
  EXPECT_EQ(coins.textCoin->Text(), "100");
  int last = 100;
  for (int frame = 0; frame < 29; ++frame) {
    StepFrames();
    std::string digits = coins.textCoin->Text();
    std::erase(digits, ',');
    const std::optional<int> shown = Text::ParseInt(digits);
    ASSERT_TRUE(shown.has_value()) << coins.textCoin->Text();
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
  EXPECT_EQ(jump.Text(), "0");

  Label& moves = Node::Create("Moves").Add<Label>();
  TweenEx::DOProTextInt(moves, "/10", 3, 7, 0.5f);
  EXPECT_EQ(moves.Text(), "3/10");

  Label& big = Node::Create("Big").Add<Label>();
  TweenEx::DOTextLong(big, 0, 5'000'000'000, 0.2f, [](std::int64_t value) { return Text::Number(value, "N0"); });
  StepSeconds(0.6f);
  EXPECT_EQ(moves.Text(), "7/10");
  EXPECT_EQ(big.Text(), "5,000,000,000");
}

struct HeartCase {
  HeartPanel::Lives lives;
  const char* count;
  bool plus, full, caption;
  const char* time;
  const char* sprite;
};

TEST(HeartPanel, ShowsTheCountTheFullMarkOrTheCountdownAsTheLivesStand) {
  const HeartCase cases[] = {
      {{.life = 5, .cap = 5, .remainLifeRecoverSecond = 0}, "5", false, true, false, "", "ui/heart"},
      {{.life = 3, .cap = 5, .remainLifeRecoverSecond = 754}, "3", true, false, true, "12:34", "ui/heart"},
      {{.life = 5, .cap = 5, .remainUnlimitedLifeSecond = 3599}, "", false, false, true, "59:59", "hud/heart_infinite"},
  };
  for (const HeartCase& c : cases) {
    auto& hearts = *Kit::TemplateOf<HeartPanel>("HeartPanel").Instantiate(&Kit::MakeCanvas("Canvas")).Get<HeartPanel>();
    hearts.Show(c.lives);
    EXPECT_EQ(hearts.textHeart->Text(), c.count);
    EXPECT_EQ(hearts.imagePlus->GetNode().IsActiveSelf(), c.plus);
    EXPECT_EQ(hearts.textFull->GetNode().IsActiveSelf(), c.full);
    EXPECT_EQ(hearts.localizeRemainTime->GetNode().IsActiveSelf(), c.caption);
    EXPECT_EQ(hearts.textRemainTime->Text(), c.time);
    EXPECT_EQ(hearts.imageHeart->GetSprite().Id(), c.sprite);
  }
}

}  // namespace
