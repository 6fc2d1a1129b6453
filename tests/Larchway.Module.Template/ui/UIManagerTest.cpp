/*
 * Checks how the interface adapts to the shape of the screen. The tests set a screen size and
 * often a safe area, then compare what the manager measures and where the panels end up. The
 * manager turns unsafe pixels into units of its reference height, 1280 unless a test changes it,
 * and calls a screen terrible when it is more than 2.25 times as tall as wide. Panels read this as
 * their node becomes active, so the screen must be set first. The last tests cover the events for
 * orientation and resolution.
 */
#include <gmock/gmock.h>

#include "Larchway.Module.Template/ui/NotchScreenPanel.h"
#include "Larchway.Module.Template/ui/TerribleResolutionPanel.h"
#include "Larchway.Module.Template/ui/UIManager.h"
#include "Platform/core/Event.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

// The size and the insets are screen pixels given to the platform; the last three fields are the
// results expected from the manager, with the two lengths in reference units.
struct ScreenCase {
  const char* name;
  Vec2i size;
  /// Unsafe pixels along the top and the bottom.
  float topInset = 0, bottomInset = 0;
  bool isTerrible = false;
  float notchHeight = 0;
  float safeAreaStartY = 0;
};

void UseScreen(const ScreenCase& screen) {
  Screen::SetSize(screen.size);
  const float height = static_cast<float>(screen.size.y);
  // The safe area is measured from the bottom left. A 1080 by 2340 screen with 90 unsafe pixels
  // below gives a rectangle that starts at y 90 and is 2250 high.
  Screen::SetSafeArea(
      {0, screen.bottomInset, static_cast<float>(screen.size.x), height - screen.topInset - screen.bottomInset});
}

// The 100 pixels become 100 * 1280 / 2400, about 53.3 units. The screen is 2.22 times as tall as
// wide, so it stays under the limit, while 2436 / 1080 is about 2.256 and goes over it.
const ScreenCase kNotched{"notched", {1080, 2400}, 100, 0, false, 100 * 1280.f / 2400};
const ScreenCase kTerrible{"terrible", {1080, 2436}, 120, 0, true, 120 * 1280.f / 2436};

class UIManagerScreens : public testing::TestWithParam<ScreenCase> {};

/// A full-screen panel on a canvas, which wakes with the component on it.
template <class T>
RectTransform& PanelWith(Node& canvas, auto&& setUp) {
  Node& node = Node::CreateInactive("Panel", &canvas);
  // With these margins the panel starts with an OffsetMin().y of 20 and an OffsetMax().y of -10.
  // Those are the values expected wherever the fit must leave an edge alone.
  RectTransform& rect = RectTransform::Of(node).Stretch({.top = 10, .bottom = 20});
  // The component is set up while the node is inactive, because it fits the panel when the node
  // wakes and would otherwise use its default settings.
  setUp(node.Add<T>());
  node.SetActive(true);
  return rect;
}

}  // namespace

TEST_P(UIManagerScreens, MeasureTheNotchTheBottomBandAndTallness) {
  const ScreenCase& screen = GetParam();
  UseScreen(screen);
  const UIManager& manager = UIManager::Instance();
  EXPECT_EQ(manager.IsTerribleResolution(), screen.isTerrible);
  // The height of the notch is reported on a terrible screen too. Leaving it out of the layout
  // there is the choice of the panels, not of the manager.
  EXPECT_FLOAT_EQ(manager.GetNotchHeight(), screen.notchHeight);
  EXPECT_FLOAT_EQ(manager.GetSafeAreaStartY(), screen.safeAreaStartY);
}

// Top and bottom are measured separately: the gesture bar gives a safe area start of 90 * 1280 /
// 2340, about 49.2 units, and no notch.
INSTANTIATE_TEST_SUITE_P(
    , UIManagerScreens,
    testing::Values(kNotched, kTerrible, ScreenCase{"no_insets", {1080, 1920}},
                    ScreenCase{"gesture_bar", {1080, 2340}, 0, 90, false, 0, 90 * 1280.f / 2340},
                    // 2.3 times as tall as wide, and exactly 2.25, which is not more than the limit.
                    ScreenCase{"ratio_2_3", {1000, 2300}, 0, 0, true}, ScreenCase{"ratio_2_25", {1080, 2430}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotchScreenPanel, PullsTheChosenEdgeBelowTheNotchUnlessTheScreenIsTall) {
  struct Case {
    ScreenCase screen;
    NotchScreenPanel::SupportNotchType type;
    Vec2 offsetMin, offsetMax;
  };
  // About 53.3 units. ReduceTop moves the top offset from -10 to -63.3, and IncreaseBottom moves
  // the bottom offset from 20 to -33.3. The value 2 names neither edge and must leave both offsets
  // as they are.
  const float notch = kNotched.notchHeight;
  const Case cases[] = {
      {kNotched, NotchScreenPanel::SupportNotchType::ReduceTop, {0, 20}, {0, -10 - notch}},
      {kNotched, NotchScreenPanel::SupportNotchType::IncreaseBottom, {0, 20 - notch}, {0, -10}},
      {kNotched, static_cast<NotchScreenPanel::SupportNotchType>(2), {0, 20}, {0, -10}},
      {kTerrible, NotchScreenPanel::SupportNotchType::ReduceTop, {0, 20}, {0, -10}},
      {kTerrible, NotchScreenPanel::SupportNotchType::IncreaseBottom, {0, 20}, {0, -10}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.screen.name << " " << static_cast<int>(test.type));
    UseScreen(test.screen);
    Node& canvas = Kit::MakeCanvas("Canvas");
    const RectTransform& panel =
        PanelWith<NotchScreenPanel>(canvas, [&](NotchScreenPanel& fit) { fit.supportNotchType = test.type; });
    EXPECT_NEAR(panel.OffsetMin().y, test.offsetMin.y, 1e-3f);
    EXPECT_NEAR(panel.OffsetMax().y, test.offsetMax.y, 1e-3f);
    // It fits once: a later screen is not followed.
    Screen::SetSize({1080, 1920});
    EXPECT_NEAR(panel.OffsetMax().y, test.offsetMax.y, 1e-3f);
    canvas.Destroy();
    StepFrames();
  }
}

TEST(NotchScreenPosition, MovesDownByTheNotchUnlessTheScreenIsTall) {
  for (const ScreenCase& screen : {kNotched, kTerrible, ScreenCase{"no_insets", {1080, 1920}}}) {
    SCOPED_TRACE(screen.name);
    UseScreen(screen);
    Node& node = Node::CreateInactive("Badge", &Kit::MakeCanvas("Canvas"));
    RectTransform::Of(node).Pin(Anchor::kTopRight, {-40, -60}, {80, 80});
    node.Add<NotchScreenPosition>();
    node.SetActive(true);
    // On the notched screen the badge goes from -60 to about -113.3. On the tall one it stays at
    // -60 although that screen has a notch.
    const float expected = screen.isTerrible ? -60 : -60 - screen.notchHeight;
    EXPECT_NEAR(RectTransform::Of(node).AnchoredPosition().y, expected, 1e-3f);
  }
}

TEST(TerribleResolutionPanel, KeepsToTheMiddleOfItsParentOnlyOnAScreenTallerThanTwoAndAQuarterWidths) {
  const struct {
    Vec2i size;
    bool isPulledIn;
  } cases[] = {{{1080, 2400}, false}, {{1080, 2430}, false}, {{1000, 2300}, true}, {{1080, 2436}, true}};
  for (const auto& [size, isPulledIn] : cases) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Screen::SetSize(size);
    Node& canvas = Kit::MakeCanvas("Canvas");
    Node& panel = Node::CreateInactive("Panel", &canvas);
    RectTransform& rect = RectTransform::Of(panel).SetAnchors({0.1f, 0}, {0.9f, 1});
    panel.Add<TerribleResolutionPanel>();
    panel.SetActive(true);
    // Just the vertical anchors move, to 7% from each end; the horizontal ones keep the values set
    // above. At 1080 by 2430 the ratio is exactly 2.25, which does not count as taller.
    EXPECT_EQ(rect.AnchorMin(), isPulledIn ? Vec2(0.1f, 0.07f) : Vec2(0.1f, 0));
    EXPECT_EQ(rect.AnchorMax(), isPulledIn ? Vec2(0.9f, 0.93f) : Vec2(0.9f, 1));
    canvas.Destroy();
    StepFrames();
  }
}

TEST(UIManager, ReportsTheOrientationOnlyWhileSomeoneListensAndOnlyWhenItTurns) {
  UIManager& manager = UIManager::Instance();
  StepFrames(2);
  // Nobody has subscribed yet, so the frames pass without the orientation being looked at.
  EXPECT_EQ(manager.CurrentOrientationLandscapeOrPortrait, ScreenOrientation::Unknown);

  std::vector<ScreenOrientation> heard;
  const Subscription listening =
      manager.eventOrientation.Subscribe([&](ScreenOrientation orientation) { heard.push_back(orientation); });
  // The first report comes without a turn, since the orientation goes from Unknown to Portrait.
  // Later frames on the same screen add nothing.
  StepFrames(3);
  Screen::SetSize({2400, 1080});
  StepFrames(3);
  // A square screen counts as portrait, so this is heard as a turn back.
  Screen::SetSize({1080, 1080});
  StepFrames(3);
  EXPECT_THAT(heard, testing::ElementsAre(ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft,
                                          ScreenOrientation::Portrait));

  listening.Cancel();
  Screen::SetSize({2400, 1080});
  StepFrames(3);
  // The screen is wide again, but with no listener left the last known value stays.
  EXPECT_EQ(manager.CurrentOrientationLandscapeOrPortrait, ScreenOrientation::Portrait);
}

TEST(UIManager, AnnouncesANewReferenceSizeAndMeasuresTheNotchWithIt) {
  UIManager& manager = UIManager::Instance();
  std::vector<Vec2> heard;
  manager.eventChangeResolution.Subscribe([&](Vec2 size) { heard.push_back(size); });
  UseScreen(kNotched);
  manager.SetResolution({1080, 1920});
  EXPECT_THAT(heard, testing::ElementsAre(Vec2(1080, 1920)));
  // The same 100 pixels now give 100 * 1920 / 2400 = 80, where the reference height of 1280 gave
  // about 53.3.
  EXPECT_FLOAT_EQ(manager.GetNotchHeight(), 80);
}
