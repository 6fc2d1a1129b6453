/*
 * Checks that instances made from a template return to a queue for that template and are handed
 * out again, with the effect player as one user of that pool. Generating takes the longest-waiting
 * instance or makes a new one; returning deactivates it, moves it under the pool's node and cuts
 * off its last owner's leases and tweens. Most tests share one template, whose component records
 * each wake-up, so the order of activation and placement can be seen.
 */
#include "Larchway.Module.Template/pool/ObjectGenerator.h"

#include <gmock/gmock.h>

#include "Larchway.Module.Template/pool/EffectManager.h"
#include "Larchway.Module.Template/pool/PrefabList.h"
#include "Platform/animation/Tweens.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/RectTransform.h"
#include "support/platform/Frames.h"

using testing::IsEmpty;

namespace {

/// Counts how often its instance is woken up, and where it stood then.
class Wakes : public Component {
public:
  int times = 0;
  Vec3 placedAt{0};

private:
  void OnEnable() override {
    ++times;
    // Read at the moment of enabling, so a test can tell whether the pool places an instance
    // before or after it activates it.
    placedAt = GetNode().LocalPosition();
  }
};

// One static template serves every call, so all requests meet in the same queue. Scale 2 and
// rotation 30 differ from the usual defaults, which makes the template's placement recognisable on
// a reused instance.
const Template& Thing() {
  static const Template thing("Thing", [](Node& root) {
    root.SetLocalScale(2);
    root.SetLocalRotation(30);
    root.Add<Wakes>();
  });
  return thing;
}

class Pool : public testing::Test {
protected:
  ObjectGenerator& pool = ObjectGenerator::Instance();
  Node& parent = Node::Create("Parent");
};

TEST_F(Pool, AReturnedInstanceComesBackFirstInFirstOutAtItsParentsOriginWithTheTemplatesPlacement) {
  Node* first = pool.GenerateObject(Thing(), &parent);
  Node* second = pool.GenerateObject(Thing(), &parent);
  ASSERT_NE(first, second);
  EXPECT_EQ(first->name, "Thing");
  EXPECT_EQ(second->name, "Thing");
  EXPECT_EQ(pool.GetOriginObject(first), Thing());

  // Changes position and scale so that the later checks prove a reset: (5, 6, 0) must become the
  // origin and scale 1 must become 2 again.
  first->SetLocalPosition({5, 6, 0});
  first->SetLocalScale(1);
  pool.UnActiveObject(first);
  pool.UnActiveObject(second);
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_EQ(first->Parent(), &pool.GetNode());
  EXPECT_THAT(pool.ActivatedObjects(), IsEmpty());

  Node& other = Node::Create("Other");
  Node* again = pool.GenerateObject(Thing(), &other);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->IsActiveSelf());
  EXPECT_EQ(again->Parent(), &other);
  EXPECT_EQ(again->LocalPosition(), Vec3(0));
  EXPECT_EQ(again->LocalScale(), Vec3(2));
  EXPECT_FLOAT_EQ(again->Rotation(), 30);
  // It woke where its last use left it.
  EXPECT_EQ(again->Get<Wakes>()->times, 2);
  // The old position shows that activation comes before the placement is reset, so an OnEnable on
  // a pooled instance cannot rely on where it stands.
  EXPECT_EQ(again->Get<Wakes>()->placedAt, Vec3(5, 6, 0));
  EXPECT_EQ(pool.GenerateObject(Thing()), second);
}

TEST_F(Pool, AnInstanceReturnedTwiceIsHandedToOneOwnerOnly) {
  Node* object = pool.GenerateObject(Thing(), &parent);
  pool.UnActiveObject(object);
  // The second return must add no entry; with two entries in the queue, the next two requests
  // would both receive this node.
  pool.UnActiveObject(object);
  EXPECT_EQ(pool.WaitingCount(Thing()), 1);
  Node* firstOwner = pool.GenerateObject(Thing(), &parent);
  EXPECT_NE(pool.GenerateObject(Thing(), &parent), firstOwner);
}

TEST_F(Pool, AReturnedInstanceLeavesNoLeaseOrTweenOfItsLastOwnerToItsNextOne) {
  Node* object = pool.GenerateObject(Thing(), &parent);
  // The lease ends with the return to the pool, although the node itself lives on and is handed
  // out again.
  const Lease<Node> lastOwners = object;
  Tweens::MoveLocal(*object, {100, 0, 0}, 1);
  StepSeconds(0.5f);
  pool.UnActiveObject(object);
  EXPECT_FALSE(lastOwners);

  ASSERT_EQ(pool.GenerateObject(Thing(), &parent), object);
  // The tween was stopped halfway through its one second; had it survived the return, this step
  // would carry the node to x = 100.
  StepSeconds(1);
  EXPECT_EQ(object->LocalPosition(), Vec3(0));
}

TEST_F(Pool, AnObjectThatThePoolDidNotMakeIsDestroyed) {
  Node& stranger = parent.AddChild("Stranger");
  pool.UnActiveObject(&stranger);
  EXPECT_TRUE(stranger.IsDestroyPending());
  // With no template to queue it under, the stranger leaves its parent for the active scene and is
  // destroyed.
  EXPECT_EQ(stranger.Parent(), &Scenes::Active());
  EXPECT_EQ(pool.GetOriginObject(&stranger), Template());
  pool.UnActiveObject(nullptr);
  EXPECT_EQ(pool.GenerateObject(Template()), nullptr);
  EXPECT_EQ(pool.GenerateObject<Wakes>(Template()), nullptr);
}

TEST_F(Pool, FillingInAdvanceMakesWhatIsMissingAndQueuesItAtTheEndOfTheFrame) {
  Node* first = pool.GenerateObject(Thing(), &parent);
  Node* second = pool.GenerateObject(Thing(), &parent);
  pool.UnActiveObject(first);
  pool.UnActiveObject(second);

  pool.GenerateInAdvance(Thing(), 5);
  EXPECT_EQ(pool.WaitingCount(Thing()), 2);
  // Two are waiting and five are wanted, so three are made. They stand in the active scene until
  // the frame ends, while the two waiting ones are under the pool's node.
  EXPECT_EQ(Scenes::Active().GetAllInChildren<Wakes>().size(), 3u);
  StepFrames();
  EXPECT_EQ(pool.WaitingCount(Thing()), 5);
  EXPECT_THAT(pool.ActivatedObjects(), IsEmpty());
  // Asking for four while five wait makes none and removes none.
  pool.GenerateInAdvance(Thing(), 4);
  StepFrames();
  EXPECT_EQ(pool.WaitingCount(Thing()), 5);
}

TEST_F(Pool, AnInstanceWithoutAParentGoesToTheSceneOnScreenAndAreDestroyedOneIsSkipped) {
  Node* loose = pool.GenerateObject(Thing());
  EXPECT_EQ(loose->Parent(), &Scenes::Active());
  pool.UnActiveObject(loose);
  // Destroyed while it waits in the queue, so the next request must pass over the stale entry and
  // make a new instance.
  loose->Destroy();
  StepFrames();
  Node* fresh = pool.GenerateObject(Thing());
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyPending());
}

TEST_F(Pool, ASceneSwitchTakesBackWhatTheSceneHoldsAndLeavesThePersistentScenes) {
  Node& kept = Node::Create("Kept");
  Scenes::MakePersistent(kept);
  Node* inScene = pool.GenerateObject(Thing(), &parent);
  Node* persistent = pool.GenerateObject(Thing(), &kept);
  pool.ReturnActivatingObjects();
  EXPECT_FALSE(inScene->IsActiveSelf());
  EXPECT_TRUE(persistent->IsActiveSelf());
  ASSERT_EQ(pool.ActivatedObjects().size(), 1u);
  EXPECT_EQ(pool.ActivatedObjects().front().Get(), persistent);
}

TEST(PrefabList, HasNothingUntilLoaded) {
  EXPECT_EQ(PrefabList::GetPrefab(E_Prefab::Null), Template());
  auto list = std::make_shared<PrefabList>();
  list->dicPrefabList[E_Prefab::Null] = Thing();
  DataAssets::Load(list);
  EXPECT_EQ(PrefabList::GetPrefab(E_Prefab::Null), Thing());
}

const Template& Spark() {
  static const Template spark("Spark", [](Node& root) { RectTransform::Of(root); });
  return spark;
}

TEST(EffectManager, FliesAPooledEffectThroughViewportPointsAfterItsDelayAndPoolsItAfterwards) {
  EffectManager& effects = EffectManager::Instance();
  int calls = 0;
  const Lease<Node> spark = effects.PlayEffect(Spark(), {{0, 0, 0}, {0.5f, 1, 0}, {1, 0.5f, 0}}, 1, 0.5f, 0.5f,
                                               Ease::Linear, [&] { ++calls; });
  ASSERT_TRUE(spark);
  EXPECT_FALSE(spark->IsActiveSelf());
  // Half a second of delay, one second of flight and half a second of rest: at 0.6 s the effect is
  // on its way, at 1.6 s it has arrived and called back, and at 2.2 s it is in the pool.
  StepSeconds(0.6f);
  EXPECT_TRUE(spark->IsActiveSelf());
  StepSeconds(1);
  // The far right of the screen, halfway up, in the popups' world of pixels.
  EXPECT_NEAR(spark->Position().x, 720, 0.5f);
  EXPECT_NEAR(spark->Position().y, 640, 0.5f);
  EXPECT_EQ(calls, 1);
  StepSeconds(0.6f);
  EXPECT_FALSE(spark);
  EXPECT_EQ(ObjectGenerator::Instance().WaitingCount(Spark()), 1);
}

}  // namespace
