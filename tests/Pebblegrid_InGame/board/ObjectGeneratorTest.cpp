#include "Pebblegrid_InGame/board/ObjectGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

class Pool : public testing::Test {
protected:
  ObjectGenerator& pool = ObjectGenerator::Instance();
  const Template coin{"Coin", [](Node& root) { root.SetLocalScale(2); }};
};

TEST_F(Pool, ReissuesAnObjectAsItsTemplateHasIt) {
  Node* object = pool.GenerateObject(coin);
  object->SetLocalPosition({5, 5, 5});
  object->SetLocalScale(9);
  object->SetLocalRotation(30);
  pool.UnActiveObject(object);
  EXPECT_FALSE(object->IsActiveInHierarchy());

  Node& parent = Node::Create("Parent");
  ASSERT_EQ(pool.GenerateObject(coin, &parent), object);
  EXPECT_TRUE(object->IsActiveInHierarchy());
  EXPECT_EQ(object->Parent(), &parent);
  EXPECT_EQ(object->LocalPosition(), Vec3(0));
  EXPECT_EQ(object->LocalScale(), Vec3(2));
  EXPECT_EQ(object->Rotation(), 0);
}

TEST_F(Pool, OnlyALiveUseCanBeGivenBack) {
  Node* object = pool.GenerateObject(coin);
  const Lease<Node> firstUse = object;
  pool.UnActiveObject(object);
  pool.UnActiveObject(object);

  ASSERT_EQ(pool.GenerateObject(coin), object);
  pool.UnActiveObject(firstUse);
  EXPECT_TRUE(object->IsActiveInHierarchy());
  EXPECT_NE(pool.GenerateObject(coin), object);
}

TEST_F(Pool, MakesOnlyWhatIsLackingInAdvance) {
  for (const auto& [asked, idle] : {std::pair(3, 3), {5, 5}, {2, 5}}) {
    pool.GenerateInAdvance(coin, asked);
    EXPECT_EQ(pool.IdleCount(coin), idle);
  }
}

// Many idle objects are parked in bins: what is given back first is still taken first, and bins emptied by takes are
// filled again instead of new ones piling up level after level.
TEST_F(Pool, ReissuesTheLongestIdleFirstAndParksThemInAFixedSpace) {
  const auto nodesUnderPool = [&] {
    int count = 0;
    pool.GetNode().Walk(Include::Inactive, [&](const Node&) { ++count; });
    return count;
  };
  std::vector<Node*> given;
  for (int i = 0; i < 300; ++i) given.push_back(pool.GenerateObject(coin));
  std::optional<int> parked;
  for (int round = 0; round < 4; ++round) {
    std::ranges::rotate(given, given.begin() + 77);
    for (Node* object : given) pool.UnActiveObject(object);
    if (!parked) parked = nodesUnderPool();
    EXPECT_EQ(nodesUnderPool(), *parked) << "round " << round;
    for (Node* object : given) ASSERT_EQ(pool.GenerateObject(coin), object) << "round " << round;
  }
}

TEST_F(Pool, DestroysStrangersAndSkipsTheDestroyed) {
  const Ref<Node> stranger = Node::Create("Stranger");
  pool.UnActiveObject(stranger);
  const Ref<Node> lost = pool.GenerateObject(coin);
  pool.UnActiveObject(lost);
  lost->Destroy();
  EXPECT_NE(pool.GenerateObject(coin), lost);
  StepFrames();
  EXPECT_FALSE(stranger);
}

TEST_F(Pool, RecallsAllButThePersistentAndClearsEverything) {
  const Ref<Node> ordinary = pool.GenerateObject(coin);
  const Ref<Node> persistent = pool.GenerateObject(coin, &Scenes::Persistent());
  pool.ReturnActivatingObjects();
  EXPECT_FALSE(ordinary->IsActiveSelf());
  EXPECT_TRUE(persistent->IsActiveSelf());

  pool.Clear();
  const Ref<Node> fresh = pool.GenerateObject(coin);
  StepFrames();
  EXPECT_FALSE(ordinary);
  EXPECT_FALSE(persistent);
  EXPECT_TRUE(fresh);
}

TEST_F(Pool, ASecondManagerDestroysItself) {
  const Ref<ObjectGenerator> second = Node::Create("Second").Add<ObjectGenerator>();
  StepFrames();
  EXPECT_FALSE(second);
  EXPECT_EQ(ObjectGenerator::Find(), &pool);
}

}  // namespace
}  // namespace Pebblegrid
