/*
 * Plays animations on the tracks of a skeleton built from a test template and checks where its
 * hook bone ends up, which callbacks run, where taps land and what is drawn. Each test gets its
 * own node and moves time on by stepping frames of a sixtieth of a second.
 */
#include "Platform/Prelude.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/render/Rendering.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Collider.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Canvas.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

struct SkeletonTest : testing::Test {
  void ExpectHookAt(Vec2 place) {
    const Vec2 hook = skeleton.BoneTransform(*skeleton.FindBone("hook")).origin;
    EXPECT_LT(glm::distance(hook, place), 0.01f) << hook.x << ", " << hook.y;
  }
  // The entry is already playing or queued when these are subscribed, yet the tests still see
  // "start", so that callback comes later than the Play call. Each callback holds its own copy of
  // the name.
  void Watch(const TrackEntryPtr& entry) {
    const auto note = [this, name = entry->Name()](std::string what) {
      return [=, this] { notes.push_back(what + " " + name); };
    };
    entry->onStart.Subscribe(note("start"));
    entry->onComplete.Subscribe(note("complete"));
    entry->onInterrupt.Subscribe(note("interrupt"));
    entry->onEnd.Subscribe(note("end"));
  }

  Node& node = Template::Load("test/animation#crane").Instantiate();
  Skeleton& skeleton = *node.Get<Skeleton>();
  std::vector<std::string> notes;
};

TEST_F(SkeletonTest, QueuedEntriesFollowEachOtherWithTheirEventsInOrder) {
  skeleton.onEvent.Subscribe([this](const std::string& name) { notes.push_back(name); });
  Watch(skeleton.Play(0, "raise"));
  Watch(skeleton.Queue(0, "slide"));
  StepSeconds(1);
  // Nothing is queued behind "slide", so it completes but is neither interrupted nor ended.
  EXPECT_THAT(notes, testing::ElementsAre("start raise", "creak", "complete raise", "interrupt raise", "end raise",
                                          "start slide", "complete slide"));
  ExpectHookAt({160, 20});
}

TEST_F(SkeletonTest, HigherTracksReplaceOnlyWhatTheyAnimate) {
  // The track number decides which animation wins, not the order of the calls: the highest is
  // started first here, and numbers may have gaps.
  skeleton.Play(1213, "drop");
  skeleton.Play(8, "slide");
  skeleton.Play(0, "raise");
  StepSeconds(1);
  ExpectHookAt({100, 10});
  skeleton.ClearTrack(1213);
  ExpectHookAt({110, 70});
  // Thirty frames are half of the one-second mix, so the hook is halfway from (110, 70) to (100,
  // 10), at (105, 40).
  skeleton.Play(8, "drop")->mixSeconds = 1;
  StepFrames(30);
  ExpectHookAt({105, 40});
}

TEST_F(SkeletonTest, AListenerMayClearTheSkeletonAndAMissingAnimationStillCompletes) {
  const ExpectedLog expected("dance");
  Watch(skeleton.Play(0, "dance"));
  // This runs while the tracks are being started; the queued "slide" goes with the data.
  skeleton.Play(1, "raise")->onStart.Subscribe([this] { skeleton.SetData(nullptr); });
  skeleton.Queue(1, "slide");
  StepSeconds(1);
  EXPECT_THAT(notes, testing::ElementsAre("start dance", "complete dance"));
}

TEST_F(SkeletonTest, AFollowerTakesTapsWhereItsBoneIsDressed) {
  Skin outfit;
  outfit.Add(*skeleton.FindSkin("coin"));
  outfit.Add(*skeleton.FindSkin("star"));
  skeleton.SetSkin(outfit);
  skeleton.SetBoneRotation(*skeleton.FindBone("arm"), 90);
  node.SetLocalScale(2);
  StepFrames();
  EXPECT_TRUE(Collider::FirstAt({215, 115}));
  EXPECT_FALSE(Collider::FirstAt({225, 100}));

  outfit.Remove(*skeleton.FindSkin("coin"));
  skeleton.SetSkin(outfit);
  StepFrames();
  EXPECT_FALSE(Collider::FirstAt({200, 100}));
}

TEST_F(SkeletonTest, KeepsItsTracksWhileHiddenButNotInAPool) {
  skeleton.Play(0, "slide");
  node.SetActive(false);
  node.SetActive(true);
  // No frame has run since Play, so the pose must be right as soon as the node is active again.
  ExpectHookAt({160, 20});
  node.SetActive(false);
  node.EndLeases();
  node.SetActive(true);
  ExpectHookAt({150, 0});
}

TEST_F(SkeletonTest, OnAScreenOnlyItsCanvasDrawsIt) {
  auto& canvas = Node::Create("Canvas").Add<Canvas>();
  canvas.camera = Node::Create("Camera").Add<Camera>();
  node.SetParent(&canvas.GetNode());
  node.Add<SkeletonGraphic>();
  skeleton.SetSkin("coin");
  StepFrames();
  // Two triangles make one quad, so the skeleton is drawn once and not a second time outside the
  // canvas.
  EXPECT_EQ(Rendering::Measure().triangles, 2);
  canvas.SetEnabled(false);
  EXPECT_EQ(Rendering::Measure().triangles, 0);
}

}  // namespace
