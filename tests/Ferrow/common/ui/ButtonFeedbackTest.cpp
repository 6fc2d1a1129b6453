/*
 * Drives small UI components through simulated input and frames and reads back what they did to
 * their nodes. The button tests pair a stage, which builds one button and feeds it pointer events,
 * with a recorder that counts sounds and haptic taps. The recorder is created before the stage so
 * that it listens from the start. The toggle and skeleton tests build their node inactive, finish
 * configuring it and only then show it, because showing is what starts the behaviour under test.
 * The remaining tests set fields directly and compare results with values worked out by hand.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/ui/AddUV1.h"
#include "Ferrow/common/ui/BtnScale.h"
#include "Ferrow/common/ui/CircleFillHandler.h"
#include "Ferrow/common/ui/OptionValueToggle.h"
#include "Ferrow/common/ui/RelativePosition.h"
#include "Ferrow/common/ui/ScreenShot.h"
#include "Ferrow/common/ui/SkeletonGraphicAnimationInitializer.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Event.h"
#include "Platform/device/Input.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "support/platform/Frames.h"

namespace {

/// Counts the clicks that were heard and felt.
struct Feedback {
  Feedback() {
    // The comparison adds 1 for a button click and 0 for other ids. The callback holds `this`, so
    // the object has to stay where it was built while the subscription lives.
    heard = Audio::OnPlayed().Subscribe([this](std::string_view id) { sounds += id == "button_click"; });
  }
  // Without the cancel, a sound played after this object is gone would still write to `sounds`.
  ~Feedback() { heard.Cancel(); }
  int Taps() const { return static_cast<int>(haptics.played.size()); }

  int sounds = 0;
  Subscription heard;
  SimulatedHaptics& haptics = Haptics::Simulate();
};

// One button under a canvas with BtnScale added to it. The canvas comes from a member initializer,
// so it exists before the constructor body instantiates the layout into it.
struct ButtonStage {
  static Kit::Widget Layout() {
    return Kit::Overlay(Kit::TextButton(Kit::Tone::Go, Kit::Verbatim("Go"), [] {}).Name("Go").At(Anchor::kCenter));
  }

  explicit ButtonStage(bool aniScale = true) {
    Node& root = Kit::TemplateOf("Buttons", &Layout).Instantiate(&canvas);
    button = root.FindDescendant("Go")->Get<Button>();
    scale = &button->GetNode().Add<BtnScale>();
    // Set before the first step, so no frame runs with a different value of the flag.
    scale->aniScale = aniScale;
    face = button->GetNode().FindDescendant("Face");
    StepFrames();
  }
  Vec2 Centre() const { return RectTransform::Of(button->GetNode()).ScreenRect().Center(); }
  // Moves the pointer before pressing, so the press lands at `at`, then steps so that the queued
  // events are handled before the caller looks.
  static void Press(Vec2 at) {
    Input::QueuePointerMove(at);
    Input::QueuePointerButton(MouseButton::Left, true);
    StepFrames();
  }
  // The pointer moves first here too: a point away from the button turns the gesture into a press
  // that is dragged off and let go elsewhere.
  static void Release(Vec2 at) {
    Input::QueuePointerMove(at);
    Input::QueuePointerButton(MouseButton::Left, false);
    StepFrames();
  }

  Node& canvas = Kit::MakeCanvas("Canvas");
  Button* button = nullptr;
  BtnScale* scale = nullptr;
  Node* face = nullptr;
};

TEST(BtnScale, SinksWhilePressedThenBouncesBackToRestWithOneClick) {
  Feedback feedback;
  ButtonStage stage;
  int clicks = 0;
  stage.button->onClick.Subscribe([&] { ++clicks; });
  ButtonStage::Press(stage.Centre());
  // The sound belongs to the press: it is counted before the button has been released.
  EXPECT_EQ(feedback.sounds, 1);
  StepSeconds(0.2f);
  // After 0.2 seconds of holding, the face has settled at nine tenths of its size.
  EXPECT_NEAR(stage.face->LocalScale().x, 0.9f, 1e-4f);
  // The kit's own squash stays out of it, and the button's own node keeps its size.
  EXPECT_EQ(stage.button->GetNode().LocalScale(), Vec3(1));

  ButtonStage::Release(stage.Centre());
  EXPECT_EQ(feedback.Taps(), 1);
  EXPECT_EQ(clicks, 1);
  StepSeconds(0.1f);
  // A tenth of a second into the bounce the face is past its rest size, so the way back from 0.9
  // overshoots 1 before it settles.
  EXPECT_GT(stage.face->LocalScale().x, 1.05f);
  StepSeconds(0.3f);
  // Compared exactly, without a tolerance: the bounce has to finish on 1 itself and leave no
  // remainder that could add up over many presses.
  EXPECT_EQ(stage.face->LocalScale(), Vec3(1));
  // Still one sound, so the release added none of its own.
  EXPECT_EQ(feedback.sounds, 1);
}

TEST(BtnScale, APressReleasedElsewhereStillBouncesButDoesNotClick) {
  Feedback feedback;
  ButtonStage stage;
  int clicks = 0;
  stage.button->onClick.Subscribe([&] { ++clicks; });
  ButtonStage::Press(stage.Centre());
  // A point near the corner of the screen, far from the centred button. The tap and the bounce
  // follow the release wherever it happens, while the click needs the release on the button.
  ButtonStage::Release({5, 5});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(feedback.Taps(), 1);
  StepSeconds(0.1f);
  EXPECT_GT(stage.face->LocalScale().x, 1.05f);
}

TEST(BtnScale, ALockedButtonNeitherSoundsNorMoves) {
  Feedback feedback;
  ButtonStage stage;
  // Locked before the press, so the whole gesture, press and release, meets a button that does not
  // react.
  stage.button->SetInteractable(false);
  ButtonStage::Press(stage.Centre());
  StepSeconds(0.2f);
  ButtonStage::Release(stage.Centre());
  StepSeconds(0.2f);
  EXPECT_EQ(feedback.sounds, 0);
  EXPECT_EQ(feedback.Taps(), 0);
  EXPECT_EQ(stage.face->LocalScale(), Vec3(1));
}

TEST(BtnScale, WithoutScaleAnimationsItStillSoundsAndTaps) {
  Feedback feedback;
  // Turning the scale animation off must silence only the movement; the sound and the tap do not
  // depend on it.
  ButtonStage stage(false);
  ButtonStage::Press(stage.Centre());
  StepSeconds(0.2f);
  EXPECT_EQ(stage.face->LocalScale(), Vec3(1));
  ButtonStage::Release(stage.Centre());
  StepSeconds(0.2f);
  EXPECT_EQ(stage.face->LocalScale(), Vec3(1));
  EXPECT_EQ(feedback.sounds, 1);
  EXPECT_EQ(feedback.Taps(), 1);
}

/// A setting kept in a plain flag.
class FlagToggle : public OptionValueToggle {
public:
  // Shared by all instances and kept between tests, so a test writes it before it shows a switch;
  // otherwise the value left by the previous one would be read.
  static inline bool stored = false;
  std::vector<bool> applied;

private:
  // Records the call as well as storing it, so a test can tell what was applied last.
  void OnValueChange(bool isOn) override {
    applied.push_back(isOn);
    stored = isOn;
  }
  bool GetValue() override { return stored; }
};

Kit::Widget SwitchLayout() { return Kit::Switch().Name("Switch"); }

TEST(OptionValueToggle, ASwitchThatDiffersFromTheSettingClicksOnceWhenItShows) {
  for (const bool setting : {false, true}) {
    Feedback feedback;
    FlagToggle::stored = setting;
    Node& root = Kit::TemplateOf("Switch", &SwitchLayout).Instantiate(&Kit::MakeCanvas("Canvas"));
    // Hidden while the toggle is added, so the setting is first read when the root is shown again.
    root.SetActive(false);
    root.FindDescendant("Switch")->Add<FlagToggle>();
    root.SetActive(true);
    auto* toggle = root.GetInChildren<FlagToggle>();
    // The switch starts off. A stored true therefore flips it and clicks once, while a stored
    // false already matches and stays silent.
    EXPECT_EQ(feedback.sounds, setting ? 1 : 0);
    // There is an entry to read in both rounds, so the setting is applied even when the switch did
    // not have to change.
    EXPECT_EQ(toggle->applied.back(), setting);
    EXPECT_EQ(root.GetInChildren<Toggle>()->IsOn(), setting);
  }
}

TEST(OptionValueToggle, OutsideALevelTheSwitchJumpsToTheEndOfItsStateAndInALevelItKeepsItsAnimation) {
  for (const E_SCENE scene : {E_SCENE::Lobby, E_SCENE::Game}) {
    for (const bool setting : {false, true}) {
      // The scene type lives in a singleton and decides how the switch appears, so it is set
      // before the switch is shown.
      SceneControlManager::Instance().currentSceneType = scene;
      FlagToggle::stored = setting;
      Node& root = Kit::TemplateOf("Switch", &SwitchLayout).Instantiate(&Kit::MakeCanvas("Canvas"));
      root.SetActive(false);
      Node& node = *root.FindDescendant("Switch");
      // The animator and its states are in place before the toggle is added and shown, as the
      // toggle drives them on showing.
      Animator& anim = node.Add<Animator>();
      anim.states = AnimatorStates::Load("common/clips#settingToggle");
      node.Add<FlagToggle>();
      root.SetActive(true);
      const std::string where = fmt::format("{} {}", EnumName(scene), setting);
      EXPECT_EQ(anim.GetBool(OptionValueToggle::kIsOnParameter), setting) << where;
      // In a level the state's animation is still on its way, below 1. Elsewhere it stands at its
      // end, exactly 1, in the state that matches the setting.
      if (scene == E_SCENE::Game) {
        EXPECT_LT(anim.NormalizedTime(), 1) << where;
      } else {
        EXPECT_TRUE(anim.IsInState(setting ? OptionValueToggle::kOnState : OptionValueToggle::kOffState)) << where;
        EXPECT_FLOAT_EQ(anim.NormalizedTime(), 1) << where;
      }
    }
  }
}

TEST(CircleFillHandler, AQuarterFillTurnsTheHandleAndTheCapAQuarterEachWay) {
  Node& node = Node::Create("Fill");
  auto& fill = node.Add<CircleFillHandler>();
  fill.circleFillImg = &node.AddChild("Ring").Add<Image>();
  fill.fillHandler = &node.AddChild("Handle");
  fill.rectEdgeImge = &node.AddChild("Cap");
  // The value is a percentage: 25 / 100 gives a fill of 0.25, and 0.25 of 360 degrees is 90,
  // negative for the handle and positive for the cap.
  fill.fillvalue = 25;
  StepFrames();
  EXPECT_FLOAT_EQ(fill.circleFillImg->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(fill.fillHandler->LocalRotation(), -90);
  EXPECT_FLOAT_EQ(fill.rectEdgeImge->LocalRotation(), 90);
}

TEST(RelativePosition, FollowsThePointOfItsRectangleWhenThatIsResized) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  RectTransform& frame = RectTransform::Create("Frame", canvas);
  RectTransform& marker = RectTransform::Create("Marker", frame.GetNode());
  auto& relative = frame.GetNode().Add<RelativePosition>();
  relative.targetRectTransform = marker;
  relative.pivot = {1, 0.5f};
  relative.offset = {4, 0};
  // Resized after the component was set up, so the marker has to follow. From the frame's centre,
  // x is (1 - 0.5) * 200 + 4 = 104 and y is (0.5 - 0.5) * 60 + 0 = 0.
  frame.SetSize({200, 60});
  StepFrames();
  EXPECT_EQ(marker.GetNode().LocalPosition(), Vec3(104, 0, 0));
}

TEST(AddUV1, GivesEachCornerItsPlaceInTheBoundsAndZeroAlongAFlatAxis) {
  // The bounds run from 0 to 100 in y, which gives 0, 0.5 and 1. In x they have no width, so a
  // plain division would be 0 / 0; the expected result is 0.
  std::vector<UIVertex> triangles = {{.position = {10, 0}}, {.position = {10, 50}}, {.position = {10, 100}}};
  Node::Create("Graphic").Add<AddUV1>().ModifyMesh(triangles);
  EXPECT_EQ(triangles[0].uv1, glm::vec4(0, 0, 0, 0));
  EXPECT_EQ(triangles[1].uv1, glm::vec4(0, 0.5f, 0, 0));
  EXPECT_EQ(triangles[2].uv1, glm::vec4(0, 1, 0, 0));
}

TEST(SkeletonGraphicAnimationInitializer, PlaysTheIntroOnceAndThenLoopsTheIdleUnlessTheIntroLoops) {
  for (const bool isLoop : {false, true}) {
    Node& node = Template::Load("test/animation#crane").Instantiate();
    // Inactive while the fields are filled in, because the intro is started when the node is
    // shown.
    node.SetActive(false);
    auto& initializer = node.Add<SkeletonGraphicAnimationInitializer>();
    initializer.initAnimName = "raise";
    initializer.isLoop = isLoop;
    initializer.loopIdleName = "slide";
    node.SetActive(true);
    const Skeleton& skeleton = *node.Get<Skeleton>();
    EXPECT_EQ(skeleton.Current(0)->Name(), "raise");
    EXPECT_EQ(skeleton.Current(0)->Loops(), isLoop);
    // Just past one full length of the intro. A single intro has handed over to the looping idle
    // by then; a looping one goes on and the idle is never reached.
    StepSeconds(skeleton.Duration("raise") + 0.1f);
    EXPECT_EQ(skeleton.Current(0)->Name(), isLoop ? "raise" : "slide") << isLoop;
    EXPECT_TRUE(skeleton.Current(0)->Loops()) << isLoop;
  }
}

TEST(ScreenShot, CapturesWhatItsCameraSeesAtTheCanvasSizeAndOpaque) {
  Node& world = Node::Create("Camera");
  Camera& camera = world.Add<Camera>();
  camera.background = Color::Hex(0x3080C0);
  Camera& other = Node::Create("Other").Add<Camera>();
  other.background = Color::Hex(0xFF0000);
  // A second camera with a higher depth and a red background: if it took part in the capture, its
  // red would show in the picture.
  other.depth = 5;
  RectTransform& canvas = RectTransform::Of(Kit::MakeCanvas("Canvas"));

  ScreenShot& shot = ScreenShot::Instance();
  // With neither camera nor canvas assigned there is nothing to capture, and the result is null.
  EXPECT_EQ(shot.CreateGameBackgroundTexture(), nullptr);
  shot.camera = camera;
  shot.canvas = canvas;
  const auto picture = shot.CreateGameBackgroundTexture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Size(), Vec2i(720, 1280));
  const Pixel middle = picture->GetPixel({360, 640});
  EXPECT_EQ(middle.a, 255);
  // The captured camera's background has blue 0xC0 over red 0x30. The other camera's red would
  // reverse the comparison.
  EXPECT_GT(middle.b, middle.r);
  // The capture must leave other cameras switched on, or the game would lose them after a
  // screenshot.
  EXPECT_TRUE(other.IsEnabled());
}

}  // namespace
