#include <gmock/gmock.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/CloneMemory.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "support/platform/Frames.h"

namespace {

using Platform::detail::CloneMemory;

struct Mark : Component {
  int value = 0;
  std::vector<int> load = std::vector<int>(8, 7);
};

/// A piece as the pools make them: a root and a few children, each with components, referring to each other.
Node& MakeTemplate() {
  Node& root = Node::CreateInactive("Template");
  root.Add<Mark>().value = 1;
  for (int i = 0; i < 3; ++i) {
    Node& child = root.AddChild("Child" + std::to_string(i));
    child.Add<Mark>().value = 10 + i;
    child.AddChild("Below").Add<Mark>().value = 20 + i;
  }
  return root;
}

size_t Slabs() { return CloneMemory::Now().slabs; }

int Sum(Node& node) {
  int sum = 0;
  node.Walk(Include::Inactive, [&](Node& at) {
    for (const Mark* mark : at.GetAll<Mark>()) sum += mark->value + mark->load.at(7);
  });
  return sum;
}

void DestroyAndWait(Node& node) {
  const Ref<Node> gone = node;
  node.Destroy();
  ASSERT_TRUE(StepUntil([&] { return !gone; }));
}

// The slab a thread fills is let go, so that a slab's life is its objects' alone.
struct CloneMemoryTest : testing::Test {
  void SetUp() override {
    CloneMemory::EndSlab();
    before = Slabs();
  }
  void TearDown() override {
    CloneMemory::EndSlab();
    EXPECT_EQ(Slabs(), before);
  }
  size_t before = 0;
};

TEST_F(CloneMemoryTest, ACopyLiesTogetherAndItsObjectsGoAloneWhileTheRestLive) {
  Node& original = MakeTemplate();
  Node& copy = original.Clone();
  CloneMemory::EndSlab();
  EXPECT_EQ(Slabs(), before + 1);
  const auto* first = reinterpret_cast<const std::byte*>(&copy);
  copy.Walk(Include::Inactive, [&](Node& at) {
    EXPECT_LT(std::abs(reinterpret_cast<const std::byte*>(&at) - first), 64 << 10);
    EXPECT_LT(std::abs(reinterpret_cast<const std::byte*>(at.Get<Mark>()) - first), 64 << 10);
  });
  // What is added or made later is the heap's.
  copy.Add<Mark>();
  Node::Create("Plain").Add<Mark>();
  EXPECT_EQ(Slabs(), before + 1);

  const int whole = Sum(copy);
  DestroyAndWait(copy.Child(1));
  EXPECT_EQ(Sum(copy), whole - 11 - 21 - 14);
  EXPECT_EQ(Slabs(), before + 1);
  DestroyAndWait(copy);
  EXPECT_EQ(Slabs(), before);
  DestroyAndWait(original);
}

TEST_F(CloneMemoryTest, APartMovedOutOfACopyOutlivesItsRootAndAHandleOutlivesThemAll) {
  Node& original = MakeTemplate();
  Node& copy = original.Clone();
  CloneMemory::EndSlab();
  Node& elsewhere = Node::Create("Elsewhere");
  Node& moved = copy.Child(2);
  moved.SetParent(&elsewhere);
  Ref<Mark> held = copy.Child(0).Get<Mark>();

  DestroyAndWait(copy);
  EXPECT_FALSE(held);
  EXPECT_EQ(Sum(elsewhere), 12 + 22 + 14);
  EXPECT_EQ(Slabs(), before + 1);
  DestroyAndWait(elsewhere);
  // Only the handle's anchor is left in the slab now.
  EXPECT_EQ(held.Get(), nullptr);
  EXPECT_EQ(Slabs(), before + 1);
  held = nullptr;
  EXPECT_EQ(Slabs(), before);
  DestroyAndWait(original);
}

TEST_F(CloneMemoryTest, CopiesMadeAndFreedOverAndOverReuseTheirMemory) {
  Node& original = MakeTemplate();
  std::vector<Ref<Node>> live;
  size_t most = 0;
  const size_t spanned = CloneMemory::Now().spanned;
  for (int round = 0; round < 300; ++round) {
    live.push_back(original.Clone());
    // A few at a time live, as a pool's pieces do; the oldest goes first.
    if (live.size() > 20) {
      DestroyAndWait(*live.front());
      live.erase(live.begin());
    }
    most = std::max(most, Slabs());
  }
  EXPECT_LE(most, before + 4);
  // Slabs that emptied are taken again.
  EXPECT_LE(CloneMemory::Now().spanned, spanned + 4 * (64 << 10));
  for (const Ref<Node>& node : live) node->Destroy();
  ASSERT_TRUE(StepUntil([&] { return !live.back(); }));
  DestroyAndWait(original);
}

struct Plain : Object {
  std::array<int, 20> payload{};
};

// A copy may be freed on another thread than the one that made it, while that one goes on making more.
TEST_F(CloneMemoryTest, ObjectsFreedOnAnotherThreadWhileTheirSlabFillsGoWithIt) {
  constexpr int kObjects = 20000;
  std::vector<std::atomic<Plain*>> handed(kObjects);
  std::thread maker([&] {
    const CloneMemory together;
    for (int i = 0; i < kObjects; ++i) {
      auto* plain = new Plain;
      plain->payload.back() = i;
      handed[i].store(plain, std::memory_order_release);
    }
  });
  int wrong = 0;
  for (int i = 0; i < kObjects; ++i) {
    Plain* plain = nullptr;
    while (!(plain = handed[i].load(std::memory_order_acquire))) std::this_thread::yield();
    wrong += plain->payload.back() != i;
    delete plain;
  }
  maker.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
