/*
 * Exercises the helpers that need more than plain values: content files, forms, routines, node
 * trees, cameras, the canvas and the device. Scene tests build the few nodes they need, change
 * them or step frames, and compare the outcome with numbers that can be worked out from the setup.
 * Routines are run through a small host component that notes when the awaited one has ended. The
 * device tests write to the current device information or simulate haptics before calling the
 * helper.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/RendererExtensions.h"
#include "Ferrow/common/utils/WebForm.h"
#include "Platform/Prelude.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Time.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/device/Screen.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace GameUtils = Modules::GameUtils;

namespace {

TEST(GameUtilsText, ReplacingALetter) {
  EXPECT_EQ(GameUtils::StringReplaceAt("abc", 1, U'x'), "axc");
  // 3 is the length, one past the last letter, so like -1 it leaves the text unchanged.
  EXPECT_EQ(GameUtils::StringReplaceAt("abc", 3, U'x'), "abc");
  EXPECT_EQ(GameUtils::StringReplaceAt("abc", -1, U'x'), "abc");
  // The index counts letters, not bytes. The accented letter takes two bytes in UTF-8, so byte 2
  // would fall inside it, while letter 2 is the first l.
  EXPECT_EQ(GameUtils::StringReplaceAt("h\u00E9llo", 2, U'L'), "h\u00E9Llo");
}

TEST(GameUtilsText, ContentTextsStayInTheContentFolder) {
  EXPECT_THAT(GameUtils::GetResourcesStringFile("text/en.json"), testing::HasSubstr("\"TIME_FORMAT\""));
  // The extension may be left out; both spellings give the same text.
  EXPECT_EQ(GameUtils::GetResourcesStringFile("text/en"), GameUtils::GetResourcesStringFile("text/en.json"));
  // An empty name, a missing file and paths that lead out of the content folder all give an empty
  // text instead of an error.
  for (const char* outside : {"", "nothing/here", "../CMakeLists.txt", "text/../../CMakeLists.txt", "/etc/passwd"})
    EXPECT_EQ(GameUtils::GetResourcesStringFile(outside), "") << outside;
}

TEST(GameUtilsText, AFormFromJsonSkipsNullMembers) {
  const WebForm form = GameUtils::JsonToWWWForm(R"({"uid":"a b&c","level":12,"ratio":1.5,"on":true,"none":null})");
  // Values become text and keep the order of the JSON. Note the capital in "True".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"uid", "a b&c"}, {"level", "12"}, {"ratio", "1.5"}, {"on", "True"}};
  EXPECT_EQ(std::vector(form.Fields().begin(), form.Fields().end()), expected);
  // The space and the ampersand inside the value are escaped; a bare ampersand would end the field
  // early.
  EXPECT_EQ(form.Encode(), "uid=a%20b%26c&level=12&ratio=1.5&on=True");
  const HttpRequest post = form.ToPost("http://127.0.0.1/form");
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.headers.ValueOr("Content-Type"), "application/x-www-form-urlencoded");

  // A form without usable members is not sent empty: it gets one placeholder field instead. An
  // object that holds nothing but nulls counts as empty too.
  for (const char* empty : {"{}", R"({"a":null})"}) {
    const WebForm none = GameUtils::JsonToWWWForm(empty);
    ASSERT_EQ(none.Fields().size(), 1u);
    EXPECT_EQ(none.Fields().ValueOr("this post is null"), "0");
  }
  // A form needs names for its fields, so an array at the top level is refused.
  EXPECT_THROW(GameUtils::JsonToWWWForm("[1, 2]"), FormatError);

  const auto dict = GameUtils::JsonToDict(R"({"name":"Mo","list":[1,2]})");
  EXPECT_EQ(dict.at("name").Text(), "Mo");
  EXPECT_EQ(dict.at("list").Elements().size(), 2u);
}

TEST(GameUtilsMotion, TheCurveIsClampedToItsEnds) {
  const Vec3 start(0, 0, 0), point(10, 20, 0), target(40, 0, 4);
  EXPECT_EQ(GameUtils::Bezier(-1, start, point, target), start);
  EXPECT_EQ(GameUtils::Bezier(2, start, point, target), target);
  // At the half the weights are 1/4, 1/2 and 1/4, which gives (0, 0, 0) + (5, 10, 0) + (10, 0, 1)
  // = (15, 10, 1).
  EXPECT_EQ(GameUtils::Bezier(0.5f, start, point, target), start / 4.f + point / 2.f + target / 4.f);
}

// Awaits another routine and then sets a flag, which makes the end of that routine visible. The
// routine is passed by value, so it lives in this coroutine's frame for as long as it is awaited.
struct Host : Component {
  Routine Run(Routine routine) {
    co_await routine;
    done = true;
  }
  bool done = false;
};

TEST(GameUtilsMotion, WaitingForAConditionStartsAgainWhenItBreaks) {
  Host& host = Node::Create("Host").Add<Host>();
  std::vector<bool> answers = {true, true, false, true, true, true, true};
  size_t asked = 0;
  // Answers true once the list is used up, so that extra questions cannot read past its end.
  host.StartRoutine(host.Run(GameUtils::WaitFor([&] { return asked < answers.size() ? answers[asked++] : true; },
                                                2.5f * Time::kFrameSeconds)));
  // Two true answers, then a false one starts the count again; three more pass 2.5 frames, and the next step ends it.
  StepFrames(5);
  EXPECT_FALSE(host.done);
  StepFrames(1);
  EXPECT_TRUE(host.done);
  // Six answers were used, the last being the third true after the break; the seventh was not
  // needed.
  EXPECT_EQ(asked, 6u);
}

TEST(GameUtilsMotion, AThrownObjectTurnsAlongItsWay) {
  Host& host = Node::Create("Host").Add<Host>();
  Node& item = Node::Create("Item");
  host.StartRoutine(host.Run(GameUtils::LookAtTarget(item, 0.5f)));
  // Moved after the routine has started, so that it has an earlier position to compare with.
  item.SetPosition({10, 0, 0});
  StepFrames();
  // Moving right turns the up axis clockwise by a quarter.
  EXPECT_NEAR(item.Rotation(), -90, 1e-3);
  // The direction is taken from the previous step: from (10, 0) to (10, -10) is straight down, or
  // -180. Measured from the starting point it would have been -135.
  item.SetPosition({10, -10, 0});
  StepFrames();
  EXPECT_NEAR(item.Rotation(), -180, 1e-3);
  EXPECT_TRUE(StepUntil([&] { return host.done; }, 1));
}

TEST(GameUtilsTrees, SwitchesReachTheSubtree) {
  Node& root = Node::Create("Root");
  Node& hidden = root.AddChild("Hidden");
  SpriteRenderer& top = root.Add<SpriteRenderer>();
  SpriteRenderer& below = hidden.Add<SpriteRenderer>();
  ParticleSystem& sparks = root.AddChild("Sparks").Add<ParticleSystem>();
  // Keeps the particles from starting by themselves, so that playing later on is the helper's
  // doing.
  sparks.playsOnEnable = false;
  hidden.SetActive(false);

  GameUtils::DisableAllSpriteRenderer(&root);
  EXPECT_FALSE(top.IsEnabled());
  // Disabling passes over the inactive child, whereas enabling below does reach it.
  EXPECT_TRUE(below.IsEnabled());
  // Switched off by hand, so that enabling has something to change in the inactive part.
  below.SetEnabled(false);
  GameUtils::EnableAllSpriteRenderer(&root);
  EXPECT_TRUE(top.IsEnabled());
  EXPECT_TRUE(below.IsEnabled());

  GameUtils::SetLayers(&root, 5);
  EXPECT_EQ(root.layer, 5);
  // Like disabling, setting layers leaves the inactive child as it was.
  EXPECT_EQ(hidden.layer, 0);

  GameUtils::PlayChildrenParticleSystem(&root);
  EXPECT_TRUE(sparks.IsPlaying());
  // Gives the restart something to clear: the count has to drop from 3 to 0 while the system goes
  // on playing.
  sparks.Emit(3);
  GameUtils::RestartChildrenParticleSystem(&root);
  EXPECT_EQ(sparks.ParticleCount(), 0);
  EXPECT_TRUE(sparks.IsPlaying());

  // A null root is accepted and nothing happens.
  GameUtils::SetLayers(nullptr, 3);
  root.Destroy();
  // A destroyed root is passed over as well, so the renderer keeps its enabled state.
  GameUtils::DisableAllSpriteRenderer(&root);
  EXPECT_TRUE(top.IsEnabled());
}

TEST(GameUtilsScreen, AHitCountsWhenAGraphicLiesOnAnother) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  Node& panel = RectTransform::Create("Panel", canvas).SetSize({400, 400}).GetNode();
  panel.Add<Image>();
  RectTransform::Create("Button", panel).SetSize({100, 100}).GetNode().Add<Image>();
  StepFrames();
  const Vec2 centre = Vec2(Screen::Size()) / 2.f;
  // The panel reaches 200 from the centre and the button 50. The centre hits both, 150 to the
  // right hits the panel alone, and 300 hits neither; one graphic is not enough.
  EXPECT_TRUE(GameUtils::IsUGUIHit(centre));
  EXPECT_FALSE(GameUtils::IsUGUIHit(centre + Vec2(150, 0)));
  EXPECT_FALSE(GameUtils::IsUGUIHit(centre + Vec2(300, 0)));
}

TEST(GameUtilsScreen, AWorldPointLandsOnTheCanvasOverIt) {
  // A zoomed camera that looks off the origin, so that neither scale nor offset can hide a slip.
  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.isMain = true;
  // The orthographic size is half the visible height. A quarter of the screen's height therefore
  // makes one world unit two pixels.
  camera.orthographicSize = static_cast<float>(Screen::Size().y) / 4;
  camera.GetNode().SetPosition({100, 0, 0});
  Node& canvas = Kit::MakeCanvas("Canvas");
  Node& marker = RectTransform::Create("Marker", canvas).SetSize({8, 8}).GetNode();
  marker.Add<Image>();

  const Vec3 world(150, 50, 0);
  marker.SetPosition(GameUtils::WorldToUISpace(*canvas.Get<Canvas>(), world));
  StepFrames();
  const Vec2 screen(camera.WorldToScreenPoint(world));
  // The point is (50, 50) from the camera, which at two pixels per unit is (100, 100) from the
  // middle of the screen.
  EXPECT_EQ(screen, Vec2(Screen::Size()) / 2.f + Vec2(100, 100));
  EXPECT_THAT(EventSystem::RaycastAll(screen), testing::Contains(&marker));
  // The marker reaches only 4 from its centre, so a point 20 higher has to miss it. That shows the
  // first hit was not due to an oversized marker.
  EXPECT_THAT(EventSystem::RaycastAll(screen + Vec2(0, 20)), testing::Not(testing::Contains(&marker)));
}

TEST(GameUtilsDevice, OperatingSystemVersions) {
  // Parts are compared as numbers, so 10.0 is above 9.9.9 although it sorts lower as text. A
  // missing part counts as 0, and a leading name is skipped.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"14.5.1", "14.5", true}, {"14.4.9", "14.5", false}, {"iOS 15.0", "14.5", true},
      {"14.5", "14.5.0", true}, {"6.1.0", "6.1.1", false}, {"10.0", "9.9.9", true},
  };
  for (const auto& [system, target, result] : cases) {
    DeviceInfo::Current().systemVersion = system;
    EXPECT_EQ(GameUtils::IsEqualOrHighlIOSVersion(target), result) << system << " vs " << target;
  }
}

TEST(GameUtilsDevice, VibratesAndShuffles) {
  SimulatedHaptics& haptics = Haptics::Simulate();
  GameUtils::StartVibrate();
  EXPECT_EQ(haptics.played.size(), 1u);

  std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
  GameUtils::Shuffle(list);
  // The order is random, so only the contents are checked: nothing may be lost or doubled.
  EXPECT_THAT(list, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  std::vector<int> single = {9};
  GameUtils::Shuffle(single);
  EXPECT_EQ(single, std::vector{9});
}

TEST(RendererExtensions, ARectangleHalfOffTheLeftEdge) {
  Camera& camera = Node::Create("Camera").Add<Camera>();
  const Vec2 screen(Screen::Size());
  // Half the screen's height makes one world unit one pixel, so the positions below can be given
  // in pixels.
  camera.orthographicSize = screen.y / 2;
  Node& box = Node::Create("Box");
  RectTransform& rect = RectTransform::Of(box).SetSize({100, 100});
  // The box is centred on the left edge and reaches 50 to each side, which leaves its two right
  // corners on the screen.
  box.SetPosition({-screen.x / 2, 0, 0});
  namespace R = Modules::RendererExtensions;
  EXPECT_EQ(R::CountCornersVisibleFrom(rect, camera), 2);
  EXPECT_TRUE(R::IsVisibleFrom(rect, camera));
  EXPECT_FALSE(R::IsFullyVisibleFrom(rect, camera));
  EXPECT_TRUE(R::IsHasInvisiblePartFromLeft(rect, camera));
  EXPECT_FALSE(R::IsHasInvisiblePartFromRight(rect, camera));

  // Its left side exactly on the edge counts as on the screen; its right side on the far edge does not.
  box.SetPosition({-screen.x / 2 + 50, 0, 0});
  EXPECT_TRUE(R::IsFullyVisibleFrom(rect, camera));
  box.SetPosition({screen.x / 2 - 50, 0, 0});
  EXPECT_TRUE(R::IsHasInvisiblePartFromRight(rect, camera));
  EXPECT_FALSE(R::IsHasInvisiblePartFromLeft(rect, camera));

  // The box is centred at screen.x / 2 - 50 and now reaches 100 each way, so its lowest corner is
  // at screen.x / 2 - 150 and -100. The size ignores the node's scale and uses the one passed in:
  // 100 * 0.5 = 50.
  box.SetLocalScale(2);
  const Rect world = R::RectTransformExt::GetWorldRect(rect, {0.5f, 0.5f});
  EXPECT_EQ(world.Min(), Vec2(screen.x / 2 - 150, -100));
  EXPECT_EQ(world.Size(), Vec2(50, 50));
}

}  // namespace
