/*
 * Pins down what an Event does when its listeners change it, or even destroy it, while it is being
 * raised. Raise skips those removed during the call; RaiseOnCopy still calls everyone subscribed
 * when it began. Neither calls a listener added meanwhile. The last test shows how a Lease, unlike
 * a Ref, ends when a pooled object changes hands.
 */
#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

// Adding and doubling do not commute, so the total tells which methods ran and in what order.
struct Counter : Component {
  void Add(int amount) { total += amount; }
  void Double(int) { total *= 2; }
  int total = 0;
};

TEST(Event, SurvivesWhateverItsListenersDo) {
  const ExpectedLog error("broken");
  auto event = std::make_unique<Event<>>();
  auto owner = std::make_shared<int>();
  std::string calls;
  Subscription cancelled;
  event->Subscribe([&] {
    calls += 'a';
    cancelled.Cancel();
    // The event must not keep the owner alive, or "orphaned" would be called.
    owner.reset();
    event->Subscribe([&] { calls += "added"; });
    // The event dies inside its own Raise, yet the last listener is still called, in spite of the
    // exception too.
    event.reset();
    throw std::runtime_error("broken");
  });
  cancelled = event->Subscribe([&] { calls += "cancelled"; });
  event->Subscribe(owner, [&] { calls += "orphaned"; });
  event->Subscribe([&] { calls += 'b'; });
  event->Raise();
  EXPECT_EQ(calls, "ab");
}

TEST(Event, RaisedOnACopyStillCallsAListenerRemovedMeanwhile) {
  Event<> event;
  int calls = 0;
  event.Subscribe([&] { event.Clear(); });
  event.Subscribe([&] { ++calls; });
  event.RaiseOnCopy();
  event.RaiseOnCopy();
  EXPECT_EQ(calls, 1);
}

TEST(Event, ARaiseOnACopyBegunAfterARemovalLeavesTheRemovedOut) {
  Event<> event;
  std::string calls;
  Subscription second;
  event.Subscribe([&] {
    calls += 'a';
    // Ends the recursion: the inner raise comes back to this listener.
    if (calls.size() > 1) return;
    second.Cancel();
    event.RaiseOnCopy();
  });
  second = event.Subscribe([&] { calls += 'b'; });
  event.RaiseOnCopy();
  event.RaiseOnCopy();
  // The inner call began after the removal, the outer one before it.
  EXPECT_EQ(calls, "aaba");
}

TEST(Event, RaisedOnACopyCallsThoseSubscribedAtTheStartThoughTheEventGoes) {
  // A few listeners, and more than are noted without the heap.
  for (const int kept : {2, 40}) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    bool added = false;
    event->Subscribe([&] {
      event->Subscribe([&] { added = true; });
      event->Clear();
      event.reset();
    });
    // Cancelled before the raise, so it is not among those noted; a call would show as 100.
    event->Subscribe([&] { calls += 100; }).Cancel();
    for (int listener = 0; listener < kept; ++listener) event->Subscribe([&] { ++calls; });
    event->RaiseOnCopy();
    EXPECT_EQ(calls, kept);
    EXPECT_FALSE(added);
  }
}

TEST(Event, ListensAfreshAfterEveryoneLeftAndKeepsItsListenersThroughMoves) {
  Event<> event;
  std::string calls;
  event.Subscribe([&] { calls += "gone"; }).Cancel();
  EXPECT_FALSE(event.HasListeners());
  event.RaiseOnCopy();
  Event<>* raised = &event;
  event.Subscribe([&] {
    calls += 'a';
    // Moving another event over this one during its call: the call goes on with the listeners it began with.
    *raised = Event<>();
  });
  event.Subscribe([&] { calls += 'b'; });
  Event<> moved(std::move(event));
  raised = &moved;
  // The moved-from event has no listeners left, so this adds nothing to `calls`.
  event.RaiseOnCopy();
  moved.RaiseOnCopy();
  moved.Raise();
  EXPECT_EQ(calls, "ab");
}

TEST(Event, ACallThatRemovesEveryoneAndAddsOneCallsTheRestOnACopyAndTheNewOneNext) {
  Counter& counter = Node::Create("Counter").Add<Counter>();
  Event<int> event;
  std::string calls;
  event.Subscribe(&counter, &Counter::Add);
  event.Subscribe([&](int) {
    calls += 'a';
    event.Unsubscribe(&counter);
    event.Clear();
    event.Subscribe([&](int) { calls += "new"; });
  });
  event.Subscribe(&counter, &Counter::Double);
  event.RaiseOnCopy(3);
  // Add gives 3, then Double still runs after its removal and makes it 6.
  EXPECT_EQ(counter.total, 6);
  event.RaiseOnCopy(1);
  EXPECT_EQ(calls, "anew");
  EXPECT_EQ(counter.total, 6);
}

TEST(Event, RemovesOneMethodOrAllOfAnOwnerAndDropsTheDestroyed) {
  Counter& counter = Node::Create("Counter").Add<Counter>();
  Event<int> event;
  event.Subscribe(&counter, &Counter::Add);
  event.Subscribe(&counter, &Counter::Double);
  event.Raise(3);
  event.Unsubscribe(&counter, &Counter::Double);
  event.Raise(1);
  event.Unsubscribe(&counter);
  event.Raise(100);
  // (0 + 3) * 2 = 6, then 1 with Double removed makes 7; the 100 reaches nobody.
  EXPECT_EQ(counter.total, 7);

  event.Subscribe(&counter, &Counter::Add);
  counter.GetNode().Destroy();
  // Destruction takes effect with the frame; from here on `counter` must not be touched.
  StepFrames();
  event.Raise(1);
  EXPECT_FALSE(event.HasListeners());
}

TEST(Lease, ALateCallbackMissesTheNextUserOfAPooledObject) {
  Counter& counter = Node::Create("Counter").Add<Counter>();
  const Ref<Counter> ref = counter;
  const Lease<Counter> lease = counter;
  const std::function<void(int)> callback = Guarded(lease, [&](int amount) { counter.Add(amount); });
  callback(1);
  // Ends what was leased without destroying the object, so the Ref below still reads it while the
  // guarded callback does nothing.
  counter.GetNode().EndLeases();
  callback(10);
  EXPECT_EQ(ref->total, 1);
  EXPECT_THROW(lease->Add(1), std::logic_error);
}

}  // namespace
