/*
 * Exercises the node tree and what hangs on it: component hooks, reparenting, cloning, leases,
 * look-ups by type, templates, scene loads and camera conversion. Test components append words to
 * one shared trace, and TakeTrace reads and empties it, so an expectation covers what ran since
 * the last take. Destruction and the per-frame hooks take effect only as StepFrames runs, which
 * makes the order of change, step and check part of each test. Where an expected result is too
 * large to spell out, a test compares with a reference: a plain vector for child order,
 * dynamic_cast for look-ups, a hand-kept model for the order of hooks.
 */
#include <gmock/gmock.h>

#include <random>

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Time.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/scene/Template.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

// Shared by the hooks of the components below. Each word ends in a space, so the words of several
// components can be joined and an expected string ends in a space too.
ProcessState<std::string> trace;

// The overrides are private, yet they still run, because a virtual call checks access on the class
// it is made through and not on the one that overrides.
class Tracer : public Component {
  void Awake() override { *trace += "awake "; }
  void OnEnable() override { *trace += "enable "; }
  void Start() override { *trace += "start "; }
  void FixedUpdate() override { *trace += "fixed "; }
  void Update() override { *trace += "update "; }
  void LateUpdate() override { *trace += "late "; }
  void OnDisable() override { *trace += "disable "; }
  void OnDestroy() override { *trace += "destroy "; }
};

struct Link : Component {
  void Count() { ++count; }

  Ref<Node> target;
  std::vector<Ref<Link>> peers;
  int count = 0;
  Event<> onTouch;
  // The names listed here are the ones a template's text may set. A misspelt one, such as "cuont"
  // for count, is refused as no such field. onTouch is not listed, so text cannot reach it.
  DESCRIBE(Link, target, peers, count)
};
// Lets a template's text name the class as "Link" under "components"; an unknown name there is a
// fault.
REGISTER_COMPONENT(Link);

// Empties the trace as it reads it. A step whose words are not taken leaves them in front of what
// the next expectation sees.
std::string TakeTrace() { return std::exchange(*trace, ""); }

// Only reads the text; nodes come with Instantiate. A test of faults has to wrap both calls, since
// either may be the one that throws.
Template FromText(std::string_view text) { return Read<Template>(JsonReader::Parse(text, "text")); }

TEST(Node, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  const Ref<Node> node = Node::CreateInactive("Node");
  node->AddChild("Child").Add<Tracer>();
  // The part sits on a child that is itself on, but the node above is off, and that alone keeps it
  // from waking.
  EXPECT_EQ(TakeTrace(), "");
  node->SetActive(true);
  StepFrames();
  // One step runs the first fixed update, update and late update, with Start once before them.
  EXPECT_EQ(TakeTrace(), "awake enable start fixed update late ");

  node->Destroy();
  // Destroy only marks the node: the handle leads to it until the frame has ended.
  EXPECT_TRUE(node);
  Time::SetScale(0);
  StepFrames();
  // At time scale 0 no fixed step falls due, so "fixed" is absent, while update and late update
  // still run. The node goes dark and is destroyed after them, in the same frame.
  EXPECT_EQ(TakeTrace(), "update late disable destroy ");
  EXPECT_FALSE(node);
}

// A part switched before it has woken: under a node that is off it sleeps on until the node comes on, and within an
// activation whose wakes have not reached it yet it wakes then, inside the hook that switched it.
TEST(Node, APartSwitchedBeforeItWokeWakesOnlyOnceItsNodeIsOnAndThenAtOnce) {
  struct Sleeper : Component {
    void Awake() override {
      *trace += GetNode().name + ":awake ";
      // Switches the other part in the middle of this Awake. The "woke" word that follows shows
      // whether the other part's wake ran nested inside this one or was put off until later.
      if (switches) switches->SetEnabled(!switches->IsEnabled());
      *trace += GetNode().name + ":woke ";
    }
    void OnEnable() override { *trace += GetNode().name + ":enable "; }
    Sleeper* switches = nullptr;
  };
  const Ref<Node> root = Node::CreateInactive("Root");
  Sleeper& first = root->AddChild("first").Add<Sleeper>();
  Sleeper& second = root->AddChild("second").Add<Sleeper>();
  // Two switches bring the part back to enabled, so it has been through both states without waking
  // and still counts as on when the root is activated.
  for (int round = 0; round < 2; ++round) second.SetEnabled(!second.IsEnabled());
  EXPECT_EQ(TakeTrace(), "");

  first.switches = &second;
  root->SetActive(true);
  // The first part switches the second off before the activation reaches it. The second wakes
  // there and then, between the two words of the first, but gets no enable since it is now off.
  // The activation must not wake it again later.
  EXPECT_EQ(TakeTrace(), "first:awake second:awake second:woke first:woke first:enable ");
  second.SetEnabled(true);
  // Only the enable is left to run, as the part has already woken.
  EXPECT_EQ(TakeTrace(), "second:enable ");

  // Added to a node that is on, a part wakes at once; to one that is off, once the node comes on.
  root->AddChild("late").Add<Sleeper>();
  Node& off = Node::CreateInactive("waiting", root.Get());
  off.Add<Sleeper>().SetEnabled(false);
  EXPECT_EQ(TakeTrace(), "late:awake late:woke late:enable ");
  off.SetActive(true);
  // Waking depends on the node alone: a part that is disabled wakes with its node but is not
  // enabled.
  EXPECT_EQ(TakeTrace(), "waiting:awake waiting:woke ");
  root->Destroy();
  StepFrames();
}

// Parts that run no hook as they come on or go off, on a node with nothing below it and on one with a child: each
// starts once, ticks only while its node is on, and its routines end when the node goes off.
TEST(Node, APartWithoutHooksOfSwitchingTicksOnlyWhileItsNodeIsOnWithOrWithoutChildren) {
  struct Ticker : Component {
    void Start() override { *trace += "start "; }
    void Update() override { *trace += "update "; }
    // Never finishes by itself, so if "tick" stops appearing, the routine was ended from outside.
    Routine Ticks() {
      for (;;) {
        co_await NextFrame();
        *trace += "tick ";
      }
    }
  };
  for (const bool hasChild : {false, true}) {
    SCOPED_TRACE(hasChild ? "with a child" : "alone");
    const Ref<Node> root = Node::Create("Root");
    Node& part = Node::CreateInactive("Part", root.Get());
    if (hasChild) part.AddChild("Child");
    Ticker& ticker = part.Add<Ticker>();
    Ticker& second = part.Add<Ticker>();
    second.SetEnabled(false);
    StepFrames();
    // The node is off, so the step runs neither part, though the first is enabled.
    EXPECT_EQ(TakeTrace(), "");
    part.SetActive(true);
    EXPECT_TRUE(ticker.IsActiveAndEnabled());
    EXPECT_FALSE(second.IsActiveAndEnabled());
    StepFrames();
    // The second part is disabled and adds nothing, so there is one start and one update.
    EXPECT_EQ(TakeTrace(), "start update ");
    ticker.StartRoutine(ticker.Ticks());
    StepFrames();
    // StartRoutine runs the body up to its first wait, which writes nothing. The frame after
    // resumes it once, behind the update hooks.
    EXPECT_EQ(TakeTrace(), "update tick ");
    part.SetActive(false);
    EXPECT_FALSE(ticker.IsActiveAndEnabled());
    StepFrames(2);
    EXPECT_EQ(TakeTrace(), "");
    part.SetActive(true);
    second.SetEnabled(true);
    StepFrames();
    // The one start belongs to the second part, enabled for the first time; the first does not
    // start again. Both update. There is no "tick", because the routine ended with the switch and
    // does not resume when the node returns.
    EXPECT_EQ(TakeTrace(), "start update update ");
    root->Destroy();
    StepFrames();
    // Drops what the last frame wrote, so that the next round begins with an empty trace.
    TakeTrace();
  }
}

TEST(Node, AChildThatItsDyingParentMovesOutLivesOn) {
  struct Rescuer : Component {
    // Runs while the parent is being destroyed and its child is still attached. Moving the child
    // out at this point must take it off the list of what dies.
    void OnDestroy() override { GetNode().Child(0).SetParent(nullptr); }
  };
  Node& parent = Node::Create("Parent");
  parent.Add<Rescuer>();
  parent.AddChild("Child").Add<Tracer>();
  parent.Destroy();
  StepFrames(2);
  // The child went dark with its parent and was enabled again once moved out. The second frame
  // then updates it without another start, and no "destroy" appears. Only the end is compared, as
  // the words before it are the child's ordinary first frame.
  EXPECT_THAT(*trace, testing::EndsWith("disable enable fixed update late "));
}

TEST(Node, AChildLeavesFromAnyPlaceAmongItsSiblingsAndTheRestKeepTheirOrder) {
  for (int count = 1; count <= 6; ++count)
    for (int leaving = 0; leaving < count; ++leaving) {
      Node& parent = Node::Create("Parent");
      std::vector<Node*> children;
      for (int i = 0; i < count; ++i) children.push_back(&parent.AddChild(std::to_string(i)));
      for (int i = 0; i < count; ++i) ASSERT_EQ(children[i]->SiblingIndex(), i) << i << " of " << count;

      Node& elsewhere = Node::Create("Elsewhere");
      children[leaving]->SetParent(&elsewhere);
      // The vector serves as the reference. With four children and number 1 leaving, it holds 0,
      // 2, 3, and their sibling indices must close up to 0, 1, 2.
      children.erase(children.begin() + leaving);
      ASSERT_EQ(parent.Children(), children) << "child " << leaving << " of " << count << " left";
      for (int i = 0; i < count - 1; ++i) ASSERT_EQ(children[i]->SiblingIndex(), i);
      parent.Destroy();
      elsewhere.Destroy();
    }
  // One step clears the trees of all 21 cases, which have been waiting for the end of the frame
  // since their Destroy.
  StepFrames(1);
}

TEST(Node, AChildMovedToAnyPlaceAmongItsSiblingsLeavesTheRestInTheirOrder) {
  for (int count = 1; count <= 5; ++count)
    for (int from = 0; from < count; ++from)
      for (int to = -1; to <= count; ++to) {
        Node& parent = Node::Create("Parent");
        std::vector<Node*> children;
        for (int i = 0; i < count; ++i) children.push_back(&parent.AddChild(std::to_string(i)));
        Node* moved = children[from];
        moved->SetSiblingIndex(to);
        children.erase(children.begin() + from);
        // The index counts places after the child has been taken out, and values outside the range
        // are clamped. Of four children, moving 0 to 2 gives 1, 2, 0, 3; a target of -1 means the
        // front and 4 means the end.
        children.insert(children.begin() + std::clamp(to, 0, count - 1), moved);
        ASSERT_EQ(parent.Children(), children) << "child " << from << " of " << count << " put at " << to;
        for (int i = 0; i < count; ++i) ASSERT_EQ(children[i]->SiblingIndex(), i);
        parent.Destroy();
      }
  StepFrames(1);
}

// A marked subtree loses its mark at any change of its nodes, its parts, their order or a part's first routine, at its
// root or deep inside; what leaves its shape as it was keeps it, and a copy starts unmarked.
TEST(Node, AMarkedShapeIsLostAtAnyChangeBelowItsRootAndKeptThroughAnyOther) {
  struct Sleeper : Component {
    Routine Nap() { co_await NextFrame(); }
  };
  // The order matters to keeps below: the changes that lose the mark stand between None and
  // RootMoved, and those that keep it follow from RootMoved on. Copied has to stay last, as the
  // loop runs up to it.
  enum class Change {
    None,
    ChildAdded,
    ChildTakenOut,
    ChildDestroyed,
    ChildrenReordered,
    PartAdded,
    PartDestroyed,
    RoutineStarted,
    RootMoved,
    SwitchedOffAndOn,
    Placed,
    AroundChanged,
    Copied
  };
  const auto keeps = [](Change change) { return change == Change::None || change >= Change::RootMoved; };
  for (const bool isDeep : {false, true})
    for (int each = 0; each <= static_cast<int>(Change::Copied); ++each) {
      const auto change = static_cast<Change>(each);
      SCOPED_TRACE(testing::Message() << "change " << each << (isDeep ? " deep" : " at the root"));
      // Holder > Root > (A > Deep > (Leaf, Twig)), B; a sleeper on each node of the subtree.
      Node& holder = Node::Create("Holder");
      Node& elsewhere = Node::Create("Elsewhere");
      Node& root = holder.AddChild("Root");
      Node& deep = root.AddChild("A").AddChild("Deep");
      deep.AddChild("Leaf");
      deep.AddChild("Twig");
      root.AddChild("B");
      root.Walk(Include::Inactive, [](Node& node) { node.Add<Sleeper>(); });
      // Marked only after the tree and its sleepers are complete, since adding them is itself a
      // change of shape.
      root.MarkShape();
      // A change made at the deep node must also clear the mark of the root two levels above it.
      Node& at = isDeep ? deep : root;
      switch (change) {
        case Change::None: break;
        case Change::ChildAdded: at.AddChild("New"); break;
        case Change::ChildTakenOut: at.Child(0).SetParent(&elsewhere); break;
        case Change::ChildDestroyed: at.Child(0).Destroy(); break;
        // Both the root and the deep node have two children, so there is a second one to move in
        // either round.
        case Change::ChildrenReordered: at.Child(1).SetSiblingIndex(0); break;
        case Change::PartAdded: at.Add<Sleeper>(); break;
        case Change::PartDestroyed: at.Get<Sleeper>()->Destroy(); break;
        case Change::RoutineStarted: at.Get<Sleeper>()->StartRoutine(at.Get<Sleeper>()->Nap()); break;
        case Change::RootMoved: root.SetParent(&elsewhere); break;
        case Change::SwitchedOffAndOn:
          at.SetActive(false);
          at.SetActive(true);
          // The part is left disabled on purpose: whether a part or node is on does not belong to
          // the shape.
          at.Get<Sleeper>()->SetEnabled(false);
          break;
        case Change::Placed: at.SetLocalPosition(Vec3(3, 4, 0)); break;
        case Change::AroundChanged:
          // These changes happen beside and above the marked root, which they must not touch.
          holder.AddChild("Sibling").Add<Sleeper>();
          holder.Add<Sleeper>().StartRoutine(holder.Get<Sleeper>()->Nap());
          break;
        // The copy is unmarked from the start, while the original keeps its mark through being
        // copied, as the check after the switch confirms.
        case Change::Copied: EXPECT_FALSE(root.Clone(&elsewhere).KeepsMarkedShape()); break;
      }
      // Destroyed children and parts leave only at the end of the frame, so the marks can be
      // judged only after a step.
      StepFrames();
      EXPECT_EQ(root.KeepsMarkedShape(), keeps(change));
      EXPECT_EQ(at.KeepsMarkedShape(), keeps(change));
      holder.Destroy();
      elsewhere.Destroy();
      StepFrames();
    }
}

TEST(Node, ANodeCannotGoUnderItselfAtAnyDepthButAnywhereElse) {
  // Root > A > B > C > D, and Root > E > F.
  Node& root = Node::Create("Root");
  Node& a = root.AddChild("A");
  Node& b = a.AddChild("B");
  Node& c = b.AddChild("C");
  Node& d = c.AddChild("D");
  Node& e = root.AddChild("E");
  Node& f = e.AddChild("F");
  // The node itself, its child and its grandchild are refused alike.
  for (Node* under : {&b, &c, &d}) EXPECT_THROW(b.SetParent(under), std::logic_error) << under->name;
  for (Node* under : {&a, &b, &c, &d}) EXPECT_THROW(a.SetParent(under), std::logic_error) << under->name;
  // A refused move leaves the tree as it was.
  EXPECT_EQ(b.Parent(), &a);
  // C takes D along each time. The targets cover another branch, the root, a sibling of an
  // ancestor and finally A, the parent of B, so no legal move is mistaken for a cycle.
  for (Node* under : {&f, &root, &e, &a}) {
    c.SetParent(under);
    ASSERT_EQ(c.Parent(), under);
  }
  EXPECT_THROW(c.SetParent(&d), std::logic_error);
  d.SetParent(&b);
  b.SetParent(&f);
  // "Untitled" is the name of the scene, with which a path begins. B took only D along, as C now
  // hangs directly under A.
  EXPECT_EQ(b.Path(), "Untitled/Root/E/F/B");
  EXPECT_THAT(b.Children(), testing::ElementsAre(&d));
  root.Destroy();
}

TEST(Node, ACloneThatFailsPartWayLeavesNoCopyBehind) {
  // Static, because a local class cannot use the ordinary local variables of the function around
  // it.
  static int made = 0;
  static int gone = 0;
  struct Counted : Component {
    Counted() = default;
    Counted(const Counted& original) : Component(original) { ++made; }
    // Adds nothing until a copy has been made. The originals die after the checks below, so they
    // do not disturb the count.
    ~Counted() override { gone += made > 0; }
  };
  struct Unique : Component {
    Unique() = default;
    // Without a copy constructor the part cannot be cloned, which makes the clone throw when it
    // gets to it.
    Unique(const Unique&) = delete;
  };
  Node& root = Node::Create("Root");
  root.Add<Counted>();
  for (int i = 0; i < 3; ++i) root.AddChild("Copied").AddChild("Below").Add<Counted>();
  // Placed last, so that the nodes before it have been copied by the time the clone fails.
  root.AddChild("Last").Add<Unique>();
  EXPECT_THROW(root.Clone(), std::logic_error);
  // One copy from the root and one from each of the three "Below" nodes.
  EXPECT_EQ(made, 4);
  // No frame has run since the throw, so the failed clone has to delete its copies at once and not
  // leave them to the end of the frame.
  EXPECT_EQ(gone, 4);
  root.Destroy();
  StepFrames(1);
}

TEST(Node, AnExceptionEndsOnlyItsOwnHook) {
  struct Faulty : Component {
    // The handle is empty, so using it throws inside the hook.
    void Update() override { Ref<Node>()->SetActive(true); }
  };
  const ExpectedLog error("Faulty::Update on Untitled/Node failed: used an empty handle to Node");
  Node& node = Node::Create("Node");
  node.Add<Faulty>();
  node.Add<Tracer>();
  StepFrames();
  // The part behind the faulty one on the same node still gets its update and late update in that
  // frame.
  EXPECT_THAT(*trace, testing::EndsWith("update late "));
}

TEST(Node, ANewParentKeepsTheLocalOrTheWorldPlacement) {
  Node& parent = Node::Create("Parent");
  parent.SetLocalPosition({10, 0, -1});
  parent.SetLocalRotation(90);
  parent.SetLocalScale(2);
  Node& node = Node::Create("Node");
  node.SetLocalPosition({3, 0, 0});

  // The world placement stays at (3, 0, 0) with scale 1, so the local values have to change to
  // undo the parent's turn, offset and doubling.
  node.SetParent(&parent, Keep::World);
  EXPECT_LT(glm::distance(node.Position(), {3, 0, 0}), 1e-4);
  EXPECT_EQ(node.WorldScale(), Vec2(1));
  node.SetLocalPosition({3, 0, 0});
  // The local (3, 0, 0) doubles to 6 along x, turns to 6 along y, and moves with the parent to
  // (10, 6, -1).
  EXPECT_LT(glm::distance(node.Position(), {10, 6, -1}), 1e-4);
  EXPECT_THROW(parent.SetParent(&node), std::logic_error);
  // Without Keep::World the local position stays, so the (3, 0, 0) set above becomes the world
  // position.
  node.SetParent(nullptr);
  EXPECT_EQ(node.Position(), Vec3(3, 0, 0));
}

TEST(Node, ACloneRefersToItselfInsideAndToTheSameThingsOutside) {
  Link& outside = Node::Create("Outside").Add<Link>();
  Link& root = Node::Create("Root").Add<Link>();
  Link& inner = root.GetNode().AddChild("Inner").Add<Link>();
  // One reference into the subtree and one out of it: the clone has to redirect the first to its
  // own child and leave the second alone.
  root.peers = {inner, outside};
  root.onTouch.Subscribe(&inner, &Link::Count);
  // A plain lambda names no component that could be redirected. It captures the original inner, so
  // if the clone carried it along, raising the clone's event would add 100 there.
  root.onTouch.Subscribe([&] { inner.count += 100; });

  Node& clone = root.GetNode().Clone();
  Link* clonedInner = clone.Find("Inner")->Get<Link>();
  EXPECT_THAT(clone.Get<Link>()->peers, testing::ElementsAre(clonedInner, &outside));
  clone.Get<Link>()->onTouch.Raise();
  EXPECT_EQ(clonedInner->count, 1);
  // Neither the method nor the lambda reached the original.
  EXPECT_EQ(inner.count, 0);
}

struct Leaser : Component {
  Lease<Link> peer;
  // Holds no pointer to get at, only whether the lease it was made from is still alive.
  Lifetime peersUse;
};

// As a pooled object that was given out before, whose copy is then given out and taken back on its own.
TEST(Node, AClonesLeasesInsideItLeadToTheCopyAndEndWithIt) {
  Node& root = Node::Create("Root");
  Link& inner = root.AddChild("Inner").Add<Link>();
  // Two returns before any lease is taken, so the copy is made from a node whose count has already
  // moved on from where a new one begins.
  root.EndLeases();
  root.EndLeases();
  Leaser& leaser = root.Add<Leaser>();
  leaser.peer = inner;
  leaser.peersUse = Lease(&inner);

  Node& clone = root.Clone();
  Leaser& copy = *clone.Get<Leaser>();
  Link* clonedInner = clone.Find("Inner")->Get<Link>();
  EXPECT_EQ(copy.peer.Get(), clonedInner);
  root.EndLeases();
  EXPECT_EQ(leaser.peer.Get(), nullptr);
  // The original's return ends its own leases and leaves those inside the copy, which now lead to
  // the copy's child.
  EXPECT_EQ(copy.peer.Get(), clonedInner);
  EXPECT_FALSE(leaser.peersUse.IsAlive());
  EXPECT_TRUE(copy.peersUse.IsAlive());
  // Leases taken after the return hold, also one of the part taken as a plain object, as a tween's target is.
  leaser.peer = inner;
  EXPECT_EQ(leaser.peer.Get(), &inner);
  EXPECT_TRUE(Lifetime(Lease<const Object>(&inner)).IsAlive());

  clone.EndLeases();
  EXPECT_EQ(copy.peer.Get(), nullptr);
  EXPECT_FALSE(copy.peersUse.IsAlive());
  // Ending leases is not destruction: a Ref to the part still finds it.
  EXPECT_EQ(Ref<Link>(clonedInner).Get(), clonedInner);
}

struct OwnCounted : Component {
  // Called on construction, before a lease can be taken. Cloning uses the copy constructor, which
  // does not run this body, so the test below checks a copied part as well.
  OwnCounted() { KeepOwnLeaseCount(); }
};

// As a pooled piece whose own part keeps its own count, with a view below it whose part follows its node, under a
// holder that a board's teardown ends at once.
TEST(Node, APartWithACountOfItsOwnEndsItsLeasesWithItsNodeAtAnyDepthAndApartFromItsCopy) {
  Node& holder = Node::Create("Holder");
  Node& piece = holder.AddChild("Piece");
  OwnCounted& own = piece.Add<OwnCounted>();
  Link& view = piece.AddChild("View").Add<Link>();
  // First the node that carries the part ends the leases, then the one above it. Leases are taken
  // afresh in each round, as the last round ended the earlier ones.
  for (Node* ender : {&piece, &holder}) {
    SCOPED_TRACE(ender->Path());
    Lease<OwnCounted> before = own;
    // Taken as a plain Object, the lease does not show in its type that the part keeps its own
    // count, yet it must end together with the typed one.
    Lifetime beforeAsObject = Lease<const Object>(&own);
    Lease<Node> nodeBefore = piece;
    Lease<Link> viewBefore = view;
    ender->EndLeases();
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_FALSE(beforeAsObject.IsAlive());
    EXPECT_EQ(nodeBefore.Get(), nullptr);
    EXPECT_EQ(viewBefore.Get(), nullptr);
    // The part lives on, and a lease taken after the end holds again.
    EXPECT_EQ(Lease<OwnCounted>(own).Get(), &own);
    EXPECT_TRUE(Lifetime(Lease<const Object>(&own)).IsAlive());
    EXPECT_EQ(Lease<Link>(view).Get(), &view);
  }

  // Taken before the clone, so that a count shared between original and copy would show when the
  // copy ends its leases.
  Lease<OwnCounted> original = own;
  Node& copy = piece.Clone();
  OwnCounted& copied = *copy.Get<OwnCounted>();
  Lease<OwnCounted> ofCopy = copied;
  copy.EndLeases();
  EXPECT_EQ(ofCopy.Get(), nullptr);
  EXPECT_EQ(original.Get(), &own);
  EXPECT_EQ(Lease<OwnCounted>(copied).Get(), &copied);
  piece.EndLeases();
  EXPECT_EQ(original.Get(), nullptr);
}

// Every lease of a subtree, taken now: whether each still holds.
struct SubtreeLeases {
  // Takes one lease for each node and two for each part, one typed and one as a plain object.
  // Inactive nodes are included, so nothing in the subtree escapes the count.
  explicit SubtreeLeases(Node& root) {
    root.Walk(Include::Inactive, [this](Node& node) {
      nodes.emplace_back(node);
      node.ForEach<Component>([this](Component& part) {
        parts.emplace_back(part);
        asObjects.emplace_back(Lease<const Object>(&part));
      });
    });
  }
  // Counted as held, so that a test may say none or all.
  int Holding() const {
    int holding = 0;
    for (const Lease<Node>& node : nodes) holding += node.Get() != nullptr;
    for (const Lease<Component>& part : parts) holding += part.Get() != nullptr;
    for (const Lifetime& object : asObjects) holding += object.IsAlive();
    return holding;
  }
  int Count() const { return static_cast<int>(nodes.size() + parts.size() + asObjects.size()); }

  std::vector<Lease<Node>> nodes;
  std::vector<Lease<Component>> parts;
  std::vector<Lifetime> asObjects;
};

// As a pooled piece holding a pooled view, below a board that its teardown ends at once: the piece's nodes count its
// uses, the view's count the view's, and the piece's own part keeps its own.
TEST(Node, ANodeThatKeepsTheLeasesBelowItEndsThemWithItsOwnCountAndANestedOneItsOwnPart) {
  Node& board = Node::Create("Board");
  Node& piece = board.AddChild("Piece");
  Node& deep = piece.AddChild("A").AddChild("Deep");
  deep.Add<Link>();
  Node& view = piece.AddChild("View");
  view.AddChild("Leaf").Add<Link>();
  // Six nodes and two parts, so 6 + 2 * 2 = 10 leases, taken before any node keeps the leases
  // below it.
  const SubtreeLeases beforeMarks(board);
  piece.KeepLeasesBelow();
  view.KeepLeasesBelow();
  // Added once the marks are there: a part with its own count deep below, a node below the view.
  deep.Add<OwnCounted>();
  view.AddChild("Late").Add<Link>();
  // Setting the marks and adding nodes or parts must not end a lease that is already out.
  EXPECT_EQ(beforeMarks.Holding(), beforeMarks.Count());

  struct Case {
    Node* ender;
    Node* ended;
  };
  // The innermost owner goes first and the board last. The board holds 7 nodes and 4 parts by now,
  // 15 leases; the view with its two children accounts for 7 of them, so its return must leave 8.
  for (const Case& each : {Case{&view, &view}, Case{&piece, &piece}, Case{&deep, &deep}, Case{&board, &board}}) {
    SCOPED_TRACE(each.ender->Path());
    const SubtreeLeases all(board);
    const SubtreeLeases ended(*each.ended);
    each.ender->EndLeases();
    EXPECT_EQ(ended.Holding(), 0);
    EXPECT_EQ(all.Holding(), all.Count() - ended.Count());
    // What was ended can be leased again at once, under any of the owners.
    const SubtreeLeases after(board);
    EXPECT_EQ(after.Holding(), after.Count());
  }
}

// As a view moved onto a piece and back, or an effect's node moved between a pooled view and the scene: a move keeps
// every lease, and the leases then end with the count of wherever the node lies at the return.
TEST(Node, ANodeMovedIntoOrOutOfOneThatKeepsTheLeasesBelowItKeepsItsLeasesUntilItsNewOwnersReturn) {
  enum class Moved { Plain, KeepingBelow };
  enum class Place { Scene, Piece, DeepInPiece, View };
  struct Case {
    Moved moved;
    Place from, to;
  };
  const auto cases = {Case{Moved::Plain, Place::Scene, Place::DeepInPiece},
                      Case{Moved::Plain, Place::Piece, Place::Scene},
                      Case{Moved::Plain, Place::DeepInPiece, Place::View},
                      Case{Moved::KeepingBelow, Place::Scene, Place::Piece},
                      Case{Moved::KeepingBelow, Place::Piece, Place::Scene},
                      Case{Moved::KeepingBelow, Place::DeepInPiece, Place::View}};
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(each.moved) << " " << static_cast<int>(each.from) << " -> "
                                    << static_cast<int>(each.to));
    Node& scene = Node::Create("Scene");
    Node& piece = scene.AddChild("Piece");
    Node& deepInPiece = piece.AddChild("A").AddChild("Deep");
    Node& view = scene.AddChild("View");
    view.AddChild("B");
    piece.KeepLeasesBelow();
    view.KeepLeasesBelow();
    const auto at = [&](Place place) -> Node& {
      switch (place) {
        case Place::Scene: return scene;
        case Place::Piece: return piece;
        case Place::DeepInPiece: return deepInPiece;
        case Place::View: return view;
      }
      // Not reached for the four places above, but an enum may hold other values, so the function
      // needs a return here.
      return scene;
    };
    Node& moved = at(each.from).AddChild("Moved");
    moved.AddChild("Child").Add<Link>();
    // Its own count has to travel with the node as well.
    moved.Add<OwnCounted>();
    if (each.moved == Moved::KeepingBelow) moved.KeepLeasesBelow();
    // Ended before the move. Owners count their returns separately, so a lease already ended must
    // not match the new owner's count and come alive again.
    const SubtreeLeases stale(moved);
    moved.EndLeases();

    const SubtreeLeases before(moved);
    moved.SetParent(&at(each.to));
    EXPECT_EQ(before.Holding(), before.Count());
    EXPECT_EQ(stale.Holding(), 0);
    // The owners it left, and those elsewhere, end nothing of it; the owner it lies under ends it all.
    for (Node* other : {&piece, &view})
      if (!moved.IsWithin(*other)) other->EndLeases();
    // The owner to return next depends on the target. The scene node keeps no leases below it, so
    // there the moved node is returned itself; for the view it is the view, and for both places in
    // the piece it is the piece.
    EXPECT_EQ(before.Holding(), before.Count());
    (moved.Parent() == &scene ? moved : each.to == Place::View ? view : piece).EndLeases();
    EXPECT_EQ(before.Holding(), 0);
    const SubtreeLeases after(moved);
    EXPECT_EQ(after.Holding(), after.Count());
    scene.Destroy();
    StepFrames();
  }
}

// As a pooled view copied while given out: the copy's leases start where the original's stood and end with the copy.
TEST(Node, ACopyOfWhatKeepsTheLeasesBelowItCountsApartFromTheOriginal) {
  for (const bool isPlacedBelowIt : {false, true}) {
    SCOPED_TRACE(isPlacedBelowIt ? "copied below the original" : "copied beside it");
    Node& view = Node::Create("View");
    Link& inner = view.AddChild("A").AddChild("Inner").Add<Link>();
    view.KeepLeasesBelow();
    view.EndLeases();
    Leaser& leaser = view.Add<Leaser>();
    leaser.peer = inner;
    leaser.peersUse = Lease(&inner);

    // Cloning below the original puts the copy inside the node being copied, where the original's
    // returns reach it too.
    Node& copy = view.Clone(isPlacedBelowIt ? &view : nullptr);
    const SubtreeLeases ofCopy(copy);
    Leaser& copied = *copy.Get<Leaser>();
    // The path leads from the copy's root, so this is the copied part also when the copy lies
    // below the original.
    Link* copiedInner = copy.Find("A/Inner")->Get<Link>();
    EXPECT_EQ(copied.peer.Get(), copiedInner);
    EXPECT_TRUE(copied.peersUse.IsAlive());
    copy.EndLeases();
    EXPECT_EQ(ofCopy.Holding(), 0);
    // The copy's return must not reach upwards, not even when the copy lies inside the original.
    EXPECT_EQ(leaser.peer.Get(), &inner);
    EXPECT_TRUE(leaser.peersUse.IsAlive());
    const SubtreeLeases ofCopyAfter(copy);
    view.EndLeases();
    EXPECT_EQ(leaser.peer.Get(), nullptr);
    // Below the original, the copy's fresh leases end with the original's return; beside it, they
    // all hold.
    EXPECT_EQ(ofCopyAfter.Holding(), isPlacedBelowIt ? 0 : ofCopyAfter.Count());
    // Below the view it is destroyed along with it.
    if (!isPlacedBelowIt) copy.Destroy();
    view.Destroy();
    StepFrames();
  }
}

TEST(Node, ACloneThatSubscribesOnWakingHearsAnEventOnce) {
  struct Listening : Link {
    void Awake() override { onTouch.Subscribe(this, &Link::Count); }
  };
  // The part wakes and subscribes when added, before the clone is made. The clone copies that
  // subscription and then subscribes again on its own wake; were both kept, the count would be 2.
  Link& clone = *Node::Create("Row").Add<Listening>().GetNode().Clone().Get<Link>();
  clone.onTouch.Raise();
  EXPECT_EQ(clone.count, 1);
}

// A mix of classes that override some of the per-frame hooks, to check the order each hook runs them in.
std::array<std::vector<int>, kTickCount> ticked;

struct Marked : Component {
  // Appends the id, so each list shows the order in which one hook ran its components during the
  // frame.
  void Note(Tick tick) { ticked[static_cast<size_t>(tick)].push_back(id); }
  void Nap(Tick tick, bool isAsleep) { SetTicking(tick, !isAsleep); }
  int id = 0;
};
struct Inert : Marked {};
class Everyday : public Marked {
  void FixedUpdate() override { Note(Tick::FixedUpdate); }
  void Update() override { Note(Tick::Update); }
  void LateUpdate() override { Note(Tick::LateUpdate); }
};
// Has no overrides of its own, only inherited ones, and must be called like its base.
struct Heir : Everyday {};
class Painter : public Marked {
  void Animate() override { Note(Tick::Animate); }
};
struct Napper : Marked {
  void Update() override { Note(Tick::Update); }
  void Animate() override { Note(Tick::Animate); }
};

TEST(Node, EachHookRunsItsOverridersInTheOrderTheyLastJoinedThroughSwitchesSleepsAndClones) {
  // What a component is listed for, by the rule that every component joins all four lists when it goes live and a
  // hook it does not override takes it off the first time: of the ones that do override it, the order they last
  // joined in.
  struct Model {
    Marked* component;
    // Indexed by Tick: fixed update, update, animate, late update. Everyday is therefore {true,
    // true, false, true}.
    std::array<bool, kTickCount> overrides;
    std::array<bool, kTickCount> wants{true, true, true, true};
    bool isLive = false;
  };
  std::vector<Model> models;
  std::array<std::vector<Marked*>, kTickCount> lists;
  std::vector<Node*> tops;
  // The fixed seed gives the same sequence in each run, so a failing round can be reproduced.
  std::mt19937 random(20);
  int ids = 0;

  const auto leave = [&](size_t tick, Marked* component) { std::erase(lists[tick], component); };
  const auto join = [&](size_t tick, Model& model) {
    // A component that is already listed keeps its place. Waking one that was not asleep therefore
    // does not move it to the end.
    if (model.overrides[tick] && model.wants[tick] &&
        std::ranges::find(lists[tick], model.component) == lists[tick].end())
      lists[tick].push_back(model.component);
  };
  // The ones that went live or dark, in the order of the tree, as a switch of a subtree sees them.
  const auto settle = [&] {
    for (Node* top : tops)
      top->Walk(Include::Inactive, [&](Node& node) {
        node.ForEach<Marked>([&](Marked& component) {
          Model& model = *std::ranges::find(models, &component, &Model::component);
          // The model takes only this yes or no from the real component and works out the order
          // for itself.
          const bool isLive = component.IsActiveAndEnabled();
          // Skips a component whose state has not changed, which keeps its place in the lists.
          if (std::exchange(model.isLive, isLive) == isLive) return;
          for (size_t tick = 0; tick < kTickCount; ++tick)
            if (isLive)
              join(tick, model);
            else
              leave(tick, &component);
        });
      });
  };
  const auto add = [&](Node& node, int kind) {
    Marked* added = nullptr;
    std::array<bool, kTickCount> overrides{};
    switch (kind) {
      case 0: added = &node.Add<Inert>(); break;
      case 1: added = &node.Add<Everyday>(), overrides = {true, true, false, true}; break;
      case 2: added = &node.Add<Heir>(), overrides = {true, true, false, true}; break;
      case 3: added = &node.Add<Painter>(), overrides = {false, false, true, false}; break;
      default: added = &node.Add<Napper>(), overrides = {false, true, true, false}; break;
    }
    // Ids are unique over originals and clones, so a wrong component in a list cannot pass for the
    // right one.
    added->id = ids++;
    models.push_back({added, overrides});
  };

  for (int top = 0; top < 6; ++top) {
    Node& node = Node::CreateInactive("Top" + std::to_string(top));
    tops.push_back(&node);
    for (int child = 0; child < 2; ++child) {
      Node& under = child == 0 ? node : node.AddChild("Child");
      // Gives each node three different kinds that follow one another, wrapping at 5, such as 4,
      // 0, 1.
      for (int kind = 0; kind < 3; ++kind) add(under, static_cast<int>((random() + kind) % 5));
    }
  }
  std::vector<Node*> nodes;
  for (Node* top : tops) top->Walk(Include::Inactive, [&](Node& node) { nodes.push_back(&node); });

  for (int round = 0; round < 120; ++round) {
    for (int change = 0; change < 4; ++change) {
      Model& model = models[random() % models.size()];
      switch (random() % 5) {
        case 0: model.component->SetEnabled(!model.component->IsEnabled()); break;
        case 1: {
          Node& node = *nodes[random() % nodes.size()];
          node.SetActive(!node.IsActiveSelf());
          break;
        }
        // Puts one hook of a component to sleep or wakes it. A component that is dark only has its
        // wish noted; settle applies it when the component goes live.
        case 2: {
          const auto tick = static_cast<Tick>(random() % kTickCount);
          const bool isAsleep = random() % 2 == 0;
          model.component->Nap(tick, isAsleep);
          model.wants[static_cast<size_t>(tick)] = !isAsleep;
          if (isAsleep)
            leave(static_cast<size_t>(tick), model.component);
          else if (model.isLive)
            join(static_cast<size_t>(tick), model);
          break;
        }
        case 3:
          // Limits the growth to 12 trees, with clones made only in every tenth round.
          if (tops.size() < 12 && round % 10 == 0) {
            // A clone's components are new ones: they want every hook again, whatever the originals napped through.
            Node& original = *tops[random() % tops.size()];
            Node& copy = original.Clone();
            tops.push_back(&copy);
            std::vector<Marked*> originals;
            // Both trees are walked in the same order, so the n-th component of the copy belongs
            // to the n-th of the original.
            original.Walk(Include::Inactive,
                          [&](Node& node) { node.ForEach<Marked>([&](Marked& m) { originals.push_back(&m); }); });
            size_t at = 0;
            copy.Walk(Include::Inactive, [&](Node& node) {
              nodes.push_back(&node);
              node.ForEach<Marked>([&](Marked& cloned) {
                const Model& source = *std::ranges::find(models, originals[at++], &Model::component);
                cloned.id = ids++;
                // Growing the vector may move its elements. The overrides are read into the new
                // entry before that, and the model picked for this change is not used again
                // afterwards.
                models.push_back({&cloned, source.overrides});
              });
            });
          }
          break;
        default: break;
      }
      // Runs after each single change, because the order of joining depends on which change came
      // first.
      settle();
    }
    for (auto& calls : ticked) calls.clear();
    StepFrames();
    for (size_t tick = 0; tick < kTickCount; ++tick) {
      std::vector<int> expected;
      for (const Marked* component : lists[tick]) expected.push_back(component->id);
      std::vector<int> calls = ticked[tick];
      // A frame takes as many fixed steps as its time holds, none included.
      if (tick == static_cast<size_t>(Tick::FixedUpdate) && !expected.empty()) {
        // No fixed step fell into this frame, so there is nothing to compare.
        if (calls.empty()) continue;
        // Several fixed steps repeat the whole list: 3 components and 6 calls mean two steps. The
        // first pass is then compared like the other hooks.
        ASSERT_EQ(calls.size() % expected.size(), 0u) << "round " << round;
        calls.resize(expected.size());
      }
      ASSERT_EQ(calls, expected) << "round " << round << ", hook " << tick;
    }
  }
}

struct Watcher : Component {
  void Awake() override { *trace += "awake "; }
  void OnEnable() override { *trace += "enable "; }
  void Start() override { *trace += "start "; }
  void OnDisable() override { *trace += "disable "; }
  // The word shows which kind of move the hook was told about.
  void OnParentChanged(bool keptWorldPlacement) override { *trace += keptWorldPlacement ? "moved(world) " : "moved "; }
  void OnChildrenChanged() override { *trace += "children "; }
};
struct WatcherHeir : Watcher {};  // overrides nothing itself
// Repeats Watcher with private overrides, so that finding out what a class overrides cannot depend
// on their being public.
class PrivateWatcher : public Component {
  void Awake() override { *trace += "awake "; }
  void OnEnable() override { *trace += "enable "; }
  void Start() override { *trace += "start "; }
  void OnDisable() override { *trace += "disable "; }
  void OnParentChanged(bool keptWorldPlacement) override { *trace += keptWorldPlacement ? "moved(world) " : "moved "; }
  void OnChildrenChanged() override { *trace += "children "; }
};

template <class T>
std::string WatchedLife() {
  Node& from = Node::Create("From");
  Node& to = Node::Create("To");
  Node& watched = Node::Create("Watched", &from);
  watched.Add<T>();
  watched.Add<Link>();  // overrides none of them
  watched.SetParent(&to, Keep::World);
  // The clone is placed under one parent and moved to another, so it hears of two moves, the first
  // before it wakes.
  watched.Clone(&from).SetParent(&to);
  watched.AddChild("Below");
  StepFrames();
  watched.SetActive(false);
  return TakeTrace();
}

TEST(Node, EveryHookThatAClassOrItsBaseOverridesIsCalledPublicOrNot) {
  TakeTrace();
  // The watched node wakes, is enabled and moves in the world. The clone adds "moved awake
  // enable", then "moved" for its second parent. The new child adds "children", the frame starts
  // both, and only the original is switched off.
  const std::string life = "awake enable moved(world) moved awake enable moved children start start disable ";
  EXPECT_EQ(WatchedLife<Watcher>(), life);
  EXPECT_EQ(WatchedLife<WatcherHeir>(), life);
  EXPECT_EQ(WatchedLife<PrivateWatcher>(), life);
}

// Components that are also interfaces, in the shapes a look-up by type has to get right.
struct Shape {
  virtual ~Shape() = default;
  // Read through the pointers a look-up returns; a pointer to the wrong place inside the object
  // would not reliably show 4.
  int sides = 4;
};
struct Colour {
  virtual ~Colour() = default;
};
struct Square : Component, Shape {};
struct Painted : Colour, Component, Shape {};  // a base laid out before the component itself
struct Tinted : Painted {};
struct Left : Shape {};
struct Right : Shape {};
struct Twice : Component, Left, Right {};  // holds a Shape twice: not a Shape to a look-up
// With virtual inheritance both sides share one Shape, so unlike Twice the class is a Shape
// without ambiguity.
struct SharedLeft : virtual Shape {};
struct SharedRight : virtual Shape {};
struct Shared : Component, SharedLeft, SharedRight {};

template <class T>
std::vector<T*> CastEach(const Node& node) {
  // The reference for the look-ups: it casts each component in order and keeps those that fit.
  std::vector<T*> cast;
  for (Component* component : node.GetAll<Component>())
    if (T* found = dynamic_cast<T*>(component)) cast.push_back(found);
  return cast;
}

template <class T>
std::vector<T*> Visited(const Node& node) {
  std::vector<T*> visited;
  node.ForEach<T>([&](T& found) { visited.push_back(&found); });
  return visited;
}

TEST(Node, ALookUpByTypeFindsWhatACastFinds) {
  Node& node = Node::Create("Shapes");
  for (int copy = 0; copy < 2; ++copy) {  // each type twice in a row: the second answer is the remembered one
    node.Add<Link>();
    node.Add<Twice>();
    node.Add<Twice>();
    node.Add<Tinted>();
    node.Add<Tinted>();
    node.Add<Square>();
    node.Add<Square>();
    node.Add<Shared>();
    node.Add<Shared>();
    node.Add<Painted>();
    node.Add<Painted>();
  }
  for (int round = 0; round < 2; ++round) {  // the first round learns the layouts, the second uses them
    SCOPED_TRACE(round);
    EXPECT_EQ(node.GetAll<Shape>(), CastEach<Shape>(node));
    // Tinted, Square, Shared and Painted each count twice in both passes, which makes 16. Twice is
    // left out because its cast to Shape is ambiguous.
    EXPECT_EQ(node.GetAll<Shape>().size(), 16);
    EXPECT_EQ(node.GetAll<Colour>(), CastEach<Colour>(node));
    EXPECT_EQ(node.GetAll<Painted>(), CastEach<Painted>(node));
    EXPECT_EQ(node.GetAll<Left>(), CastEach<Left>(node));
    EXPECT_EQ(node.GetAll<SharedRight>(), CastEach<SharedRight>(node));
    EXPECT_EQ(node.GetAll<Object>(), CastEach<Object>(node));
    EXPECT_EQ(Visited<Shape>(node), CastEach<Shape>(node));
    EXPECT_EQ(Visited<Painted>(node), CastEach<Painted>(node));
    EXPECT_EQ(Visited<SharedRight>(node), CastEach<SharedRight>(node));
    EXPECT_EQ(Visited<const Colour>(node), CastEach<const Colour>(node));
    // Link is no Shape and Twice is ambiguous, so the first match in order is the first Tinted.
    EXPECT_EQ(node.Get<Shape>(), dynamic_cast<Shape*>(node.Get<Tinted>()));
    EXPECT_EQ(node.Get<const Colour>(), dynamic_cast<const Colour*>(node.Get<Tinted>()));
    // Only Shape is ambiguous in Twice; its Left and Right can be found as usual.
    EXPECT_EQ(node.Get<Right>(), dynamic_cast<Right*>(node.Get<Twice>()));
  }
  for (Shape* shape : node.GetAll<Shape>()) EXPECT_EQ(shape->sides, 4);

  const Node& copy = node.Clone();  // copies of each class, and copies of copies, answer as the class does
  const Node& copyOfCopy = copy.Clone();
  for (const Node* clone : {&copy, &copyOfCopy}) {
    EXPECT_EQ(clone->GetAll<Shape>(), CastEach<Shape>(*clone));
    EXPECT_EQ(clone->GetAll<Shape>().size(), 16);
    EXPECT_EQ(clone->GetAll<const Colour>(), CastEach<const Colour>(*clone));
    EXPECT_EQ(clone->GetAll<SharedLeft>(), CastEach<SharedLeft>(*clone));
  }

  Node& child = node.AddChild("Child");
  Shape& below = child.Add<Shared>();
  // The child has no Painted, so the search climbs to its parent, where a Tinted comes first and
  // counts as one.
  EXPECT_EQ(child.GetInParents<Painted>(), node.Get<Tinted>());
  // The search upwards begins with the node's own components.
  EXPECT_EQ(child.GetInParents<Shape>(), &below);
  // The search downwards begins there too, so the parent's own Shared comes before the child's.
  EXPECT_EQ(node.GetInChildren<SharedLeft>(), node.Get<Shared>());
  // The child's only part is no Colour, and a downward search does not look at the parent.
  EXPECT_EQ(child.GetInChildren<Colour>(), nullptr);
}

// More interfaces than a class keeps answers for.
template <size_t N>
struct Face {
  virtual ~Face() = default;
  // Tells the faces apart, so a pointer to the wrong base would read another number.
  size_t number = N;
};
template <size_t... N>
struct Faces : Component, Face<N>... {};

/// A function of its own for each face: the optimiser takes far longer over one function that checks them all than
/// over the rest of the file.
template <size_t N>
[[gnu::noinline]] void ExpectFaceAsCast(const Node& node) {
  EXPECT_EQ(node.GetAll<Face<N>>(), CastEach<Face<N>>(node)) << N;
}

template <size_t... N>
void ExpectEachFaceAsCast(const Node& node, std::index_sequence<N...>) {
  (ExpectFaceAsCast<N>(node), ...);
}

TEST(Node, ALookUpPastTheTypesAClassKeepsStillFindsWhatACastFinds) {
  Node& node = Node::Create("Faces");
  // The faces are chosen on both sides of the number of slots, so both remembered and unremembered
  // types include some that are found.
  node.Add<Faces<0, 3, 100, detail::kCastSlots - 1, detail::kCastSlots + 8>>();
  node.Add<Square>();
  node.Add<Faces<3, detail::kCastSlots + 8, detail::kCastSlots + 9>>();
  const Node& copy = node.Clone();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Asks about more types than there are slots, including faces that neither class has and for
    // which both sides must be empty.
    ExpectEachFaceAsCast(node, std::make_index_sequence<detail::kCastSlots + 12>());
    ExpectEachFaceAsCast(copy, std::make_index_sequence<detail::kCastSlots + 12>());
  }
  EXPECT_EQ(node.Get<Face<detail::kCastSlots + 9>>()->number, detail::kCastSlots + 9);
}

TEST(Node, AVisitThatAddsComponentsSeesOnlyThoseThatWereThere) {
  Node& node = Node::Create("Growing");
  node.Add<Square>();
  node.Add<Link>();
  node.Add<Square>();
  int visits = 0;
  node.ForEach<Shape>([&](Shape&) {  // enough new ones to move the list in memory
    ++visits;
    for (int i = 0; i < 20; ++i) node.Add<Square>();
  });
  EXPECT_EQ(visits, 2);
  // Two squares to begin with and 20 more from each of the two visits.
  EXPECT_EQ(node.GetAll<Shape>().size(), 42);
}

// A node keeps its first components beside its other fields and more on the heap: the counts around that boundary.
TEST(Node, ComponentsKeepTheirOrderWhenOneLeavesAndAreDeletedFirstToLast) {
  struct Numbered : Component {
    explicit Numbered(int value) : number(value) {}
    // Written on actual deletion, so the trace gives the order in which the parts are freed.
    ~Numbered() override { *trace += std::to_string(number) + " "; }
    int number;
  };
  const auto numbers = [](const Node& node) {
    std::string listed;
    for (const Numbered* component : node.GetAll<Numbered>()) listed += std::to_string(component->number) + " ";
    return listed;
  };
  for (int count = 1; count <= 5; ++count)
    for (int leaving : {0, count / 2, count - 1}) {
      SCOPED_TRACE(testing::Message() << count << " components, number " << leaving << " leaves");
      Node& node = Node::Create("Numbered");
      std::string expected, rest;
      for (int i = 0; i < count; ++i) {
        Numbered& added = node.Add<Numbered>(i);
        // Destroyed while the node is still being filled. It stays listed until the end of the
        // frame, which is why expected includes it and only rest leaves it out.
        if (i == leaving) added.Destroy();
        expected += std::to_string(i) + " ";
        if (i != leaving) rest += std::to_string(i) + " ";
      }
      EXPECT_EQ(numbers(node), expected);
      StepFrames();
      EXPECT_EQ(TakeTrace(), std::to_string(leaving) + " ");
      EXPECT_EQ(numbers(node), rest);
      // Clone and original are deleted in the same frame, the clone first. Both hold the same
      // numbers, so with 0 and 2 left the trace is "0 2 0 2 ".
      node.Clone().Destroy();
      node.Destroy();
      StepFrames();
      EXPECT_EQ(TakeTrace(), rest + rest);
    }
}

TEST(Template, MergesItsBaseAndResolvesPaths) {
  const Template made = FromText(R"({
    "base": "test/linked", "with": {"count": 4},
    "children": [{"name": "Inner", "position": [1, 2]}, {"name": "Extra", "active": false}]})");
  Node& node = made.Instantiate();
  EXPECT_EQ(node.Get<Link>()->count, 4);
  // The text sets neither the target nor the tag below, so both come from the base, and the 4 in
  // the tag is the parameter passed in "with".
  EXPECT_EQ(node.Get<Link>()->target, node.Find("Inner"));
  // Two numbers are enough for a position; z is then 0.
  EXPECT_EQ(node.Find("Inner")->Position(), Vec3(1, 2, 0));
  EXPECT_EQ(node.Find("Inner")->tag, "of 4");
  EXPECT_FALSE(node.Find("Extra")->IsActiveSelf());
}

TEST(Template, AFaultNamesItsPlace) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"components": {"Lnk": {}}})", "components.Lnk: no such component"},
      {R"({"components": {"Link": {"cuont": 1}}})", "Link.cuont: no such field"},
      {R"({"components": {"Link": {"target": "Nowhere"}}})", "no node at \"Nowhere\""},
      {R"({"base": "test/linked", "with": {"size": 1}})", "no parameter \"size\""},
      {R"({"params": ["x"], "tag": "${0}"})", "\"params\" must be an object"},
      {R"({"base": "../../CMakePresets"})", "no such file"}};
  for (const auto& [text, message] : cases)
    EXPECT_THAT([&] { FromText(text).Instantiate(); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr(message)));
}

TEST(Template, AMadeTemplatesPrototypeGoesWithItsLastCopyAndALoadedOneStays) {
  // A Ref does not keep its node alive, so it can outlast the templates and show when the
  // prototype goes.
  Ref<Node> prototype;
  {
    const Template made("Made", [](Node& root) { root.Add<Link>(); });
    const Template copy = made;
    prototype = made.Prototype();
    EXPECT_EQ(&copy.Prototype(), prototype.Get());
  }
  // The last template is gone, but its prototype waits for the end of the frame like any destroyed
  // node.
  EXPECT_TRUE(prototype);
  StepFrames();
  EXPECT_FALSE(prototype);

  // The template is a temporary that ends with this statement, yet the prototype of a loaded one
  // must remain.
  const Ref<Node> loaded = Template::Load("test/linked").Prototype();
  StepFrames();
  EXPECT_TRUE(loaded);
}

TEST(Scenes, AHeldLoadWaitsAndThePersistentSceneOutlivesIt) {
  Scenes::Register("Next", [](Node& root) { root.AddChild("New").Add<Tracer>(); });
  const Ref<Node> old = Node::Create("Old");
  const Ref<Node> kept = Node::Create("Kept");
  Scenes::MakePersistent(*kept);

  Scenes::Load("Next", Scenes::Activation::Held);
  StepFrames(3);
  // A held load stays pending however many frames pass, and the old scene stays in place
  // meanwhile.
  EXPECT_TRUE(old && Scenes::IsLoading());
  Scenes::AllowActivation();
  StepFrames();
  EXPECT_FALSE(old || Scenes::IsLoading());
  EXPECT_EQ(Scenes::FindNamed("Kept"), kept);
  // The new scene wakes too late in the frame for its first start and update, which wait for the
  // next one.
  EXPECT_EQ(TakeTrace(), "awake enable ");

  // Shutdown also destroys what was made persistent and sets the frame count back to 0.
  FrameLoop::Shutdown();
  EXPECT_FALSE(kept);
  EXPECT_EQ(Time::Frame(), 0);
}

TEST(Scenes, ALoadLastsThroughWakingWhichMayDestroyNodesOrAskForAnother) {
  struct Forwarder : Component {
    void Awake() override {
      // The load still counts as running while its scene wakes, and a request made now has to be
      // kept for afterwards.
      EXPECT_TRUE(Scenes::IsLoading());
      Scenes::Load("Last");
      GetNode().Destroy();
    }
  };
  Scenes::Register("First", [](Node& root) { root.AddChild("Forwarder").Add<Forwarder>(); });
  Scenes::Register("Last", [](Node&) {});
  Scenes::Load("First");
  StepFrames();
  // The first scene is active by now and its only node has gone; the second load needs a frame of
  // its own.
  EXPECT_EQ(Scenes::Active().ChildCount(), 0);
  StepFrames();
  EXPECT_EQ(Scenes::Active().name, "Last");
  EXPECT_FALSE(Scenes::IsLoading());
}

TEST(Camera, ConvertsBetweenWorldScreenAndViewport) {
  Screen::SetSize({360, 640});
  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.GetNode().SetPosition({100, 0, 0});
  // The screen's centre is (180, 320) and shows world (100, 0). Here 640 units up make 320 pixels,
  // so the view reaches 640 units from centre to top.
  EXPECT_EQ(camera.WorldToScreenPoint({100, 640, 0}), Vec3(180, 640, 0));
  // The width follows from the screen's shape: 640 * 360 / 640 is 360 units to either side, so the
  // left edge is 100 - 360 = -260.
  EXPECT_EQ(camera.ViewportToWorldPoint({0, 0.5f, 0}), Vec3(-260, 0, 0));
}

}  // namespace
