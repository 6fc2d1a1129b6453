#include "Pebblegrid_InGame/specials/LineBreaker.h"

#include <limits>

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/specials/CarriedFloor.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

/// How close to its end a wait of game time counts as over.
constexpr double kWaitSlackSeconds = 1e-5;

/// A wait of game time, as `Seconds`, that tells as it ends how much game time went by: the sum of the frames' steps
/// that the scheduler counted down, which is what a count-down of the routine's own would have taken off.
struct TimedWait {
  double seconds = 0;
  detail::Strand* strand = nullptr;

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> waiter) {
    strand = waiter.promise().strand;
    return waiter.promise().Suspend(waiter, Wait{.kind = Wait::Kind::Seconds, .seconds = seconds});
  }
  /// The scheduler leaves what is left of the wait, a little above zero at most, in the strand's copy of it.
  double await_resume() const noexcept { return seconds - strand->wait.seconds; }
};

/// From the start of one of the parallel lines of a thick beam to the start of the next.
Vec2i SideStep(Direction along) {
  if (along == Direction::Up || along == Direction::Down) return {1, 0};
  return Directions::IsDiagonal(along) ? Vec2i(1, 1) : Vec2i(0, 1);
}

}  // namespace

REGISTER_COMPONENT(LineBreaker);

void LineBreaker::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                             const std::string& spreadBlockKeyID) {
  isExceptPivot = parameter == "Y";
  Activate::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

Routine LineBreaker::ActivateCoroutine() {
  ShareParticles();
  if (!OpenAtOnce()) co_await WaitCreateDelay();
  Sweep(GetSlotList());
  co_await Seconds(kLifeSeconds);
  OnDespawn();
}

std::vector<LineBreaker::Line> LineBreaker::GetSlotList() {
  std::vector<Line> lines;
  lines.reserve(direction.size() * static_cast<size_t>(std::max(2 * thickAmount - 1, 0)));
  maxCount = 0;
  for (const Direction along : direction) {
    const bool skipsStart = isExceptPivot && !Directions::IsDiagonal(along);
    for (int offset = 1 - thickAmount; offset < thickAmount; ++offset) {
      lines.push_back(BoardManager::Instance().GetSlots(slot->index + SideStep(along) * offset, along, skipsStart));
      maxCount = std::max(maxCount, static_cast<int>(lines.back().size()));
    }
  }
  despawnDelay = effectDelay * static_cast<float>(maxCount);
  return lines;
}

void LineBreaker::ShareParticles() {
  if (!std::exchange(hasFoundParticles, true))
    GetNode().Walk(Include::Inactive, [&](Node& part) {
      if (ParticleSystem* system = part.Get<ParticleSystem>()) particleSystems.emplace_back(system);
    });
  // Activations enter the board's list one after another at the next place, so one in so many places spreads the
  // particles evenly over the rockets as they take off. A part switched off before it shows is never woken.
  const size_t atWork = BoardManager::Instance().workingActivates.size();
  const size_t oneIn = (atWork + kFullParticles - 1) / kFullParticles;
  const bool shows = oneIn <= 1 || workingAt % oneIn == 0;
  for (const Ref<ParticleSystem>& system : particleSystems)
    if (system) system->SetEnabled(shows);
}

void LineBreaker::Sweep(const std::vector<Line>& lines) {
  CrushInfo info{.block = crushBlockKey.GetNewBlock(), .specialCrush = true, .power = power};
  // Each cell once, to the first line that reaches it. A beam crosses a whole row or column, so a list of the cells
  // reached would be searched through at every cell; a bit for each cell of the board is looked at once.
  const Vec2i size = BoardManager::Instance().map.size;
  reached.assign((static_cast<size_t>(std::max(size.x, 0)) * static_cast<size_t>(std::max(size.y, 0)) + 63) / 64, 0);
  const auto isFirstVisit = [&](const SlotObject& cell) {
    const size_t place =
        static_cast<size_t>(cell.index.y) * static_cast<size_t>(size.x) + static_cast<size_t>(cell.index.x);
    std::uint64_t& word = reached.at(place / 64);
    const std::uint64_t bit = std::uint64_t{1} << (place % 64);
    if (word & bit) return false;
    word |= bit;
    return true;
  };
  // The lines that wait for their turn go to one routine, which walks them in the order they were begun: a rocket's
  // two lines would otherwise keep two routines waking at every frame of its sweep. A crush made at once may start
  // routines of its own, so the lines begun before it are handed over first and keep their place ahead of those.
  std::vector<Turn> waiting;
  waiting.reserve(lines.size());
  // A breaker fresh from the pool would otherwise grow its list of the pieces it will crush piece by piece.
  size_t reach = 0;
  for (const Line& line : lines) reach += line.size();
  expectCrushList.reserve_more(reach);
  const auto handOverWaiting = [&] {
    if (waiting.empty()) return;
    auto own = std::make_shared<RoutineHandle>();
    *own = StartRoutine(CrushInTurn(info, std::exchange(waiting, {}), own));
  };
  for (const Line& line : lines) {
    std::vector<Pending> later;
    later.reserve(line.size());
    const BlockPtr start = spreadBlockKey.id.empty() ? slot->AnySpreadBlock() : spreadBlockKey.GetNewBlock();
    CarriedFloor floor(CarriedFloor::CanLeave(*slot) ? start : nullptr);
    for (size_t distance = 0; distance < line.size(); ++distance) {
      SlotObject* cell = line[distance];
      if (!cell) continue;
      // A line picks a floor up even in a cell that an earlier line has taken.
      info.spreadBlock = floor.Enter(*cell);
      if (!isFirstVisit(*cell)) continue;
      // Every piece keeps its cell until the sweep is over, so that nothing falls into its way.
      info.effectDelay = effectDelay * static_cast<float>(distance);
      info.despawnDelay = despawnDelay - info.effectDelay;
      if (info.effectDelay > 0) {
        later.push_back(Pending{.cell = cell,
                                .spreadBlock = info.spreadBlock,
                                .despawnDelay = info.despawnDelay,
                                .seconds = info.effectDelay,
#ifndef NDEBUG
                                .left = info.effectDelay
#endif
        });
      } else {
        handOverWaiting();
        StartRoutine(CrushAfterEffDelay(cell, info));
      }
      ExpectCrushInArea(*cell);
    }
    // The rest of a line is walked in turn rather than by a routine for each cell: a rocket's sweep over a large board
    // would otherwise keep dozens of routines waiting for every beam in flight.
    if (!later.empty()) {
      const double first = later.front().seconds;
      waiting.push_back({.cells = std::move(later), .nextSeconds = first});
    }
  }
  handOverWaiting();
}

Routine LineBreaker::CrushAfterEffDelay(Ref<SlotObject> cell, CrushInfo info) {
  if (const float delay = std::exchange(info.effectDelay, 0.f); delay > 0) co_await Seconds(delay);
  cell->info->OnCrush(info);
}

Routine LineBreaker::CrushInTurn(CrushInfo info, std::vector<Turn> lines, std::shared_ptr<RoutineHandle> own) {
  const Lifetime self(this);
  size_t going = lines.size();
  // A wait of a cell's own would count its time down by each frame's step. The steps are floats and the times are
  // short, so their sum is exact in a double and a cell's time less that sum is what its own count-down would have
  // left: one sum for the whole sweep stands for the count-downs of all its waiting cells.
  double elapsed = 0;
  // The soonest that the next cell of any line is due. A cell is due every few frames, and the sweep sleeps through
  // the frames between until then: hundreds of rockets in flight would otherwise wake every frame to find nothing due.
  // The scheduler's count-down of the wait is the sum that a wake in every frame would have made.
  double soonest = std::numeric_limits<double>::infinity();
  for (const Turn& line : lines) soonest = std::min(soonest, line.nextSeconds);
  while (going > 0) {
    const double passed = co_await TimedWait{.seconds = soonest - elapsed};
    elapsed += passed;
#ifndef NDEBUG
    // Woken in the first frame in which a count-down of the soonest cell's own is over, and its lines' cells as they
    // would be, counted down by the same time.
    const float delta = Time::Delta();
    if (soonest - elapsed > kWaitSlackSeconds || (passed > delta && soonest - (elapsed - delta) <= kWaitSlackSeconds)) {
      fmt::print(stderr, "a sweep's soonest cell at {} s woke after {} s, {} s of it in this frame\n", soonest, elapsed,
                 delta);
      std::abort();
    }
    for (Turn& line : lines)
      for (size_t cell = line.at; cell < line.cells.size(); ++cell) {
        Pending& waiting = line.cells[cell];
        waiting.left -= passed;
        if ((waiting.left <= kWaitSlackSeconds) == (waiting.seconds - elapsed <= kWaitSlackSeconds)) continue;
        fmt::print(stderr, "a line's cell counted down to {} is due otherwise after {} of {} seconds\n", waiting.left,
                   elapsed, waiting.seconds);
        std::abort();
      }
#endif
    soonest = std::numeric_limits<double>::infinity();
    for (Turn& line : lines) {
      std::vector<Pending>& cells = line.cells;
      if (line.at == cells.size()) continue;
      bool isStopped = false;
      while (line.at < cells.size() && line.nextSeconds - elapsed <= kWaitSlackSeconds) {
        const Pending& due = cells[line.at++];
        if (line.at < cells.size()) line.nextSeconds = cells[line.at].seconds;
        info.spreadBlock = due.spreadBlock;
        info.effectDelay = 0;
        info.despawnDelay = due.despawnDelay;
        try {
          due.cell->info->OnCrush(info);
        } catch (...) {
          LogCurrentException("line sweep");
        }
        // A crush may take the sweep down with it.
        if (!self.IsAlive() || !GetNode().IsActiveInHierarchy()) co_return;
        // Or stop its routines: each line goes on as a routine of its own would, so this one ends what is due in this
        // frame, and the lines after it stop now.
        isStopped = isStopped || !own->IsRunning();
      }
      if (isStopped) co_return;
      if (line.at == cells.size())
        --going;
      else
        soonest = std::min(soonest, line.nextSeconds);
    }
  }
}

}  // namespace Pebblegrid
