/*
 * Checks how the module's single-instance helpers find, make and give up their one object. Looking
 * with Find makes nothing, while Instance on a manager or plain singleton creates the object when
 * none exists; the asset variant only finds what has been loaded. The node-based cases also depend
 * on frames, since a copy's removal and the move into the persistent scene are checked after
 * stepping.
 */
#include <gmock/gmock.h>

#include "Larchway.Module.Template/core/FirstLoadGame.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Larchway.Module.Template/core/Singleton.h"
#include "Larchway.Module.Template/core/SingletonScriptableObject.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "support/platform/Frames.h"

namespace {

class Manager : public MonoSingleton<Manager> {
public:
  int value = 0;
};

struct Counter {
  Counter() { ++made; }
  static inline int made = 0;
};

struct ListAsset : SingletonScriptableObject<ListAsset> {
  int entries = 3;
};

TEST(MonoSingleton, AManagerThatNoSceneHoldsIsMadeOnceAndOutlivesTheScene) {
  // Find has to come before Instance: it only looks, whereas Instance would make the manager and
  // the null could no longer be seen.
  EXPECT_EQ(Manager::Find(), nullptr);
  Manager& made = Manager::Instance();
  EXPECT_EQ(&Manager::Instance(), &made);
  EXPECT_TRUE(Scenes::IsPersistent(made.GetNode()));
  EXPECT_TRUE(Manager::IsLive());

  Scenes::Register("Next", [](Node&) {});
  Scenes::Load("Next");
  StepFrames(2);
  EXPECT_EQ(&Manager::Instance(), &made);
}

TEST(MonoSingleton, ACopyRemovesItselfAndTheNextLookUpFindsTheFirstAgain) {
  Node& first = Node::Create("First");
  Manager& original = first.Add<Manager>();
  original.value = 7;
  EXPECT_EQ(&Manager::Instance(), &original);

  Node& second = Node::Create("Second");
  second.Add<Manager>();
  StepFrames();
  // The copy's component is gone but not its node, and its going cleared the registration.
  EXPECT_EQ(second.Get<Manager>(), nullptr);
  EXPECT_FALSE(second.IsDestroyPending());
  EXPECT_FALSE(Manager::IsLive());
  // The 7 shows that the look-up found the first manager again; a newly made one would hold 0.
  EXPECT_EQ(Manager::Instance().value, 7);

  first.Destroy();
  StepFrames();
  EXPECT_EQ(Manager::Find(), nullptr);
  Node& third = Node::Create("Third");
  Manager& replacement = third.Add<Manager>();
  EXPECT_EQ(&Manager::Instance(), &replacement);
}

TEST(Singleton, IsMadeOnceOnFirstUse) {
  // The count is static and outlives any one Counter, so it is zeroed for the 1 below to count
  // this test's construction alone.
  Counter::made = 0;
  EXPECT_EQ(Singleton<Counter>::Find(), nullptr);
  Counter& instance = Singleton<Counter>::Instance();
  EXPECT_EQ(&Singleton<Counter>::Instance(), &instance);
  EXPECT_EQ(Counter::made, 1);
}

TEST(SingletonScriptableObject, IsNullUntilLoadedAndLooksAgainEachTime) {
  EXPECT_EQ(ListAsset::Instance(), nullptr);
  const auto asset = std::make_shared<ListAsset>();
  DataAssets::Load(asset);
  EXPECT_EQ(ListAsset::Instance(), asset.get());

  DataAssets::Unload(*asset);
  const auto other = std::make_shared<ListAsset>();
  DataAssets::Load(other);
  // The first is still held here, so the cache keeps it until it is really gone.
  EXPECT_EQ(ListAsset::Instance(), asset.get());
}

TEST(FirstLoadGame, ASecondRootRemovesItselfWholly) {
  const auto makeRoot = [] {
    Node& root = Node::Create("Root");
    root.tag = std::string(FirstLoadGame::kRootTag);
    root.AddChild("Managers");
    root.Add<FirstLoadGame>();
    return Ref<Node>(root);
  };
  const Ref<Node> first = makeRoot();
  const Ref<Node> second = makeRoot();
  EXPECT_FALSE(first->IsDestroyPending());
  // No frame has passed, so the root marks its node for destruction as soon as the component is
  // added.
  EXPECT_TRUE(second->IsDestroyPending());
}

TEST(DontDestoryObject, MovesItsNodeIntoThePersistentSceneOnItsFirstFrame) {
  Node& node = Node::Create("Keeper");
  node.Add<DontDestoryObject>();
  EXPECT_FALSE(Scenes::IsPersistent(node));
  StepFrames();
  EXPECT_TRUE(Scenes::IsPersistent(node));
}

}  // namespace
