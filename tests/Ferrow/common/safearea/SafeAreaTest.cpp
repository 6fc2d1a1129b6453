#include <gmock/gmock.h>

#include <locale>

#include "Ferrow/common/safearea/SafeArea.h"
#include "Ferrow/common/safearea/SafeAreaMargin.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"

namespace {

using Shares = SafeAreaFitter::Shares;

/// A phone whose safe area runs from 63 px above the bottom to 97 px below the top.
void UseNotchedPhone() {
  Screen::SetSize({1080, 2400});
  Screen::SetSafeArea({0, 63, 1080, 2240});
}

/// Decimal commas, as on many phones.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

void ExpectShares(const Shares& shares, const Shares& expected) {
  EXPECT_FLOAT_EQ(shares.left, expected.left);
  EXPECT_FLOAT_EQ(shares.right, expected.right);
  EXPECT_FLOAT_EQ(shares.top, expected.top);
  EXPECT_FLOAT_EQ(shares.bottom, expected.bottom);
}

}  // namespace

TEST(SafeArea, ReadsTheMarginRatioWithADecimalPointWhateverTheDeviceUses) {
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const struct {
    std::optional<std::string_view> option;
    Shares expected;
  } cases[] = {
      {std::nullopt, {1, 1, 0.5f, 0.5f}},
      {"0.25|0.75|1|0", {0.25f, 0.75f, 1, 0}},
      {" 1 |+0.5| 0.125 |1e-1", {1, 0.5f, 0.125f, 0.1f}},
      // A part that does not read is 0; the comma is no decimal separator here.
      {"1|0,5|half|", {1, 0, 0, 0}},
      // Any other number of parts gives the defaults.
      {"0.5|0.5", {1, 1, 0.5f, 0.5f}},
      {"", {1, 1, 0.5f, 0.5f}},
      {"1|1|1|1|1", {1, 1, 0.5f, 0.5f}},
  };
  for (const auto& [option, expected] : cases) {
    SCOPED_TRACE(option.value_or("(missing)"));
    ExpectShares(SafeArea::ParseMarginRatio(option), expected);
  }
  std::locale::global(before);
  // The design data has no such option yet.
  ExpectShares(SafeArea::MarginRatio(), SafeArea::kDefaultMarginRatio);
}

TEST(SafeArea, TakesItsShareOfEachInsetAndFitsOnlyWhenTheScreenChanges) {
  UseNotchedPhone();
  Node& node = RectTransform::Create("Panel", Kit::MakeCanvas("Canvas")).Stretch().GetNode();
  SafeArea& fit = node.Add<SafeArea>();
  RectTransform& rect = fit.GetRect();
  EXPECT_EQ(rect.AnchorMin().x, 0);
  EXPECT_FLOAT_EQ(rect.AnchorMin().y, 63.f / 2400 * 0.5f);
  EXPECT_EQ(rect.AnchorMax().x, 1);
  EXPECT_FLOAT_EQ(rect.AnchorMax().y, 1 - 0.5f * 97.f / 2400);

  // The same screen again changes nothing, even for a rectangle moved in between.
  rect.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  fit.AdjustSafeArea();
  Screen::SetSafeArea({0, 63, 1080, 2240});
  EXPECT_EQ(rect.AnchorMin(), Vec2(0.2f));

  // Edges that it does not control keep their anchors when the screen does change.
  fit.isControlTop = fit.isControlLeft = false;
  Screen::SetSafeArea({108, 0, 864, 2300});
  EXPECT_EQ(rect.AnchorMin(), Vec2(0.2f, 0));
  EXPECT_FLOAT_EQ(rect.AnchorMax().x, 0.9f);
  EXPECT_EQ(rect.AnchorMax().y, 0.8f);
}

namespace {

struct MarginCase {
  const char* name;
  Vec2i screen;
  Rect safeArea;
  /// Canvas units per pixel: the canvas matches the width on a phone and the height on a squat screen.
  float scale;
};

class SafeAreaMargins : public testing::TestWithParam<MarginCase> {
protected:
  static constexpr float kBarHeight = 120;

  /// A full-width bar against the top or the bottom of the canvas.
  template <class Margin>
  static Margin& Bar(Node& parent, bool isTop, float pivotY, bool extend) {
    Node& node = Node::CreateInactive(isTop ? "TopBar" : "BottomBar", &parent);
    const float edge = isTop ? 1.f : 0.f;
    RectTransform::Of(node).SetAnchors({0, edge}, {1, edge}).SetPivot({0.5f, pivotY}).SetSizeDelta({0, kBarHeight});
    RectTransform::Of(node).SetOffsets({0, isTop ? -kBarHeight : 0}, {0, isTop ? 0 : kBarHeight});
    Margin& margin = node.Add<Margin>();
    margin.extend = extend;
    node.SetActive(true);
    return margin;
  }
};

}  // namespace

TEST_P(SafeAreaMargins, MoveABarOffItsEdgeOrStretchItWhileTheOuterEdgeStays) {
  const MarginCase& test = GetParam();
  Screen::SetSize(test.screen);
  Screen::SetSafeArea(test.safeArea);
  Node& canvas = Kit::MakeCanvas("Canvas");
  const float top = (test.screen.y - test.safeArea.Max().y) * test.scale * 0.5f;
  const float bottom = test.safeArea.y * test.scale * 0.5f;

  for (const float pivotY : {0.f, 0.5f, 1.f})
    for (const bool extend : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pivot " << pivotY << (extend ? ", extended" : ""));
      const SafeAreaTopMargin& topBar = Bar<SafeAreaTopMargin>(canvas, true, pivotY, extend);
      EXPECT_FLOAT_EQ(topBar.MarginTop(), top);
      const RectTransform& topRect = topBar.GetRect();
      EXPECT_NEAR(topRect.OffsetMax().y, extend ? 0 : -top, 1e-3f);
      EXPECT_NEAR(topRect.OffsetMin().y, -kBarHeight - top, 1e-3f);

      const SafeAreaBottomMargin& bottomBar = Bar<SafeAreaBottomMargin>(canvas, false, pivotY, extend);
      EXPECT_FLOAT_EQ(bottomBar.MarginBottom(), bottom);
      const RectTransform& bottomRect = bottomBar.GetRect();
      EXPECT_NEAR(bottomRect.OffsetMin().y, extend ? 0 : bottom, 1e-3f);
      EXPECT_NEAR(bottomRect.OffsetMax().y, kBarHeight + bottom, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(, SafeAreaMargins,
                         testing::Values(MarginCase{"phone", {1080, 2400}, {0, 63, 1080, 2240}, 720.f / 1080},
                                         MarginCase{"squat", {1080, 1600}, {0, 50, 1080, 1450}, 1280.f / 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeAreaMargin, WaitsForACanvasScalerAndFitsFromTheAuthoredRectangleEachTime) {
  UseNotchedPhone();
  Node& loose = Node::CreateInactive("TopBar");
  RectTransform& rect = RectTransform::Of(loose).Pin(Anchor::kTop, {0, -10}, {600, 100});
  SafeAreaTopMargin& margin = loose.Add<SafeAreaTopMargin>();
  loose.SetActive(true);
  EXPECT_FALSE(margin.Initialize());
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, -10));

  const float notchMargin = 97 * (720.f / 1080) * 0.5f;
  loose.SetParent(&Kit::MakeCanvas("Canvas"));
  EXPECT_NEAR(rect.AnchoredPosition().y, -10 - notchMargin, 1e-3f);

  // A new safe area moves it from where it was authored, not from where it was last put.
  Screen::SetSafeArea({0, 0, 1080, 2400});
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, -10));
  UseNotchedPhone();
  EXPECT_NEAR(rect.AnchoredPosition().y, -10 - notchMargin, 1e-3f);
  EXPECT_EQ(rect.Size(), Vec2(600, 100));
}

TEST(SafeAreaMargin, TakesTheScaleOfTheCanvasAsItIsOnTheNewScreen) {
  UseNotchedPhone();
  Node& node = Node::CreateInactive("TopBar", &Kit::MakeCanvas("Canvas"));
  RectTransform::Of(node).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSizeDelta({0, 120});
  const SafeAreaTopMargin& margin = node.Add<SafeAreaTopMargin>();
  node.SetActive(true);
  EXPECT_FLOAT_EQ(margin.MarginTop(), 97 * (720.f / 1080) * 0.5f);

  // The canvas goes from matching the width to matching the height: on a squat screen, and turned on its side.
  const struct {
    Vec2i size;
    Rect safeArea;
    float margin;
  } screens[] = {{{1080, 1600}, {0, 50, 1080, 1450}, 100 * (1280.f / 1600) * 0.5f},
                 {{1600, 1080}, {0, 0, 1600, 1000}, 80 * (1280.f / 1080) * 0.5f}};
  for (const auto& [size, safeArea, expected] : screens) {
    Screen::SetSize(size);
    Screen::SetSafeArea(safeArea);
    EXPECT_FLOAT_EQ(margin.MarginTop(), expected);
  }
}
