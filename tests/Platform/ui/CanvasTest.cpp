/*
 * Canvases are laid out, drawn and hit by a simulated pointer, and the results are compared with
 * positions worked out by hand. A driver steps the frames; layout changes and queued input are
 * checked after a step, while pixels come from screenshots. Drawing and raycasts are often checked
 * at the same point, as masks, sorting and groups must affect both alike. On the starting screen
 * one canvas unit is one pixel, so offsets from the centre serve for both.
 */
#include "Platform/ui/Canvas.h"

#include <functional>

#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/CanvasScaler.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/Mask.h"
#include "Platform/ui/RectMask.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/kit/Kit.h"
#include "support/platform/Driver.h"

namespace {

// Members are initialised in the order they are declared, so the driver is running before the
// canvas is made.
class CanvasTest : public testing::Test {
protected:
  /// A square of 100 units.
  static Node& Square(Node& parent, Color color = {}, Vec2 position = {}) {
    Node& node = RectTransform::Create("Square", parent).SetAnchoredPosition(position).GetNode();
    Image& image = node.Add<Image>();
    image.SetSprite(Sprite::White());
    image.color = color;
    return node;
  }
  // Each call takes a new screenshot, so it shows changes made just before. Tests reading several
  // points of one picture keep the screenshot instead.
  static Pixel PixelAt(Vec2i point) { return Rendering::Screenshot().GetPixel(point); }

  // Half of the 720x1280 screen; y grows upwards.
  static constexpr Vec2 kCenter{360, 640};
  static constexpr Color kRed{1, 0, 0, 1};
  static constexpr Color kBlue{0, 0, 1, 1};
  Driver driver{[] {}};
  Node& canvas = Kit::MakeCanvas("Canvas");
};

}  // namespace

TEST_F(CanvasTest, ItFollowsTheScreenTheSafeAreaAndItsCamera) {
  const auto corner = []() -> Kit::Widget { return Kit::SafeArea(Kit::Dim().At(Anchor::kTopRight).Size(100)); };
  Node& square = *Kit::TemplateOf("Root", corner).Instantiate(&canvas).FindDescendant("Dim");
  Screen::SetSize({1080, 2400});
  Screen::SetSafeArea({0, 0, 1080, 2300});
  // The scale is 1080 / 720 = 1.5, so the 100-unit square covers 150 pixels. Its lower left corner
  // is at 1080 - 150 = 930 and 2300 - 150 = 2150, the latter measured from the safe area's top and
  // not the screen's.
  const auto expectInCorner = [&] {
    driver.Step();
    EXPECT_LT(glm::distance(RectTransform::Of(square).ScreenRect().Min(), Vec2(930, 2150)), 0.1f);
    EXPECT_EQ(EventSystem::Raycast({1000, 2200}), &square);
  };
  expectInCorner();

  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.orthographicSize = 300;
  camera.GetNode().SetPosition({500, -200, 0});
  canvas.Get<Canvas>()->camera = camera;
  // A moved and zoomed camera must not change where the canvas appears on the screen, so the same
  // numbers hold.
  expectInCorner();
}

TEST_F(CanvasTest, ItFitsAgainAfterAnyChangeOfScreenScalerCameraOrPlace) {
  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.orthographicSize = 640;
  canvas.Get<Canvas>()->camera = camera;
  CanvasScaler& scaler = *canvas.Get<CanvasScaler>();
  RectTransform& rect = RectTransform::Of(canvas);
  // The size is the screen divided by the scaler's factor, and the scale fits that height to the
  // camera's view. For 1080x2400 the factor is 1.5, giving 720x1600, and a view of 2 * 640 = 1280
  // gives 1280 / 1600 = 0.8. With the scene at scale 2, the local scale halves while the camera's
  // world position doubles.
  struct Step {
    const char* change;
    std::function<void()> make;
    Vec2 size;
    float scale;
    Vec2 position;
  };
  // The screen starts at 720x1280, the scaler's reference size. The canvas stands on its camera, which is in the scene.
  const Step steps[] = {
      {"none", [] {}, {720, 1280}, 1, {0, 0}},
      {"a larger screen", [] { Screen::SetSize({1080, 2400}); }, {720, 1600}, 0.8f, {0, 0}},
      {"the scaler switched off", [&] { scaler.SetEnabled(false); }, {1080, 2400}, 1 / 1.875f, {0, 0}},
      {"the scaler switched on", [&] { scaler.SetEnabled(true); }, {720, 1600}, 0.8f, {0, 0}},
      {"another reference size", [&] { scaler.referenceResolution = {1080, 1920}; }, {1080, 2400}, 1 / 1.875f, {0, 0}},
      {"the camera zoomed out", [&] { camera.orthographicSize = 1200; }, {1080, 2400}, 1, {0, 0}},
      {"the camera moved", [&] { camera.GetNode().SetPosition({300, -100, 0}); }, {1080, 2400}, 1, {300, -100}},
      {"the canvas moved", [&] { canvas.SetPosition({5, 5, 0}); }, {1080, 2400}, 1, {300, -100}},
      {"the canvas resized", [&] { rect.SetSize({10, 10}); }, {1080, 2400}, 1, {300, -100}},
      {"the canvas's pivot moved", [&] { rect.SetPivot(Anchor::kTopLeft); }, {1080, 2400}, 1, {300, -100}},
      {"the canvas scaled", [&] { canvas.SetLocalScale(3); }, {1080, 2400}, 1, {300, -100}},
      {"the scene scaled", [] { Scenes::Active().SetLocalScale(2); }, {1080, 2400}, 0.5f, {600, -200}},
      {"the scene scaled back", [] { Scenes::Active().SetLocalScale(1); }, {1080, 2400}, 1, {300, -100}},
      {"a smaller screen", [] { Screen::SetSize({540, 960}); }, {1080, 1920}, 1.25f, {300, -100}},
  };
  // Each step starts from the state the last one left, so reordering them changes the expected
  // numbers.
  for (const Step& step : steps) {
    // Two more layout flushes before each change: the fit that finds everything in place is the one a flush may skip.
    driver.Step(2);
    step.make();
    // The pivot must be back at the centre after each step, as the canvas undoes changes made to
    // its own rectangle.
    const auto isFitted = [&] {
      return glm::distance(rect.Size(), step.size) < 1e-3f && rect.Pivot() == Anchor::kCenter &&
             std::abs(canvas.LocalScale().x - step.scale) < 1e-5f && canvas.LocalScale().y == canvas.LocalScale().x &&
             glm::distance(Vec2(canvas.Position()), step.position) < 1e-3f;
    };
    try {
      driver.WaitUntil(isFitted, 1);
    } catch (const std::exception& error) {
      // A failed step is reported with the values found, and the later steps still run.
      ADD_FAILURE() << "after " << step.change << ": " << error.what() << "; size " << rect.Size().x << "x"
                    << rect.Size().y << ", scale " << canvas.LocalScale().x << ", at " << canvas.Position().x << ","
                    << canvas.Position().y;
    }
  }
}

TEST_F(CanvasTest, ANestedCanvasRisesAboveLaterSiblingsAndOutOfMasks) {
  Node& window = RectTransform::Create("Window", canvas).GetNode();
  window.Add<RectMask>();
  Node& lifted = Square(window, kRed, {40, 0});
  Node& cover = Square(canvas, kBlue);
  // The window reaches 50 units from the centre and the lifted square from -10 to 90, so this
  // point is on the square but outside the window's mask.
  const Vec2 outside = kCenter + Vec2(70, 0);
  EXPECT_EQ(EventSystem::Raycast(kCenter), &cover);
  EXPECT_EQ(EventSystem::Raycast(outside), nullptr);
  EXPECT_EQ(PixelAt(outside).r, 0);

  Canvas& nested = lifted.Add<Canvas>();
  nested.overrideSorting = true;
  nested.sortingOrder = 1;
  EXPECT_EQ(PixelAt(kCenter).r, 255);
  EXPECT_EQ(PixelAt(outside).r, 255);
  // Drawing order and input are separate: the nested canvas is already drawn on top, but the
  // pointer still finds the cover.
  EXPECT_EQ(EventSystem::Raycast(kCenter), &cover) << "It takes no input without a raycaster";
  lifted.Add<GraphicRaycaster>();
  EXPECT_EQ(EventSystem::Raycast(kCenter), &lifted);

  // Switching off the outer canvas hides the nested one too, although that sorts by itself.
  canvas.Get<Canvas>()->SetEnabled(false);
  EXPECT_EQ(EventSystem::Raycast(kCenter), nullptr);
  EXPECT_EQ(PixelAt(kCenter).r, 0);
}

TEST_F(CanvasTest, AMaskCutsItsChildrenToItsSprite) {
  Node& frame = Square(canvas);
  frame.Get<Image>()->SetSprite(Sprite::Load("ui/coin"));
  frame.Add<Mask>().showMaskGraphic = false;
  Square(frame, kRed, {40, 0});
  const Texture shot = Rendering::Screenshot();
  EXPECT_EQ(shot.GetPixel(kCenter).r, 255);
  // This point is inside both squares but outside the coin, so the mask follows the sprite's shape
  // and not its rectangle.
  EXPECT_EQ(shot.GetPixel(kCenter + Vec2(46)).r, 0);
  // The coin covers this point but the red child, which starts at -10, does not. It stays dark
  // because the mask's own graphic is hidden.
  EXPECT_EQ(shot.GetPixel(kCenter - Vec2(30, 0)).r, 0);
  EXPECT_EQ(EventSystem::Raycast(kCenter + Vec2(70, 0)), nullptr);
}

TEST_F(CanvasTest, AFilledImageShowsItsShare) {
  Image& image = *Square(canvas, kRed).Get<Image>();
  image.type = Image::Type::Filled;
  image.fillAmount = 0.25f;
  using enum FillDirection;
  // A quarter from the left covers x from -50 to -25, and a quarter clockwise covers the upper
  // right. The point (-20, 20) is outside both.
  for (const auto& [direction, inside] : {std::pair(LeftToRight, Vec2(-40, 0)), {Clockwise, Vec2(20, 20)}}) {
    image.fillDirection = direction;
    const Texture shot = Rendering::Screenshot();
    EXPECT_EQ(shot.GetPixel(kCenter + inside).r, 255);
    EXPECT_EQ(shot.GetPixel(kCenter + Vec2(-20, 20)).r, 0);
  }
}

TEST_F(CanvasTest, ATiledImageRepeatsItsSpriteAndCutsTheLastTile) {
  Image& image = *Square(canvas).Get<Image>();
  image.SetSprite(Sprite::Load("ui/coin"));
  image.type = Image::Type::Tiled;
  // This makes a tile 40 units wide, so the square holds two whole tiles and half of a third on
  // each axis.
  image.patternScale = 40 / image.GetSprite().Size().x;
  const Texture shot = Rendering::Screenshot();
  const auto redAt = [&](Vec2 fromCorner) { return shot.GetPixel(kCenter - 50.f + fromCorner).r; };
  for (const Vec2& onCoin : {Vec2(20, 20), Vec2(60, 60), Vec2(98, 20)}) EXPECT_GT(redAt(onCoin), 128);
  // The first two points are where tile corners meet, between the coins. The third would be on the
  // third coin, centred at 100, but lies past the square's edge.
  for (const Vec2& offCoin : {Vec2(40, 40), Vec2(80, 80), Vec2(102, 20)}) EXPECT_EQ(redAt(offCoin), 0);
}

TEST_F(CanvasTest, ACanvasInTheWorldIsDrawnAndHitWhereItStands) {
  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.orthographicSize = 320;
  // The node stays inactive until its canvas has its camera and world mode, so it does not start
  // as a screen canvas.
  Node& sign = Node::CreateInactive("Sign");
  Canvas& inWorld = sign.Add<Canvas>();
  inWorld.camera = camera;
  inWorld.isInWorld = true;
  sign.Add<GraphicRaycaster>();
  Node& square = Square(sign, kRed);
  sign.SetPosition({100, 0, 0});
  sign.SetActive(true);
  camera.GetNode().SetPosition({0, 100, 0});
  driver.Step();

  // The view is 640 units high on 1280 pixels, so a unit is two pixels. The sign is (100, -100)
  // units from the camera, or (200, -200) pixels, and the square reaches 100 pixels around that.
  const Vec2 nearCorner = kCenter + Vec2(290, -290);
  EXPECT_EQ(PixelAt(nearCorner).r, 255);
  EXPECT_EQ(EventSystem::Raycast(nearCorner), &square);
  EXPECT_EQ(EventSystem::Raycast(kCenter), nullptr);
}

TEST_F(CanvasTest, AVerticalSliderGrowsUpwards) {
  Node& track = Square(canvas);
  Slider& slider = track.Add<Slider>();
  slider.axis = Axis::Vertical;
  slider.fill = RectTransform::Create("Fill", track).SetAnchors({0, 0}, {1, 1}).SetSize({100, 100});
  // The track runs from -50 to 50, so ending at 25 gives 75 / 100 = 0.75. The sideways part of the
  // drag has no effect.
  driver.Drag(kCenter, kCenter + Vec2(-40, 25));
  EXPECT_NEAR(slider.Value(), 0.75f, 0.01f);
  EXPECT_LT(glm::distance(slider.fill->ScreenRect().Max(), kCenter + Vec2(50, 25)), 1);
}

TEST_F(CanvasTest, GroupsFadeLockAndLetThrough) {
  CanvasGroup& outer = canvas.Add<CanvasGroup>();
  Node& square = Square(canvas, kRed);
  outer.alpha = square.Add<CanvasGroup>().alpha = 0.5f;
  // The alphas of nested groups multiply: 0.5 * 0.5 * 255 is about 64.
  EXPECT_NEAR(PixelAt(kCenter).r, 64, 2);

  int clicks = 0;
  square.Add<Button>().onClick.Subscribe([&] { ++clicks; });
  driver.TapAt(kCenter);
  outer.interactable = false;
  driver.TapAt(kCenter);
  EXPECT_EQ(clicks, 1);
  // The setting on the outer group also applies to the square, whose own group is unchanged.
  outer.blocksRaycasts = false;
  EXPECT_EQ(EventSystem::Raycast(kCenter), nullptr);
}

TEST_F(CanvasTest, APressIsNoClickOnceItLeavesOrInputGoesOff) {
  int clicks = 0;
  Square(canvas).Add<Button>().onClick.Subscribe([&] { ++clicks; });
  driver.Drag(kCenter, kCenter + Vec2(200, 0));

  Input::QueuePointerMove(kCenter);
  Input::QueuePointerButton(MouseButton::Left, true);
  driver.Step();
  // Going off and on between press and release must drop the press, so the release is no click.
  EventSystem::SetEnabled(false);
  EventSystem::SetEnabled(true);
  Input::QueuePointerButton(MouseButton::Left, false);
  driver.Step();
  EXPECT_EQ(clicks, 0);
  // Moving 30 units stays within the button's half width of 50, so this still counts as a click.
  driver.Drag(kCenter, kCenter + Vec2(30, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, ARowSharesItsWidthAndClosesUpBehindAHiddenChild) {
  using namespace Kit;
  const auto layout = []() -> Widget {
    return Row(Spacer().Size(100), Spacer(), Spacer().Wide(3)).Gap(10).Size(520, 100);
  };
  Node& row = TemplateOf("Root", layout).Instantiate(&canvas).Child(0);
  driver.Step();
  // Two gaps and the fixed child leave 520 - 20 - 100 = 400, shared 1 to 3 as 100 and 300.
  EXPECT_NEAR(RectTransform::Of(row.Child(2)).Width(), 300, 1);
  row.Child(0).SetActive(false);
  driver.Step();
  EXPECT_NEAR(RectTransform::Of(row.Child(1)).ScreenRect().x, 100, 0.1f);
  // With the first child hidden, one gap remains: 510 is shared as 127.5 and 382.5, and the row's
  // left edge is still at (720 - 520) / 2 = 100.
  EXPECT_NEAR(RectTransform::Of(row.Child(2)).Width(), 382, 1);
}

TEST_F(CanvasTest, TweensReachAnchoredPositionsAndImages) {
  Node& square = Square(canvas);
  RectTransform& rect = RectTransform::Of(square).SetAnchors(Anchor::kTopLeft);
  Image& image = *square.Get<Image>();
  Tweens::MoveAnchored(square, {30, -40}, 0.1f);
  Tweens::Fade(image, 0.5f, 0.1f);
  Tweens::Fill(image, 0.25f, 0.1f);
  driver.Wait(0.2f);
  // The anchor is the screen's top left corner, (0, 1280), and the offset leads to (30, 1240). The
  // wait is longer than the tweens, so they must have landed exactly on their targets.
  EXPECT_EQ(rect.ScreenRect().Center(), Vec2(30, 1240));
  EXPECT_EQ(image.color.a, 0.5f);
  EXPECT_EQ(image.fillAmount, 0.25f);
}

TEST_F(CanvasTest, ALocalizedLabelKeepsItsArgumentsAcrossTermsAndLanguages) {
  const std::string english = Localization::Get("InGame_Goals");
  Localization::Override("Left", "{0} left");
  Localization::Override("Over", "{0} over");
  Node& node = canvas.AddChild("Text");
  LocalizedLabel& localized = node.Add<LocalizedLabel>();
  localized.SetTerm("Left");
  localized.SetArguments(3);
  // The argument is not given again: it belongs to the label and fills the new term's placeholder.
  localized.SetTerm("Over");
  EXPECT_EQ(node.Get<Label>()->Text(), "3 over");

  localized.SetTerm("Common_No");
  EXPECT_FALSE(Localization::SetLanguage("absent"));
  EXPECT_TRUE(Localization::SetLanguage("test/de"));
  // The argument 3 has outlived a term change and a language change, and shows up in this
  // language's text.
  EXPECT_EQ(node.Get<Label>()->Text(), "3 mal nein");
  EXPECT_EQ(Localization::Get("InGame_Goals"), english) << "What a language lacks falls back to English";

  // The language changes while the label is inactive, so it has to catch up when it is activated
  // again.
  node.SetActive(false);
  Localization::SetLanguage("en");
  node.SetActive(true);
  EXPECT_EQ(node.Get<Label>()->Text(), "No");
}
