#include "Pebblegrid_InGame/board/ObjectGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Platform/core/Routine.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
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

// A shelf whose holder was destroyed with its bins, as under a scene torn down around the pool, parks and reissues
// again under a new one.
TEST_F(Pool, ParksAgainOnceItsHolderIsDestroyed) {
  std::vector<Node*> given;
  for (int i = 0; i < 40; ++i) given.push_back(pool.GenerateObject(coin));
  for (Node* object : given) pool.UnActiveObject(object);
  for (int i = 0; i < 20; ++i) pool.GenerateObject(coin);
  for (int i = 0; i < pool.GetNode().ChildCount(); ++i) pool.GetNode().Child(i).Destroy();
  StepFrames();

  Node* fresh = pool.GenerateObject(coin);
  pool.UnActiveObject(fresh);
  EXPECT_FALSE(fresh->IsActiveInHierarchy());
  EXPECT_EQ(pool.GenerateObject(coin), fresh);
}

/// Counts how often its node comes on.
struct ReadyProbe : Component {
  void OnEnable() override { ++wakings; }
  int wakings = 0;
};
REGISTER_COMPONENT(ReadyProbe);

// Clones made ready for a burst only stand in for those that takes finding none idle would make: the idle ones still
// go first and in their order, and a ready clone sleeps until it is handed out, as a new one would.
TEST_F(Pool, ClonesMadeReadyStandInOnlyForNewOnes) {
  int built = 0;
  const Template counted{"Counted", [&built](Node& root) {
                           ++built;
                           root.Add<ReadyProbe>();
                         }};
  // A take reads the template's scale from its prototype, which is built once.
  counted.Prototype();
  built = 0;
  pool.GenerateInAdvance(counted, 2);
  Node* first = pool.GenerateObject(counted);
  pool.UnActiveObject(first);
  // Two idle, so four asked makes two.
  pool.MakeReady(counted, 4);
  pool.MakeReady(counted, 3);
  EXPECT_EQ(built, 4);
  EXPECT_EQ(pool.IdleCount(counted), 2);

  Node* second = pool.GenerateObject(counted);
  EXPECT_NE(second, first);
  EXPECT_EQ(pool.GenerateObject(counted), first);
  for (int take = 0; take < 2; ++take) {
    Node* ready = pool.GenerateObject(counted);
    EXPECT_EQ(built, 4) << "take " << take;
    EXPECT_TRUE(ready->IsActiveInHierarchy());
    EXPECT_EQ(ready->Get<ReadyProbe>()->wakings, 1) << "take " << take;
  }
  pool.GenerateObject(counted);
  EXPECT_EQ(built, 5);

  // A clone still ready when the pool is cleared goes with the rest.
  pool.MakeReady(counted, 1);
  pool.Clear();
  pool.GenerateObject(counted);
  EXPECT_EQ(built, 7);
}

// What a blast gives back waits, switched off, where it stood until the next frame parks it. Until then nothing tells
// it from one parked at once: its lease is over, it counts as idle, and the takes hand out the same objects in the same
// order. A view given back under its piece is parked before the piece, so a piece taken again brings no old view.
TEST_F(Pool, WhatIsParkedInTheNextFrameIsHandedOutAsIfParkedAtOnce) {
  using enum ObjectGenerator::Parking;
  const Template view{"View", [](Node&) {}};
  enum class Ask { NextFrame, Take, ParkReturned };
  for (const Ask ask : {Ask::NextFrame, Ask::Take, Ask::ParkReturned}) {
    SCOPED_TRACE(static_cast<int>(ask));
    pool.Clear();
    Node& cell = Node::Create("Cell");
    std::vector<Node*> pieces;
    for (int i = 0; i < 3; ++i) {
      pieces.push_back(pool.GenerateObject(coin, &cell));
      pool.GenerateObject(view, pieces.back());
    }
    const Lease<Node> use = pieces[0];
    for (Node* piece : pieces) {
      pool.UnActiveObject(&piece->Child(0), NextFrame);
      pool.UnActiveObject(piece, piece == pieces[1] ? Now : NextFrame);
    }
    EXPECT_FALSE(use);
    EXPECT_FALSE(pieces[0]->IsActiveSelf());
    EXPECT_EQ(pool.IdleCount(coin), 3);
    EXPECT_EQ(pool.IdleCount(view), 3);
    // One given back at once is parked behind those that wait, and they with it.
    EXPECT_NE(pieces[0]->Parent(), &cell);
    EXPECT_EQ(pieces[2]->Parent(), &cell);

    Node& next = Node::Create("Next");
    if (ask == Ask::NextFrame) StepFrames();
    if (ask == Ask::ParkReturned) pool.ParkReturned();
    if (ask != Ask::Take) EXPECT_EQ(cell.ChildCount(), 0);
    for (Node* piece : pieces) {
      ASSERT_EQ(pool.GenerateObject(coin, &next), piece);
      EXPECT_EQ(piece->ChildCount(), 0);
    }
    EXPECT_EQ(cell.ChildCount(), 0);
    cell.Destroy();
    next.Destroy();
  }
}

// Returns that go on while the pool parks the earlier ones, frame after frame, many thousands in all: each is still
// parked in its turn, and the takes hand them out in the order they came back.
TEST_F(Pool, WhatComesBackWhileThePoolParksWaitsItsTurn) {
  using enum ObjectGenerator::Parking;
  constexpr int kFirst = 5000;
  // Fewer than it parks, so that the list moves up to its front while the returns still come.
  constexpr int kEachFrame = ObjectGenerator::kParkedPerFrame * 3 / 4;
  constexpr int kFrames = 48;
  std::vector<Node*> given;
  for (int i = 0; i < kFirst + kEachFrame * kFrames; ++i) given.push_back(pool.GenerateObject(coin));
  for (int i = 0; i < kFirst; ++i) pool.UnActiveObject(given[i], NextFrame);
  for (int frame = 0; frame < kFrames; ++frame) {
    StepFrames();
    for (int i = 0; i < kEachFrame; ++i) pool.UnActiveObject(given[kFirst + frame * kEachFrame + i], NextFrame);
  }
  EXPECT_EQ(pool.IdleCount(coin), std::ssize(given));
  StepFrames(std::ssize(given) / ObjectGenerator::kParkedPerFrame);
  for (Node* object : given) ASSERT_EQ(pool.GenerateObject(coin), object);
}

/// Counts its node's switches, and the frames of a routine of its own.
struct SwitchProbe : Component {
  void OnEnable() override { ++enablings; }
  void OnDisable() override { ++disablings; }
  Routine CountFrames() {
    for (;;) {
      ++frames;
      co_await NextFrame();
    }
  }
  int enablings = 0;
  int disablings = 0;
  int frames = 0;
};
REGISTER_COMPONENT(SwitchProbe);

// A veiled view draws and runs nothing from then on though it stays on, even a part of it switched on meanwhile. Given
// back for later, it leaves its piece at once, so that the piece is switched off without it, and is switched off only
// as it is parked, a bounded number a frame in the order things came back. It comes out of the takes as one switched
// off at once would: in the same order, its parts that draw on again and the one that its template keeps off still off.
TEST_F(Pool, AVeiledViewIsSwitchedOffAsItIsParkedAndComesBackAsBefore) {
  using enum ObjectGenerator::Parking;
  const Template view{"VeiledView", [](Node& root) {
                        root.Add<SwitchProbe>();
                        root.AddChild("Body").Add<SpriteRenderer>();
                        Node& glow = root.AddChild("Glow");
                        glow.Add<SpriteRenderer>();
                        glow.SetActive(false);
                        root.AddChild("Shadow").Add<SpriteRenderer>().SetEnabled(false);
                      }};
  const auto drawn = [](const Node& object, const char* part) {
    return const_cast<Node&>(object).Find(part)->Get<SpriteRenderer>()->IsActiveAndEnabled();
  };
  pool.Clear();
  Node& cell = Node::Create("Cell");
  std::vector<Node*> pieces;
  std::vector<Node*> views;
  // A piece and its view each: more than a frame's parking.
  const int count = ObjectGenerator::kParkedPerFrame / 2 + 3;
  for (int i = 0; i < count; ++i) {
    pieces.push_back(pool.GenerateObject(coin, &cell));
    views.push_back(pool.GenerateObject(view, pieces.back()));
    views.back()->Get<SwitchProbe>()->StartRoutine(views.back()->Get<SwitchProbe>()->CountFrames());
  }
  SwitchProbe& first = *views.front()->Get<SwitchProbe>();
  SwitchProbe& last = *views.back()->Get<SwitchProbe>();
  for (Node* object : views) pool.Veil(*object);
  StepFrames();
  views.front()->Find("Glow")->SetActive(true);
  EXPECT_TRUE(views.front()->IsActiveInHierarchy());
  EXPECT_FALSE(drawn(*views.front(), "Body"));
  EXPECT_FALSE(drawn(*views.front(), "Glow"));
  EXPECT_EQ(first.frames, 1);
  EXPECT_EQ(first.disablings, 0);

  for (int i = 0; i < count; ++i) {
    pool.UnActiveObject(*views[i], Later);
    pool.UnActiveObject(*pieces[i], NextFrame);
  }
  EXPECT_EQ(pool.IdleCount(view), count);
  EXPECT_FALSE(pieces.front()->IsActiveInHierarchy());
  EXPECT_EQ(pieces.front()->ChildCount(), 0);
  EXPECT_TRUE(views.front()->IsActiveInHierarchy());
  EXPECT_EQ(first.disablings, 0);

  StepFrames();
  EXPECT_FALSE(views.front()->IsActiveInHierarchy());
  EXPECT_EQ(first.disablings, 1);
  EXPECT_TRUE(views.back()->IsActiveInHierarchy());
  EXPECT_EQ(last.disablings, 0);

  // The take reaches those still waiting, in their order.
  Node& next = Node::Create("Next");
  for (Node* object : views) {
    ASSERT_EQ(pool.GenerateObject(view, &next), object);
    const SwitchProbe& probe = *object->Get<SwitchProbe>();
    EXPECT_EQ(probe.disablings, 1);
    EXPECT_EQ(probe.enablings, 2);
    EXPECT_TRUE(drawn(*object, "Body"));
    EXPECT_FALSE(drawn(*object, "Shadow"));
  }
  EXPECT_TRUE(drawn(*views.front(), "Glow"));
  EXPECT_EQ(last.disablings, 1);
  for (Node* piece : pieces) ASSERT_EQ(pool.GenerateObject(coin, &next), piece);
  cell.Destroy();
  next.Destroy();
}

// A piece given back in place stays on in its cell with its views, drawing and running nothing, and so do they; the
// views are parked before it, and each is switched off only as it is parked, a bounded number a frame. What is not
// the pool's under it is switched off at once. A take reaches those that wait, in their order, and so do a level's end
// and a `Clear`.
TEST_F(Pool, APieceGivenBackInPlaceWaitsWithItsViewsAndIsSwitchedOffAsItIsParked) {
  using enum ObjectGenerator::Parking;
  const Template piece{"LeavingPiece", [](Node& root) { root.Add<SwitchProbe>(); }};
  const Template view{"LeavingView", [](Node& root) {
                        root.Add<SwitchProbe>();
                        root.AddChild("Body").Add<SpriteRenderer>();
                      }};
  enum class Then { Frames, Take, LevelEnd, Clear };
  for (const Then then : {Then::Frames, Then::Take, Then::LevelEnd, Then::Clear}) {
    SCOPED_TRACE(static_cast<int>(then));
    pool.Clear();
    Node& cell = Node::Create("Cell");
    std::vector<Node*> pieces;
    std::vector<Node*> views;
    // Two views a piece: more than a frame's parking.
    const int count = ObjectGenerator::kParkedPerFrame / 3 + 2;
    for (int i = 0; i < count; ++i) {
      pieces.push_back(pool.GenerateObject(piece, &cell));
      for (int j = 0; j < 2; ++j) views.push_back(pool.GenerateObject(view, pieces.back()));
      SwitchProbe& probe = *pieces.back()->Get<SwitchProbe>();
      probe.StartRoutine(probe.CountFrames());
    }
    const auto probe = [](const Node* object) -> const SwitchProbe& { return *object->Get<SwitchProbe>(); };
    const auto body = [](Node* object) { return object->Find("Body")->Get<SpriteRenderer>(); };
    for (Node* object : views) pool.Veil(*object);
    // Destroyed at the end of the frame.
    Node* const stranger = then == Then::Frames ? &Node::Create("Stranger", pieces.front()) : nullptr;
    const Ref<Node> strangerLeft = stranger;
    const Lease<Node> viewUse = views.front();
    for (Node* object : pieces) pool.UnActiveObject(*object, InPlace);
    EXPECT_FALSE(viewUse);
    if (stranger) EXPECT_FALSE(stranger->IsActiveInHierarchy());
    EXPECT_EQ(cell.ChildCount(), count);
    EXPECT_EQ(views.front()->Parent(), pieces.front());
    EXPECT_TRUE(pieces.front()->IsActiveInHierarchy());
    EXPECT_TRUE(views.front()->IsActiveInHierarchy());
    EXPECT_FALSE(body(views.front())->IsActiveAndEnabled());
    EXPECT_EQ(pool.IdleCount(piece), count);
    EXPECT_EQ(pool.IdleCount(view), 2 * count);
    EXPECT_EQ(probe(pieces.front()).disablings, 0);
    EXPECT_EQ(probe(views.front()).disablings, 0);

    Node& next = Node::Create("Next");
    if (then == Then::Frames) {
      StepFrames();
      EXPECT_EQ(probe(pieces.front()).frames, 1);
      EXPECT_FALSE(strangerLeft);
      EXPECT_EQ(probe(pieces.front()).disablings, 1);
      EXPECT_EQ(pieces.front()->ChildCount(), 0);
      EXPECT_NE(pieces.front()->Parent(), &cell);
      EXPECT_EQ(probe(pieces.back()).disablings, 0);
      EXPECT_EQ(probe(pieces.back()).frames, 1);
      EXPECT_EQ(views.back()->Parent(), pieces.back());
    }
    if (then == Then::LevelEnd) pool.ReturnActivatingObjects();
    if (then == Then::Clear) {
      const std::vector<Ref<Node>> made(pieces.begin(), pieces.end());
      pool.Clear();
      StepFrames();
      EXPECT_TRUE(std::ranges::none_of(made, [](const Ref<Node>& object) { return bool(object); }));
    } else {
      for (Node* object : pieces) {
        ASSERT_EQ(pool.GenerateObject(piece, &next), object);
        EXPECT_EQ(object->ChildCount(), 0);
        EXPECT_EQ(probe(object).disablings, 1);
        EXPECT_EQ(probe(object).frames, 1);
      }
      for (Node* object : views) {
        ASSERT_EQ(pool.GenerateObject(view, &next), object);
        EXPECT_EQ(probe(object).disablings, 1);
        EXPECT_TRUE(body(object)->IsActiveAndEnabled());
      }
    }
    cell.Destroy();
    next.Destroy();
    StepFrames();
  }
}

// A view of the pool held inside a veiled one, such as an effect on a piece, is veiled with it: given back on its own
// before its holder is parked, it still draws at its next use.
TEST_F(Pool, AViewGivenBackFromInsideAVeiledOneDrawsAtItsNextUse) {
  using enum ObjectGenerator::Parking;
  const Template outer{"Holder", [](Node& root) { root.AddChild("Body").Add<SpriteRenderer>(); }};
  const Template inner{"Held", [](Node& root) { root.Add<SpriteRenderer>(); }};
  for (const ObjectGenerator::Parking parking : {Now, Later}) {
    SCOPED_TRACE(static_cast<int>(parking));
    pool.Clear();
    Node& cell = Node::Create("Cell");
    Node& holder = *pool.GenerateObject(outer, &cell);
    Node& held = *pool.GenerateObject(inner, &holder);
    pool.Veil(holder);
    EXPECT_FALSE(held.Get<SpriteRenderer>()->IsActiveAndEnabled());
    pool.UnActiveObject(held);
    pool.UnActiveObject(holder, parking);
    StepFrames();

    Node& next = Node::Create("Next");
    ASSERT_EQ(pool.GenerateObject(inner, &next), &held);
    EXPECT_TRUE(held.Get<SpriteRenderer>()->IsActiveAndEnabled());
    ASSERT_EQ(pool.GenerateObject(outer, &next), &holder);
    EXPECT_TRUE(holder.Find("Body")->Get<SpriteRenderer>()->IsActiveAndEnabled());
    cell.Destroy();
    next.Destroy();
    StepFrames();
  }
}

// A part that draws destroyed while its view is veiled, alone or with its node, is passed over as the view comes back,
// however the view is given back; the others draw again.
TEST_F(Pool, AVeiledViewComesBackDrawingButForAPartDestroyedMeanwhile) {
  using enum ObjectGenerator::Parking;
  const Template view{"ThreePartView", [](Node& root) {
                        for (const char* name : {"Body", "Gone", "Shine"}) root.AddChild(name).Add<SpriteRenderer>();
                      }};
  const auto drawn = [](Node& object, const char* part) {
    return object.Find(part)->Get<SpriteRenderer>()->IsActiveAndEnabled();
  };
  for (const bool isNodeDestroyed : {false, true}) {
    for (const ObjectGenerator::Parking parking : {Now, Later}) {
      SCOPED_TRACE(testing::Message() << "node destroyed " << isNodeDestroyed << ", parking "
                                      << static_cast<int>(parking));
      pool.Clear();
      Node& cell = Node::Create("Cell");
      Node& object = *pool.GenerateObject(view, &cell);
      pool.Veil(object);
      Node& gone = *object.Find("Gone");
      if (isNodeDestroyed)
        gone.Destroy();
      else
        gone.Get<SpriteRenderer>()->Destroy();
      StepFrames();
      pool.UnActiveObject(object, parking);
      StepFrames();

      Node& next = Node::Create("Next");
      ASSERT_EQ(pool.GenerateObject(view, &next), &object);
      EXPECT_TRUE(drawn(object, "Body"));
      EXPECT_TRUE(drawn(object, "Shine"));
      EXPECT_EQ(object.ChildCount(), isNodeDestroyed ? 2 : 3);
      cell.Destroy();
      next.Destroy();
      StepFrames();
    }
  }
}

// A view of a few nodes is veiled through the parts that its record keeps of it, as long as it keeps the shape that it
// was made with: whatever was added to it, taken out of it, destroyed or put in another order since it was made, also
// where as many came as went, or a routine that one of its nodes runs, and it is veiled as before, every part that
// draws in it off, a node taken out left as it is.
TEST_F(Pool, AViewChangedSinceItWasMadeIsVeiledAsItIsNow) {
  using enum ObjectGenerator::Parking;
  const Template view{"SmallView", [](Node& root) {
                        root.AddChild("Body").Add<SpriteRenderer>();
                        Node& shine = root.AddChild("Shine");
                        shine.Add<SpriteRenderer>();
                        shine.SetActive(false);
                      }};
  enum class Change {
    None,
    PartAdded,
    NodeAdded,
    NodeTakenOut,
    NodeDestroyed,
    PartDestroyed,
    PartReplaced,
    NodesReordered,
    RoutineRuns
  };
  for (const Change change :
       {Change::None, Change::PartAdded, Change::NodeAdded, Change::NodeTakenOut, Change::NodeDestroyed,
        Change::PartDestroyed, Change::PartReplaced, Change::NodesReordered, Change::RoutineRuns}) {
    SCOPED_TRACE(static_cast<int>(change));
    pool.Clear();
    Node& cell = Node::Create("Cell");
    Node& elsewhere = Node::Create("Elsewhere");
    Node& object = *pool.GenerateObject(view, &cell);
    Node& body = *object.Find("Body");
    SwitchProbe* probe = nullptr;
    switch (change) {
      case Change::None: break;
      case Change::PartAdded: body.Add<SpriteRenderer>(); break;
      case Change::NodeAdded: object.AddChild("Glow").Add<SpriteRenderer>(); break;
      case Change::NodeTakenOut: body.SetParent(&elsewhere); break;
      case Change::NodeDestroyed: object.Find("Shine")->Destroy(); break;
      case Change::PartDestroyed: body.Get<SpriteRenderer>()->Destroy(); break;
      case Change::PartReplaced:
        body.Get<SpriteRenderer>()->Destroy();
        body.Add<SpriteRenderer>();
        break;
      case Change::NodesReordered: object.Find("Shine")->SetSiblingIndex(0); break;
      case Change::RoutineRuns:
        probe = &body.Add<SwitchProbe>();
        probe->StartRoutine(probe->CountFrames());
        break;
    }
    StepFrames();
    pool.Veil(object);
    StepFrames(2);
    object.Walk(Include::Inactive, [](Node& node) {
      for (SpriteRenderer* part : node.GetAll<SpriteRenderer>()) EXPECT_FALSE(part->IsEnabled()) << node.Path();
    });
    if (change == Change::NodeTakenOut) EXPECT_TRUE(body.Get<SpriteRenderer>()->IsActiveAndEnabled());
    if (probe) EXPECT_EQ(probe->frames, 2);

    pool.UnActiveObject(object, Later);
    StepFrames();
    Node& next = Node::Create("Next");
    ASSERT_EQ(pool.GenerateObject(view, &next), &object);
    object.Walk(Include::Inactive, [](Node& node) {
      for (SpriteRenderer* part : node.GetAll<SpriteRenderer>()) EXPECT_TRUE(part->IsEnabled()) << node.Path();
    });
    cell.Destroy();
    elsewhere.Destroy();
    next.Destroy();
    StepFrames();
  }
}

// A return at once while a blast's views wait parks only what must go before it: the earlier returns of its own
// template, in their order, or everything where one of them waits inside it. The others keep to a frame's budget.
TEST_F(Pool, AReturnAtOnceParksOnlyWhatMustGoBeforeIt) {
  using enum ObjectGenerator::Parking;
  const Template view{"WaitingView", [](Node& root) {
                        root.Add<SwitchProbe>();
                        root.AddChild("Body").Add<SpriteRenderer>();
                      }};
  enum class Back { Stranger, SameTemplate, HoldingOneThatWaits };
  for (const Back back : {Back::Stranger, Back::SameTemplate, Back::HoldingOneThatWaits}) {
    SCOPED_TRACE(static_cast<int>(back));
    pool.Clear();
    Node& cell = Node::Create("Cell");
    std::vector<Node*> views;
    const int count = 3 * ObjectGenerator::kParkedPerFrame;
    for (int i = 0; i < count; ++i) views.push_back(pool.GenerateObject(view, &cell));
    Node* other = pool.GenerateObject(back == Back::SameTemplate ? view : coin, &cell);
    Node* inside = back == Back::HoldingOneThatWaits ? pool.GenerateObject(coin, other) : nullptr;
    for (Node* object : views) pool.UnActiveObject(*object, Later);
    if (inside) pool.UnActiveObject(*inside, NextFrame);
    StepFrames();
    const auto switchedOff = [&views] {
      return std::ranges::count_if(views, [](Node* object) { return object->Get<SwitchProbe>()->disablings > 0; });
    };
    ASSERT_EQ(switchedOff(), ObjectGenerator::kParkedPerFrame);

    pool.UnActiveObject(*other, Now);
    EXPECT_NE(other->Parent(), &cell);
    if (inside) EXPECT_NE(inside->Parent(), other);
    EXPECT_EQ(switchedOff(), back == Back::Stranger ? ObjectGenerator::kParkedPerFrame : count);
    Node& next = Node::Create("Next");
    for (Node* object : views) ASSERT_EQ(pool.GenerateObject(view, &next), object);
    if (inside) EXPECT_EQ(pool.GenerateObject(coin, &next), inside);
    EXPECT_EQ(pool.GenerateObject(back == Back::SameTemplate ? view : coin, &next), other);
    cell.Destroy();
    next.Destroy();
  }
}

// Objects handed out ahead of a burst of takes come out of those takes in the order that the pool would have handed
// them out, at their parent's origin and switched on once; any not taken are again the first idle ones when
// everything is taken back.
TEST_F(Pool, WhatIsHandedOutAheadComesOutOfTheNextTakesInThePoolsOrder) {
  const Template counted{"Counted", [](Node& root) {
                           root.Add<ReadyProbe>();
                           root.SetLocalScale(2);
                         }};
  std::vector<Node*> made;
  for (int i = 0; i < 5; ++i) made.push_back(pool.GenerateObject(counted));
  for (Node* object : made) pool.UnActiveObject(object);
  pool.TakeAhead(counted, 3);
  pool.TakeAhead(counted, 3);
  EXPECT_EQ(pool.IdleCount(counted), 5);
  EXPECT_TRUE(made[0]->IsActiveInHierarchy());

  Node& cell = Node::Create("Cell");
  cell.SetLocalPosition({7, 7, 0});
  ASSERT_EQ(pool.GenerateObject(counted, &cell), made[0]);
  EXPECT_EQ(made[0]->Parent(), &cell);
  EXPECT_EQ(made[0]->Position(), cell.Position());
  EXPECT_EQ(made[0]->LocalScale(), Vec3(2));
  EXPECT_EQ(made[0]->Get<ReadyProbe>()->wakings, 2);

  pool.ReturnActivatingObjects();
  EXPECT_FALSE(made[1]->IsActiveSelf());
  for (const int expected : {1, 2, 3, 4, 0}) ASSERT_EQ(pool.GenerateObject(counted), made[expected]) << expected;
}

// Those handed out ahead may stand in the parents of their takes beforehand: each take into such a parent gets the one
// placed there, switched on once, and a take into another parent gets what it would have got of the rest. Those that
// no take reached go back to the front of the ones handed out ahead, in their order.
TEST_F(Pool, WhatIsPlacedAheadIsTakenInItsParentAndWhatIsLeftGoesBackInOrder) {
  const Template counted{"Counted", [](Node& root) {
                           root.Add<ReadyProbe>();
                           root.SetLocalScale(2);
                         }};
  pool.Clear();
  std::vector<Node*> made;
  for (int i = 0; i < 6; ++i) made.push_back(pool.GenerateObject(counted));
  for (Node* object : made) pool.UnActiveObject(object);
  pool.TakeAhead(counted, 4);
  Node& a = Node::Create("A");
  Node& b = Node::Create("B");
  Node& c = Node::Create("C");
  Node& other = Node::Create("Other");
  c.SetLocalPosition({7, 7, 0});
  const std::vector<Node*> parents{&a, nullptr, &b, &c};
  pool.PlaceAhead(counted, parents);
  EXPECT_EQ(made[0]->Parent(), &a);
  EXPECT_EQ(made[2]->Parent(), &c);
  EXPECT_EQ(pool.IdleCount(counted), 6);

  ASSERT_EQ(pool.GenerateObject(counted, &other), made[3]);
  ASSERT_EQ(pool.GenerateObject(counted, &a), made[0]);
  ASSERT_EQ(pool.GenerateObject(counted, &c), made[2]);
  EXPECT_EQ(made[2]->Position(), c.Position());
  EXPECT_EQ(made[2]->LocalScale(), Vec3(2));
  EXPECT_EQ(made[2]->Get<ReadyProbe>()->wakings, 2);

  pool.TakeBackPlaced(counted);
  EXPECT_NE(made[1]->Parent(), &b);
  ASSERT_EQ(pool.GenerateObject(counted, &b), made[1]);
  EXPECT_EQ(pool.GenerateObject(counted, &b), made[4]);
  for (Node* node : {&a, &b, &c, &other}) node->Destroy();
}

// One given back while it stands placed, as under a board torn down in between, is idle again and no longer placed:
// neither a take into its old parent nor the taking back of the rest hands it out a second time.
TEST_F(Pool, OnePlacedAheadAndGivenBackBeforeItsTakeIsHandedOutOnlyOnce) {
  pool.Clear();
  std::vector<Node*> made;
  for (int i = 0; i < 3; ++i) made.push_back(pool.GenerateObject(coin));
  for (Node* object : made) pool.UnActiveObject(object);
  pool.TakeAhead(coin, 2);
  Node& a = Node::Create("A");
  Node& b = Node::Create("B");
  const std::vector<Node*> parents{&a, &b};
  pool.PlaceAhead(coin, parents);
  ASSERT_EQ(made[0]->Parent(), &a);
  pool.UnActiveObject(made[0]);
  EXPECT_EQ(pool.IdleCount(coin), 3);

  pool.TakeBackPlaced(coin);
  std::vector<Node*> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(pool.GenerateObject(coin, &a));
  std::ranges::sort(taken);
  EXPECT_EQ(std::ranges::adjacent_find(taken), taken.end());
  a.Destroy();
  b.Destroy();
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

// Objects given back for the next frame and destroyed before their parking: the pool keeps no handle of what waits, so
// it must tell them from the objects made since at their addresses, which are not its to park.
TEST_F(Pool, SkipsWhatWasDestroyedWhileItWaitedThoughAnotherStandsAtItsPlace) {
  const Template gem{"Gem", [](Node& root) { root.SetLocalScale(3); }};
  pool.Clear();
  constexpr int kLost = 40;
  std::vector<Node*> given;
  for (int i = 0; i < ObjectGenerator::kParkedPerFrame + kLost; ++i) given.push_back(pool.GenerateObject(coin));
  for (Node* object : given) pool.UnActiveObject(*object, ObjectGenerator::Parking::NextFrame);
  // The last ones are still waiting as the frame's end destroys them.
  std::vector<std::uintptr_t> lostAt;
  for (Node* object : std::span(given).last(kLost)) {
    lostAt.push_back(reinterpret_cast<std::uintptr_t>(object));
    object->Destroy();
  }
  StepFrames();
  std::vector<Ref<Node>> gems;
  for (int i = 0; i < kLost; ++i) gems.emplace_back(pool.GenerateObject(gem));
  const bool isAnyAtALostPlace = std::ranges::any_of(gems, [&lostAt](const Ref<Node>& object) {
    return std::ranges::find(lostAt, reinterpret_cast<std::uintptr_t>(object.Get())) != lostAt.end();
  });

  StepFrames();
  EXPECT_EQ(pool.IdleCount(coin), ObjectGenerator::kParkedPerFrame);
  for (const Ref<Node>& object : gems) {
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_EQ(pool.GetOriginObject(object), gem);
  }
  for (int i = 0; i < ObjectGenerator::kParkedPerFrame; ++i) ASSERT_EQ(pool.GenerateObject(coin), given[i]);
  // Where the memory allocator kept the freed places back (a sanitized build), the gems stand elsewhere.
  if (!isAnyAtALostPlace) GTEST_SKIP() << "no gem was made where a lost coin stood";
}

// Hundreds of objects of two templates, some destroyed instead of given back and their records dropped or, in records
// sized ahead, kept; or none destroyed: each live one is still known by its template, goes back to its own shelf and
// comes out again in the order it went back.
TEST_F(Pool, KnowsEachOfManyObjectsAfterTheDestroyedAreForgotten) {
  struct Case {
    const char* name;
    bool isAnyLost;
    int expected;
  };
  for (const Case& each : {Case{"some destroyed", true, 0}, Case{"none destroyed", false, 0},
                           Case{"some destroyed, records sized ahead", true, 600}}) {
    SCOPED_TRACE(each.name);
    const Template gem{"Gem", [](Node&) {}};
    pool.ExpectMore(each.expected);
    std::vector<Ref<Node>> coins, gems, lost;
    for (int i = 0; i < 300; ++i) {
      coins.emplace_back(pool.GenerateObject(coin));
      gems.emplace_back(pool.GenerateObject(gem));
      if (each.isAnyLost && i % 3 == 0) lost.emplace_back(pool.GenerateObject(coin));
    }
    for (const Ref<Node>& object : lost) object->Destroy();
    StepFrames();
    pool.ForgetDestroyedObjects();

    for (const auto& [objects, origin] : {std::pair(&coins, coin), {&gems, gem}}) {
      for (const Ref<Node>& object : *objects) {
        ASSERT_TRUE(object);
        EXPECT_EQ(pool.GetOriginObject(object), origin);
        pool.UnActiveObject(object);
      }
      EXPECT_EQ(pool.IdleCount(origin), 300);
      for (const Ref<Node>& object : *objects) ASSERT_EQ(pool.GenerateObject(origin), object.Get());
    }
    const Ref<Node> stranger = Node::Create("Stranger");
    EXPECT_FALSE(pool.GetOriginObject(stranger));
    pool.Clear();
  }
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
