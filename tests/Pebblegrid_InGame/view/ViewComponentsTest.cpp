#include <gtest/gtest.h>

#include "Platform/Prelude.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Record.h"
#include "Platform/render/SpriteRenderer.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

Node& Instantiate(std::string_view json) { return FromJson<Template>(json, "test").Instantiate(); }

TEST(ViewComponents, ASkeletonOpensWithItsSoundAndThenIdlesEachTimeItComesOn) {
  int sounds = 0;
  const Subscription listener = Audio::OnPlayed().Subscribe([&](std::string_view) { ++sounds; });
  Node& view = Instantiate(R"({"active": false, "components": {
    "Skeleton": {"data": {"bones": [{"name": "body"}], "animations": {
      "Open": {"length": 0.5, "events": [[0.1, "task_check"], [0.2, "NotASound"]]}, "Idle": {"length": 1}}}},
    "SkeletonInitializer": {"initAnimName": "Open", "loopIdleName": "Idle"},
    "SoundEventPlayer": {},
    "SortingLayerInMesh": {"layerName": "Top", "layerOrder": 3}}})");
  const Skeleton& skeleton = *view.Get<Skeleton>();

  for (int use = 1; use <= 2; ++use) {
    view.SetActive(true);
    StepSeconds(0.4f);
    EXPECT_EQ(skeleton.Current(0)->Name(), "Open");
    StepSeconds(0.2f);
    EXPECT_EQ(skeleton.Current(0)->Name(), "Idle");
    EXPECT_EQ(sounds, use);
    view.SetActive(false);
  }
  EXPECT_EQ(skeleton.sortingLayer.Name(), "Top");
  listener.Cancel();
}

TEST(ViewComponents, AHangingWeightTrailsBehindWhatCarriesIt) {
  Node& carrier = Instantiate(R"({"components": {
    "Skeleton": {"data": {"bones": [{"name": "Move_bone"}]}}, "BalanceWeight": {"moveUnit": ".", "sk": "."}}})");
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
  StepSeconds(0.9f);
  EXPECT_EQ(shutter->GetInChildren<SpriteRenderer>()->size, Vec2(17, 120));
  StepSeconds(0.2f);
  EXPECT_FALSE(shutter);
}

}  // namespace
}  // namespace Pebblegrid
