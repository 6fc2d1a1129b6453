/*
 * Checks which points colliders contain and in what order a point query returns them. The tests
 * attach colliders to nodes and then move or switch the nodes, since placement, depth and activity
 * come from the node and not from the collider. Queries go through the static AllAt and FirstAt.
 */
#include "Platform/scene/Collider.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "support/platform/Frames.h"

namespace {

using testing::ElementsAre;

TEST(Collider, FollowsItsNodesPlacement) {
  Node& node = Node::Create("Box");
  BoxCollider& box = node.Add<BoxCollider>();
  box.size = {10, 2};
  box.offset = {5, 0};
  node.SetPosition({100, 0, 0});
  node.SetRotation(90);
  node.SetLocalScale(2);
  // The box spans x 0 to 10 and y -1 to 1; doubled, turned a quarter and moved, it covers x 98 to
  // 102 and y 0 to 20.
  EXPECT_TRUE(box.Contains({101, 19}));
  EXPECT_FALSE(box.Contains({101, -1}));
  EXPECT_FALSE(box.Contains({103, 10}));

  box.offset = {};
  node.SetLocalScale(0);
  // A node scaled to nothing leaves no area, so a far point must miss too.
  EXPECT_FALSE(box.Contains({500, 500}));
}

TEST(Collider, APolygonLeavesOutItsNotch) {
  PolygonCollider& polygon = Node::Create("Notched").Add<PolygonCollider>();
  polygon.points = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
  EXPECT_TRUE(polygon.Contains({0.5f, 1}));
  EXPECT_TRUE(polygon.Contains({3.5f, 3}));
  EXPECT_FALSE(polygon.Contains({2, 3}));
  EXPECT_FALSE(polygon.Contains({-1, 1}));
}

TEST(Collider, ThePointTestFindsLiveCollidersNearestFirstAndByTag) {
  Collider& cell = Node::Create("Cell").Add<BoxCollider>();
  Collider& cover = Node::Create("Cover").Add<CircleCollider>();
  cover.GetNode().tag = "Cover";
  cover.GetNode().SetPosition({0, 0, -1});
  EXPECT_THAT(Collider::AllAt({0, 0}), ElementsAre(&cover, &cell));
  // This corner lies about 0.64 from the centre, outside the circle but inside the box.
  EXPECT_THAT(Collider::AllAt({0.45f, 0.45f}), ElementsAre(&cell));
  EXPECT_EQ(Collider::FirstAt({0, 0}, ""), &cell);

  cell.GetNode().SetActive(false);
  cover.GetNode().Destroy();
  StepFrames();
  EXPECT_EQ(Collider::FirstAt({0, 0}), nullptr);
}

TEST(Collider, CollidersAtOneDepthComeInTheOrderTheyWereLastEnabled) {
  std::vector<Collider*> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(&Node::Create(fmt::format("Box{}", i)).Add<BoxCollider>());
  const auto enable = [&](std::initializer_list<int> which, bool isOn) {
    for (const int i : which) boxes[i]->GetNode().SetActive(isOn);
  };
  enable({1, 3}, false);
  enable({1}, true);
  // Box 1 rejoins at the end, behind 5, while box 3 stays off.
  EXPECT_THAT(Collider::AllAt({0, 0}), ElementsAre(boxes[0], boxes[2], boxes[4], boxes[5], boxes[1]));
  // Enough of them go to close the gaps up.
  enable({0, 2, 4}, false);
  EXPECT_THAT(Collider::AllAt({0, 0}), ElementsAre(boxes[5], boxes[1]));
  enable({0, 3}, true);
  enable({5}, false);
  EXPECT_THAT(Collider::AllAt({0, 0}), ElementsAre(boxes[1], boxes[0], boxes[3]));
}

}  // namespace
