/*
 * Builds small nodes, most of them from JSON, and checks how view components behave over time and
 * on screen. Time is moved on by hand, so each check falls at a chosen moment before or after a
 * change. The last test draws through a real camera and reads pixels back from a screenshot.
 */
#include <gmock/gmock.h>

#include "Pebblegrid_InGame/view/SharedSprite.h"
#include "Platform/Prelude.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Event.h"
#include "Platform/core/Record.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

// The template is a temporary and goes when the call returns, while the node it made stays, so the
// reference remains good until the node is destroyed.
Node& Instantiate(std::string_view json) { return FromJson<Template>(json, "test").Instantiate(); }

TEST(ViewComponents, ASkeletonOpensWithItsSoundAndThenIdlesEachTimeItComesOn) {
  int sounds = 0;
  const Subscription listener = Audio::OnPlayed().Subscribe([&](std::string_view) { ++sounds; });
  // The node starts inactive, so that the first SetActive below is a real coming on, just like the
  // second.
  Node& view = Instantiate(R"({"active": false, "components": {
    "Skeleton": {"data": {"bones": [{"name": "body"}], "animations": {
      "Open": {"length": 0.5, "events": [[0.1, "task_check"], [0.2, "NotASound"]]}, "Idle": {"length": 1}}}},
    "SkeletonInitializer": {"initAnimName": "Open", "loopIdleName": "Idle"},
    "SoundEventPlayer": {},
    "SortingLayerInMesh": {"layerName": "Top", "layerOrder": 3}}})");
  const Skeleton& skeleton = *view.Get<Skeleton>();

  for (int use = 1; use <= 2; ++use) {
    view.SetActive(true);
    // Open lasts 0.5 s: at 0.4 s both of its events have passed and it is still playing, and at
    // 0.6 s Idle has followed. Of the two events only the known sound is played, which adds one to
    // the count in each use.
    StepSeconds(0.4f);
    EXPECT_EQ(skeleton.Current(0)->Name(), "Open");
    StepSeconds(0.2f);
    EXPECT_EQ(skeleton.Current(0)->Name(), "Idle");
    EXPECT_EQ(sounds, use);
    view.SetActive(false);
  }
  EXPECT_EQ(skeleton.sortingLayer.Name(), "Top");
  // The handler writes to a local variable, so it has to be gone before the test returns.
  listener.Cancel();
}

TEST(ViewComponents, AHangingWeightTrailsBehindWhatCarriesIt) {
  Node& carrier = Instantiate(R"({"components": {
    "Skeleton": {"data": {"bones": [{"name": "Move_bone"}]}}, "BalanceWeight": {"moveUnit": ".", "sk": "."}}})");
  // The calls build on each other, because the lean comes from the distance moved in that frame
  // and not from the position. Going from 0 to 10 leans one way, staying at 10 brings it back to
  // rest, and going back to 0 leans the other way.
  const auto leanAfterMoving = [&](float x) {
    carrier.SetPosition({x, 0, 0});
    StepFrames(1);
    return carrier.Get<Skeleton>()->BoneTransform(0).xAxis.x;
  };
  EXPECT_LT(leanAfterMoving(10), -0.1f);
  EXPECT_NEAR(leanAfterMoving(10), 0, 0.001f);
  EXPECT_GT(leanAfterMoving(0), 0.1f);
}

TEST(ViewComponents, AShutterFollowsItsRectangleUntilItDestroysItself) {
  const Ref<Node> shutter = Instantiate(R"({"components": {
    "RectTransform": {"sizeDelta": [128, 200]}, "SelfDestruct": {"selfdestruct_in": 1},
    "ShutterEditorDrawer": {"scale": ".", "chainFill": "Chain"}},
    "children": [{"name": "Chain", "components": {"SpriteRenderer": {}}}]})");
  // The node destroys itself after 1 s. It is looked at after 0.9 s, and after 1.1 s the Ref has
  // turned false.
  StepSeconds(0.9f);
  EXPECT_EQ(shutter->GetInChildren<SpriteRenderer>()->size, Vec2(17, 120));
  StepSeconds(0.2f);
  EXPECT_FALSE(shutter);
}

// Each copy is the sprite as it is at the node's own place, moved in the world and sized and mirrored alike.
TEST(ViewComponents, ASharedSpriteDrawsAtEachPlaceWhatItDrawsAtItsOwn) {
  constexpr Rect kScreen{0, 0, 80, 20};
  Screen::SetSize(kScreen.Size());
  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.GetNode().SetPosition({kScreen.Center(), 0});
  // Half the height of the view, so 20 units fill 20 pixels and one unit is one pixel. With the
  // camera in the middle, world and screen positions agree.
  camera.orthographicSize = kScreen.height / 2;
  camera.background = Color::Black();
  // Ten units wide, all to the left of the node unless mirrored.
  SharedSprite& shared = Node::Create("Shared").Add<SharedSprite>(
      Sprite::FromTexture(Texture({10, 10}, Pixel::From(Color::White())), {1, 0.5f}));
  shared.GetNode().SetPosition({20, 10, 0});
  shared.GetNode().SetLocalScale({1.5f, 1, 1});
  shared.AddCopy({40, 0});
  const auto isLit = [&](float x) {
    return Rendering::Screenshot().GetPixel(camera.WorldToScreenPoint({x, 10, 0})).r > 127;
  };

  // Scaled by 1.5 the sprite is 15 wide. It covers 5 to 20 as it is and 20 to 35 when mirrored
  // about the node at 20, and the copy covers the same 40 further on. The points lie two or three
  // units to either side of those edges.
  const struct {
    bool flipX;
    std::vector<float> lit, dark;
  } cases[] = {
      {false, {7, 18, 47, 58}, {3, 22, 43, 62}},
      {true, {22, 33, 62, 73}, {18, 37, 58, 77}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.flipX ? "mirrored" : "as it is");
    shared.flipX = test.flipX;
    for (const float x : test.lit) EXPECT_TRUE(isLit(x)) << x;
    for (const float x : test.dark) EXPECT_FALSE(isLit(x)) << x;
  }

  // Whatever order they come in, the places draw from the top row down and from the left, as a board's cells do.
  SharedSprite& rows = Node::Create("Rows").Add<SharedSprite>();
  for (const Vec2& shift : {Vec2(5, -64), Vec2(-5, 64), Vec2(5, 64), Vec2(-5, -64)}) rows.AddCopy(shift);
  EXPECT_THAT(rows.Copies(), testing::ElementsAre(Vec2(-5, 64), Vec2(5, 64), Vec2(-5, -64), Vec2(5, -64)));
}

}  // namespace
}  // namespace Pebblegrid
