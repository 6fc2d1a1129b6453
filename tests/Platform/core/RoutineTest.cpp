#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <thread>

#include "Platform/Prelude.h"
#include "Platform/core/Enlisted.h"
#include "Platform/core/Event.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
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

struct Keeper : Component {
  template <std::size_t N>
  Routine Hold(int mark, int frames) {
    std::array<int, N> locals;
    locals.fill(mark);
    for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
    if (std::ranges::count(locals, mark) != static_cast<std::ptrdiff_t>(N)) ++spoiled;
    ++ended;
  }
  int spoiled = 0;
  int ended = 0;
};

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

TEST(Routine, TheClockStartsAgainAtItsFirstFrameAndScaleAfterAShutdown) {
  Time::SetScale(4);
  StepFrames(3);
  EXPECT_EQ(Time::Delta(), 4 * Time::kFrameSeconds);
  FrameLoop::Shutdown();
  EXPECT_EQ(Time::Frame(), 0);
  EXPECT_EQ(Time::Delta(), Time::kFrameSeconds);
  Actor& actor = NewActor();
  actor.StartRoutine(actor.Await(Seconds(0.15f)));
  StepFrames(10);
  EXPECT_THAT(actor.resumedIn, ElementsAre(9));
}

TEST(Routine, ThoseWaitingForAnotherGoOnInTheFrameItEnds) {
  Actor& actor = NewActor();
  actor.StartRoutine(actor.Join(actor.StartRoutine(actor.Nest(actor.Await(Seconds(0.05f))))));
  StepFrames(5);
  EXPECT_THAT(actor.resumedIn, ElementsAre(3, 3, 3));
}

TEST(Routine, OneWaitingForATaskThatOutlivesItGoesWithItsOwnerAndTheTasksEndWakesNothing) {
  struct Listener : Component {
    static Routine Listen(Task<int> task, int* exits, int* heard) {
      const std::shared_ptr<void> onExit(nullptr, [exits](void*) { ++*exits; });
      *heard = co_await task;
    }
  };
  int exits = 0;
  int heard = 0;
  const TaskSource<int> source;
  Listener& listener = Node::Create("Listener").Add<Listener>();
  const RoutineHandle listening = listener.StartRoutine(Listener::Listen(source.GetTask(), &exits, &heard));
  Actor& follower = NewActor();
  follower.StartRoutine(follower.Join(listening));
  StepFrames(2);
  listener.GetNode().Destroy();
  StepFrames(2);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(listening.IsRunning());
  EXPECT_THAT(follower.resumedIn, ElementsAre(4));
  // The source outlives both: finishing it now reaches neither.
  source.Complete(5);
  StepFrames();
  EXPECT_EQ(heard, 0);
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

TEST(Routine, ANodeTellsWhetherAPartOfItHoldsRoutinesThroughStartsStopsAndTheEnd) {
  const auto stopsItsOwn = [](Component& owner) -> Routine {
    owner.StopAllRoutines();
    co_await NextFrame();
  };
  Actor& first = NewActor();
  Node& node = first.GetNode();
  Actor& second = node.Add<Actor>();
  EXPECT_FALSE(node.MayRunRoutines());
  first.StartRoutine(first.Await(Seconds(1)));
  second.StartRoutine(second.Await(Seconds(1)));
  second.StartRoutine(second.Await(Seconds(1)));
  first.StopAllRoutines();
  EXPECT_TRUE(node.MayRunRoutines());
  second.StopAllRoutines();
  EXPECT_FALSE(node.MayRunRoutines());

  // One that stops its component's routines before its first wait, with others before it and without.
  first.StartRoutine(stopsItsOwn(first));
  EXPECT_FALSE(node.MayRunRoutines());
  first.StartRoutine(first.Await(Seconds(1)));
  first.StartRoutine(stopsItsOwn(first));
  EXPECT_FALSE(node.MayRunRoutines());

  // A copy starts with none; switching off stops them; a part that goes takes its own away.
  first.StartRoutine(first.Await(Seconds(1)));
  EXPECT_FALSE(node.Clone().MayRunRoutines());
  node.SetActive(false);
  EXPECT_FALSE(node.MayRunRoutines());
  node.SetActive(true);
  second.StartRoutine(second.Await(Seconds(1)));
  second.Destroy();
  StepFrames();
  EXPECT_FALSE(node.MayRunRoutines());
}

TEST(Routine, ItsNodeCountsItFromItsFirstStepOnAndSwitchingTheNodeOffThereEndsIt) {
  // A walk that stops routines may run inside a routine's first step, as when it hides its own object.
  const auto looks = [](Actor& actor) -> Routine {
    actor.trace.emplace_back(actor.GetNode().MayRunRoutines() ? "counted" : "missed");
    co_await NextFrame();
  };
  const auto switchesOff = [](Actor& actor) -> Routine {
    actor.GetNode().SetActive(false);
    co_await NextFrame();
    actor.trace.emplace_back("resumed");
  };
  Actor& actor = NewActor();
  actor.StartRoutine(looks(actor));
  const RoutineHandle handle = actor.StartRoutine(switchesOff(actor));
  EXPECT_FALSE(actor.GetNode().MayRunRoutines());
  actor.GetNode().SetActive(true);
  StepFrames(2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_THAT(actor.trace, ElementsAre("counted"));
}

// A strand whose steps something else runs, listed among a component's routines, stops wherever they stop and counts
// on its node as they do; it is not listed where a routine would not start.
TEST(Routine, AStrandListedAmongAComponentsRoutinesStopsWhereverTheyStop) {
  enum class Stop { SwitchOff, StopAll, Destroy };
  for (const Stop stop : {Stop::SwitchOff, Stop::StopAll, Stop::Destroy}) {
    SCOPED_TRACE(static_cast<int>(stop));
    Actor& actor = NewActor();
    Node& node = actor.GetNode();
    const detail::StrandPtr<detail::BareStrand> strand(new detail::BareStrand());
    const RoutineHandle handle = actor.ListRoutine(strand);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_TRUE(node.MayRunRoutines());
    if (stop == Stop::SwitchOff) node.SetActive(false);
    if (stop == Stop::StopAll) actor.StopAllRoutines();
    if (stop == Stop::Destroy) {
      actor.Destroy();
      StepFrames();
    }
    EXPECT_TRUE(strand->IsOver());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(node.MayRunRoutines());
  }
  Actor& actor = NewActor();
  actor.GetNode().SetActive(false);
  EXPECT_FALSE(actor.ListRoutine(detail::StrandPtr<detail::BareStrand>(new detail::BareStrand())).IsRunning());
  actor.GetNode().SetActive(true);
  EXPECT_FALSE(actor.GetNode().MayRunRoutines());
}

// One taken off the routines again is not stopped with them, wherever it was among them, and one that was the last
// leaves its node with none to stop.
TEST(Routine, AStrandTakenOffAComponentsRoutinesIsNotStoppedWithThem) {
  Actor& actor = NewActor();
  Node& node = actor.GetNode();
  const detail::StrandPtr<detail::BareStrand> first(new detail::BareStrand()), second(new detail::BareStrand());
  const RoutineHandle firstHandle = actor.ListRoutine(first);
  const RoutineHandle secondHandle = actor.ListRoutine(second);
  actor.UnlistRoutine(*first);
  EXPECT_TRUE(node.MayRunRoutines());
  actor.StopAllRoutines();
  EXPECT_TRUE(firstHandle.IsRunning());
  EXPECT_FALSE(secondHandle.IsRunning());

  const detail::StrandPtr<detail::BareStrand> last(new detail::BareStrand());
  const RoutineHandle lastHandle = actor.ListRoutine(last);
  EXPECT_TRUE(node.MayRunRoutines());
  actor.UnlistRoutine(*last);
  EXPECT_FALSE(node.MayRunRoutines());
  node.SetActive(false);
  EXPECT_TRUE(lastHandle.IsRunning());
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

TEST(Routine, OfASharedKindOfObjectThatNoPointerHoldsRunsToItsEndHoldingNothing) {
  // A piece kept as a member or on the stack rather than in a `std::shared_ptr` has no count to take hold of.
  struct Piece : std::enable_shared_from_this<Piece> {
    Routine Break(int& steps) {
      ++steps;
      co_await NextFrame();
      ++steps;
    }
  };
  Piece piece;
  int steps = 0;
  const RoutineHandle handle = NewActor().StartRoutine(piece.Break(steps));
  StepFrames(3);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(piece.weak_from_this().expired());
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

TEST(Routine, OnesThatEndHoldingTheirArgumentsLetGoOfThemInTheirFrameWhileThoseThatLetGoAreFreedLater) {
  // Hundreds end in one frame, as a blast's crushed pieces do: some let go as their last step, some after switching
  // their own node off (which stops them before their end, as a crushed piece's return does), some only inside an
  // inner routine (which lets go of nothing), and some end holding their argument.
  enum class End { LetsGo, SwitchesOffAndLetsGo, LetsGoInside, Holds };
  // Counts its frame's end: a let-go frame holds only such things, which nobody else sees go.
  struct Counted {
    explicit Counted(int& count) : count(&count) {}
    Counted(Counted&& other) noexcept : count(std::exchange(other.count, nullptr)) {}
    ~Counted() {
      if (count) ++*count;
    }
    int* count;
  };
  struct Piece : std::enable_shared_from_this<Piece> {
    static Routine Inner() {
      co_await NextFrame();
      co_await LetGo{};
    }
    Routine Break(std::shared_ptr<int> token, End end, Node* own, [[maybe_unused]] Counted frame) {
      co_await Seconds(0.05f);
      if (end == End::LetsGoInside) co_await Inner();
      if (end == End::SwitchesOffAndLetsGo) own->SetActive(false);
      if (end == End::Holds || end == End::LetsGoInside) co_return;
      token.reset();
      co_await LetGo{};
    }
  };
  const auto token = std::make_shared<int>();
  std::vector<std::weak_ptr<Piece>> pieces;
  std::array<int, 4> framesGone{};
  for (int mark = 0; mark < 800; ++mark) {
    const auto piece = std::make_shared<Piece>();
    pieces.push_back(piece);
    Node& node = Node::Create("Piece");
    const End end = static_cast<End>(mark % 4);
    node.Add<Actor>().StartRoutine(piece->Break(token, end, &node, Counted(framesGone[mark % 4])));
  }
  const auto alive = [&] { return std::ranges::count_if(pieces, [](const auto& piece) { return !piece.expired(); }); };
  StepFrames(2);
  EXPECT_EQ(alive(), 800);
  EXPECT_EQ(token.use_count(), 1 + 800);
  // All but those waiting for their inner routine end in the third frame, and those in the fourth. Only the frames of
  // those that let go outlast the frame that ends them, holding nothing.
  StepFrames(1);
  EXPECT_EQ(alive(), 200);
  EXPECT_EQ(token.use_count(), 1 + 200);
  EXPECT_THAT(framesGone, ElementsAre(0, 0, 0, 200));
  // An object that goes makes the next sweep look at every strand, those put aside among them.
  Node::Create("Gone").Destroy();
  StepFrames(1);
  EXPECT_EQ(alive(), 0);
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(framesGone[2], 200);
  StepFrames(2);
  EXPECT_THAT(framesGone, ElementsAre(200, 200, 200, 200));
}

TEST(Routine, ThoseThatEndInOneFrameRunAndAreFreedInTheOrderTheyStarted) {
  // Each holds a guard (an argument, so it goes with the frame) that notes its mark when the frame is freed; they end
  // in another order than they started, and the first ones' ends leave gaps in the scheduler's list that later starts
  // must not reorder.
  struct Ranked : Component {
    std::shared_ptr<void> Guard(int mark) {
      return {nullptr, [this, mark](void*) { freed.push_back(mark); }};
    }
    Routine Run([[maybe_unused]] std::shared_ptr<void> guard, int mark, int frames) {
      for (int frame = 0; frame < frames; ++frame) {
        co_await NextFrame();
        ran.push_back(mark);
      }
    }
    std::vector<int> ran;
    std::vector<int> freed;
  };
  Ranked& ranked = Node::Create("Ranked").Add<Ranked>();
  std::vector<RoutineHandle> handles;
  for (int mark = 0; mark < 300; ++mark)
    handles.push_back(ranked.StartRoutine(ranked.Run(ranked.Guard(mark), mark, 1 + mark % 7)));
  StepFrames(1);
  for (int frame = 1; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    ranked.ran.clear();
    ranked.freed.clear();
    // Stopped from the last to the first, in the frame before they would end.
    for (int mark = 299; mark >= 0; --mark)
      if (mark % 7 == frame && mark % 2 == 0) handles[mark].Stop();
    if (frame == 3)
      for (int mark = 300; mark < 340; ++mark)
        handles.push_back(ranked.StartRoutine(ranked.Run(ranked.Guard(mark), mark, 2)));
    StepFrames(1);
    EXPECT_FALSE(ranked.ran.empty());
    EXPECT_FALSE(ranked.freed.empty());
    EXPECT_TRUE(std::ranges::is_sorted(ranked.ran));
    EXPECT_TRUE(std::ranges::is_sorted(ranked.freed)) << testing::PrintToString(ranked.freed);
  }
}

TEST(Routine, HundredsStoppedOutOfOrderInOneFrameAreFreedInTheOrderTheyStarted) {
  // Enough of them end together, against the length of the scheduler's list, that the sweep orders them by their
  // places rather than by a sort; some have ended in order besides, and a late start takes a place after them all.
  struct Guarded : Component {
    std::shared_ptr<void> Guard(int mark) {
      return {nullptr, [this, mark](void*) { freed.push_back(mark); }};
    }
    Routine Wait([[maybe_unused]] std::shared_ptr<void> guard, int frames) {
      for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
    }
    std::vector<int> freed;
  };
  Guarded& guarded = Node::Create("Guarded").Add<Guarded>();
  std::vector<RoutineHandle> handles;
  for (int mark = 0; mark < 600; ++mark)
    handles.push_back(guarded.StartRoutine(guarded.Wait(guarded.Guard(mark), mark % 5 == 0 ? 2 : 100)));
  StepFrames(1);
  for (int mark = 599; mark >= 0; --mark)
    if (mark % 3 != 0) handles[mark].Stop();
  handles.push_back(guarded.StartRoutine(guarded.Wait(guarded.Guard(600), 0)));
  StepFrames(1);
  std::vector<int> expected;
  for (int mark = 0; mark <= 600; ++mark)
    if (mark % 3 != 0 || mark % 5 == 0 || mark == 600) expected.push_back(mark);
  EXPECT_EQ(guarded.freed, expected);
}

TEST(Routine, ThoseWaitingForTheSamePassGoOnInTheOrderTheyStarted) {
  // Each begins to wait for the pass in another phase of the frame than the one started before it.
  struct Passer : Component {
    Routine Pass(int mark, Wait first, Wait second) {
      co_await first;
      co_await second;
      ran.push_back(mark);
    }
    std::vector<int> ran;
  };
  const struct {
    Wait pass;
    Wait firsts[3];
  } cases[] = {{EndOfFrame(), {NextFrame(), FixedStep(), NextFrame()}},
               {FixedStep(), {NextFrame(), EndOfFrame(), FixedStep()}}};
  for (const auto& [pass, firsts] : cases) {
    Passer& passer = Node::Create("Passer").Add<Passer>();
    for (int mark = 0; mark < 3; ++mark) passer.StartRoutine(passer.Pass(mark, firsts[mark], pass));
    StepFrames(4);
    EXPECT_THAT(passer.ran, ElementsAre(0, 1, 2));
  }
}

TEST(Routine, HundredsWaitingForTheEndOfAFrameOutOfOrderGoOnInTheOrderTheyStarted) {
  // Enough of them, against the length of the scheduler's list, that the pass orders them by their places rather than
  // by a sort: every third begins to wait in the fixed step, before the others, and ends in that frame's end pass.
  struct Passer : Component {
    Routine Pass(int mark, Wait first) {
      co_await first;
      co_await EndOfFrame();
      ran.push_back(mark);
    }
    std::vector<int> ran;
  };
  Passer& passer = Node::Create("Passer").Add<Passer>();
  std::vector<int> expected;
  for (int mark = 0; mark < 300; ++mark) {
    passer.StartRoutine(passer.Pass(mark, mark % 3 == 0 ? FixedStep() : NextFrame()));
    expected.push_back(mark);
  }
  StepFrames(4);
  EXPECT_EQ(passer.ran, expected);
}

TEST(Routine, TheCountOfStartedOnesMovesWithEachRoutineAndTaskStartedAndWithNothingElse) {
  Actor& actor = NewActor();
  const std::uint64_t before = StrandsEnlisted();
  // One routine that runs another inside itself, one task, one task that awaits a callback's.
  actor.StartRoutine(actor.Nest(actor.Await(NextFrame())));
  const Task<int> answer = actor.Answer(false);
  const TaskSource<int> source;
  const Task<std::string> relayed = Relay(source.GetTask());
  EXPECT_EQ(StrandsEnlisted(), before + 3);
  // Nor do resumes, ends, a start on an inactive owner or a completion count.
  actor.StartRoutine(actor.Join(actor.StartRoutine(actor.Await(Seconds(0.05f)))));
  StepFrames(2);
  source.Complete(7);
  actor.GetNode().SetActive(false);
  actor.StartRoutine(actor.Await(NextFrame()));
  StepFrames(10);
  EXPECT_TRUE(answer.IsDone());
  EXPECT_EQ(relayed.Result(), "7");
  EXPECT_EQ(StrandsEnlisted(), before + 5);
}

TEST(Routine, FramesMadeWhereFinishedOnesWereKeepTheirOwnLocals) {
  // Routines of three frame sizes start and end in every frame, so new frames take the memory of those just freed.
  Keeper& keeper = Node::Create("Keeper").Add<Keeper>();
  int started = 0;
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = 0; i < 20; ++i, ++started) {
      const int frames = (started * 13) % 5;
      if (i % 3 == 0) keeper.StartRoutine(keeper.Hold<4>(started, frames));
      if (i % 3 == 1) keeper.StartRoutine(keeper.Hold<40>(started, frames));
      if (i % 3 == 2) keeper.StartRoutine(keeper.Hold<200>(started, frames));
    }
    StepFrames(1);
  }
  StepFrames(5);
  EXPECT_EQ(keeper.spoiled, 0);
  EXPECT_EQ(keeper.ended, started);
}

TEST(RoutineMemory, IsBoundedPerThreadAndMayBeGivenBackOnAnother) {
  // 8 MB of blocks of every size made on one thread and given back on another, which keeps at most 4 MB of them
  // and hands them all back to the heap when it ends (a leak check would see what it kept).
  std::vector<std::pair<void*, std::size_t>> blocks;
  std::thread([&] {
    for (std::size_t made = 0, size = 1; made < (std::size_t{8} << 20); made += size, size = size % 1100 + 37) {
      blocks.emplace_back(detail::TakeBlock(size), size);
      std::memset(blocks.back().first, 0x5a, size);
    }
  }).join();
  detail::BlockCounts counts;
  std::thread([&] {
    for (const auto& [block, size] : blocks) detail::GiveBlock(block, size);
    // Taken again on this thread: the memory is whole and this thread's own.
    for (auto& [block, size] : blocks) std::memset(block = detail::TakeBlock(size), 0xa5, size);
    for (const auto& [block, size] : blocks) detail::GiveBlock(block, size);
    counts = detail::CountBlocks();
  }).join();
  EXPECT_GT(counts.kept, std::size_t{1} << 20);
  EXPECT_LE(counts.mostKept, std::size_t{4} << 20);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
TEST(RoutineMemoryDeathTest, AUseOfAFreedFrameIsStillCaught) {
  EXPECT_DEATH(
      {
        auto* block = static_cast<volatile char*>(detail::TakeBlock(100));
        detail::GiveBlock(const_cast<char*>(block), 100);
        block[8] = 1;
      },
      "use-after-poison");
}
#endif
#endif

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

TEST(Task, OneThatEndsWithItsObjectLeavesNothingForTheSweepsAfterIt) {
  struct Sleeper : Component {
    Task<> Sleep() { co_await Seconds(3600); }
  };
  {
    Sleeper& sleeper = Node::Create("Sleeper").Add<Sleeper>();
    const Task<> task = sleeper.Sleep();
    sleeper.GetNode().Destroy();
    StepFrames();
    EXPECT_TRUE(task.IsDone());
  }
  // The task's strand is gone; the sweeps that follow, with no object gone, look only at what ended.
  Actor& actor = NewActor();
  actor.StartRoutine(actor.Await(NextFrame()));
  StepFrames(3);
  EXPECT_THAT(actor.resumedIn, testing::SizeIs(1));
}

TEST(Task, AnErrorThatNobodyTakesIsLogged) {
  const ExpectedLog error("no answer");
  NewActor().Answer(true);
  StepSeconds(0.2f);
}

}  // namespace
