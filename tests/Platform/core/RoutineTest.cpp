#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

using testing::ElementsAre;

class Actor : public Component {
public:
  Routine Await(Wait wait) {
    co_await wait;
    resumedIn.push_back(Time::Frame());
  }
  Routine Do(Action action) {
    co_await NextFrame();
    const std::string local = "a text too long to be stored inline";
    action();
    trace.push_back(local);
    co_await Until([] { return true; });
    trace.emplace_back("after the wait");
  }
  Routine Nest(Routine inner) {
    co_await inner;
    resumedIn.push_back(Time::Frame());
  }
  Routine Join(RoutineHandle other) {
    co_await other;
    resumedIn.push_back(Time::Frame());
  }
  Task<int> Answer(bool fails) {
    co_await Seconds(0.1f);
    if (fails) throw std::runtime_error("no answer");
    co_return 42;
  }

  std::vector<std::int64_t> resumedIn;
  std::vector<std::string> trace;
};

Actor& NewActor() { return Node::Create("Actor").Add<Actor>(); }

Task<std::string> Relay(Task<int> task) {
  try {
    co_return std::to_string(co_await task);
  } catch (const std::exception& error) {
    co_return error.what();
  }
}

TEST(Routine, WaitsEndOnTheExpectedFrame) {
  const struct {
    Wait wait;
    float timeScale;
    std::int64_t frame;
  } cases[] = {
      {NextFrame(), 0, 1},    {Seconds(0), 1, 1},   {Seconds(0.15f), 1, 9},     {Seconds(1), 4, 15},
      {FixedStep(), 0.5f, 2}, {EndOfFrame(), 1, 1}, {RealSeconds(0.5f), 0, 30}, {Until([] { return true; }), 1, 0}};
  for (const auto& [wait, timeScale, frame] : cases) {
    Actor& actor = NewActor();
    Time::SetScale(timeScale);
    const std::int64_t start = Time::Frame();
    actor.StartRoutine(actor.Await(wait));
    StepFrames(60);
    EXPECT_THAT(actor.resumedIn, ElementsAre(start + frame));
  }
}

TEST(Routine, ThoseWaitingForAnotherGoOnInTheFrameItEnds) {
  Actor& actor = NewActor();
  actor.StartRoutine(actor.Join(actor.StartRoutine(actor.Nest(actor.Await(Seconds(0.05f))))));
  StepFrames(5);
  EXPECT_THAT(actor.resumedIn, ElementsAre(3, 3, 3));
}

TEST(Routine, MayDeactivateItsOwnOwnerAndEndsAtItsNextWait) {
  Actor& actor = NewActor();
  const RoutineHandle handle = actor.StartRoutine(actor.Nest(actor.Do([&] {
    actor.GetNode().SetActive(false);
    actor.GetNode().SetActive(true);
  })));
  StepFrames(3);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(actor.trace.size(), 1u);
  EXPECT_TRUE(actor.resumedIn.empty());
}

TEST(Routine, EndsWithItsOwnerAndWithTheObjectItIsAMethodOf) {
  Actor& host = NewActor();
  Actor& guest = NewActor();
  const RoutineHandle own = guest.StartRoutine(guest.Nest(guest.Await(Seconds(1))));
  const RoutineHandle hosted = host.StartRoutine(guest.Await(Seconds(0.5f)));
  guest.StartRoutine(guest.Do([&] { guest.GetNode().Destroy(); }));
  StepSeconds(0.6f);
  EXPECT_FALSE(own.IsRunning());
  EXPECT_FALSE(hosted.IsRunning());
}

TEST(Routine, KeepsASharedObjectAliveWhileItRuns) {
  struct Piece : std::enable_shared_from_this<Piece> {
    Routine Break() { co_await Seconds(0.1f); }
  };
  auto piece = std::make_shared<Piece>();
  const std::weak_ptr<Piece> watched = piece;
  NewActor().StartRoutine(piece->Break());
  piece.reset();
  StepFrames(5);
  EXPECT_FALSE(watched.expired());
  StepFrames(1);
  EXPECT_TRUE(watched.expired());
}

TEST(Routine, EachOfManyFromOneComponentIsFreedInTheFrameItEnds) {
  // A routine that holds the token ends after a number of frames; one starts in every frame while others run on.
  struct Holder : Component {
    static Routine Hold([[maybe_unused]] std::shared_ptr<int> token, int frames) {
      for (int i = 0; i < frames; ++i) co_await NextFrame();
    }
  };
  Holder& holder = Node::Create("Holder").Add<Holder>();
  const auto token = std::make_shared<int>();
  std::vector<RoutineHandle> handles;
  for (int frame = 0; frame < 120; ++frame) {
    SCOPED_TRACE(frame);
    handles.push_back(holder.StartRoutine(Holder::Hold(token, (frame * 37) % 23)));
    StepFrames(1);
    const auto running = std::ranges::count_if(handles, &RoutineHandle::IsRunning);
    EXPECT_EQ(token.use_count(), 1 + running);
  }
  holder.GetNode().SetActive(false);
  StepFrames(1);
  EXPECT_EQ(token.use_count(), 1);
}

TEST(Routine, AnExceptionEndsOnlyItsOwnRoutine) {
  const ExpectedLog error("broken");
  Actor& actor = NewActor();
  actor.StartRoutine(actor.Nest(actor.Do([] { throw std::runtime_error("broken"); })));
  actor.StartRoutine(actor.Await(NextFrame()));
  StepFrames(2);
  EXPECT_THAT(actor.resumedIn, ElementsAre(1));
  EXPECT_EQ(error.Count(), 1);
}

TEST(Task, OutlivesDeactivationAndCarriesItsResultOrError) {
  Actor& actor = NewActor();
  Actor& doomed = NewActor();
  const TaskSource<int> source;
  const Task<std::string> relays[] = {Relay(actor.Answer(false)), Relay(actor.Answer(true)),
                                      Relay(doomed.Answer(false)), Relay(source.GetTask())};
  actor.GetNode().SetActive(false);
  doomed.GetNode().Destroy();
  StepSeconds(0.2f);
  source.Complete(7);
  EXPECT_EQ(relays[0].Result(), "42");
  EXPECT_EQ(relays[1].Result(), "no answer");
  EXPECT_EQ(relays[2].Result(), "the task was cancelled");
  EXPECT_EQ(relays[3].Result(), "7");
}

TEST(Routine, DoesNotBeginOnceItsObjectIsGone) {
  struct Host : Actor {
    Routine Later(Routine inner) {
      co_await Seconds(0.1f);
      co_await inner;
    }
  };
  Host& host = Node::Create("Host").Add<Host>();
  Actor& guest = NewActor();
  const RoutineHandle handle = host.StartRoutine(host.Later(guest.Await(Until([] { return true; }))));
  guest.GetNode().Destroy();
  StepSeconds(0.2f);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Task, EndsInTheFrameThatDestroysItsObjectAndCleansUpFirst) {
  struct Sleeper : Component {
    Task<> Sleep() {
      const std::shared_ptr<void> onExit(nullptr, [this](void*) { ++*exits; });
      co_await Seconds(3600);
    }
    int* exits = nullptr;
  };
  for (const bool isWholeNode : {true, false}) {
    int exits = 0;
    Sleeper& sleeper = Node::Create("Sleeper").Add<Sleeper>();
    sleeper.exits = &exits;
    const Task<> task = sleeper.Sleep();
    isWholeNode ? sleeper.GetNode().Destroy() : sleeper.Destroy();
    StepFrames();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(exits, 1);
  }
}

TEST(Task, AnErrorThatNobodyTakesIsLogged) {
  const ExpectedLog error("no answer");
  NewActor().Answer(true);
  StepSeconds(0.2f);
}

}  // namespace
