#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/core/Object.h"

namespace Platform {

namespace detail {
struct BareStrand;
struct Strand;

/// A holder of a strand, which goes when its last holder does. The count is plain, not atomic: strands are made,
/// held and dropped on the main thread alone.
template <class T>
class StrandPtr {
public:
  StrandPtr() = default;
  explicit StrandPtr(T* strand) noexcept : strand(strand) {
    if (strand) ++strand->holders;
  }
  StrandPtr(const StrandPtr& other) noexcept : StrandPtr(other.strand) {}
  StrandPtr(StrandPtr&& other) noexcept : strand(std::exchange(other.strand, nullptr)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  StrandPtr(const StrandPtr<U>& other) noexcept : StrandPtr(other.get()) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  StrandPtr(StrandPtr<U>&& other) noexcept : strand(other.Release()) {}
  StrandPtr& operator=(StrandPtr other) noexcept {
    std::swap(strand, other.strand);
    return *this;
  }
  ~StrandPtr() { reset(); }

  void reset() noexcept {
    if (T* dropped = std::exchange(strand, nullptr); dropped && --dropped->holders == 0) delete dropped;
  }
  /// Gives up holding it without dropping it.
  T* Release() noexcept { return std::exchange(strand, nullptr); }
  T* get() const noexcept { return strand; }
  T* operator->() const noexcept { return strand; }
  T& operator*() const noexcept { return *strand; }
  explicit operator bool() const noexcept { return strand != nullptr; }

private:
  T* strand = nullptr;
};
}  // namespace detail

/// What a routine or task is waiting for. Make one with the functions below and `co_await` it; it can be kept and
/// awaited again.
struct [[nodiscard]] Wait {
  enum class Kind : std::uint8_t { Frame, EndOfFrame, FixedStep, Seconds, RealSeconds, Condition, Join };

  Kind kind = Kind::Frame;
  double seconds = 0;
  std::function<bool()> condition{};
  detail::StrandPtr<detail::BareStrand> joined{};

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> waiter) const {
    return waiter.promise().Suspend(waiter, *this);
  }
  void await_resume() const noexcept {}
};

Wait NextFrame();
/// Until this frame has been drawn.
Wait EndOfFrame();
Wait FixedStep();
/// Game time. Even a wait of 0 lasts until the next frame.
Wait Seconds(float seconds);
/// Time that ignores the time scale.
Wait RealSeconds(float seconds);
/// Goes straight on when the condition holds already; otherwise asks once a frame.
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

/// A wait of game time, or for the next frame, that keeps no more than its kind and length in the frame of the routine
/// that awaits it: the scheduler's copy of the wait is filled in as the routine suspends. Where a routine that
/// hundreds run at once waits only for these, its frame stays small.
struct [[nodiscard]] Pause {
  Wait::Kind kind = Wait::Kind::Frame;
  float seconds = 0;

  static Pause For(float seconds) { return {.kind = Wait::Kind::Seconds, .seconds = seconds}; }

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> waiter) const {
    return waiter.promise().Suspend(waiter, Wait{.kind = kind, .seconds = seconds});
  }
  void await_resume() const noexcept {}
};

/// Awaited by a routine as its last step, once its arguments hold nothing that anyone else could see go (the shared
/// pieces they name are let go of): from here on the routine no longer keeps its object alive, and the memory of its
/// frame may be given back some sweeps after it has ended instead of in the one that ends it. It goes straight on.
/// Only the outermost routine of a strand can let go; inside another it does nothing.
struct [[nodiscard]] LetGo {
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> waiter) const noexcept {
    waiter.promise().LetGo();
    return false;
  }
  void await_resume() const noexcept {}
};

namespace detail {

/// Memory for coroutine frames and strands: a routine's few hundred bytes come from lists of free blocks by size that
/// each thread keeps, instead of from the heap. A block may be given back on another thread than it was taken on; it
/// then joins that thread's lists. What a thread keeps is bounded and goes back to the heap when the thread ends.
void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size) noexcept;

/// What the blocks of this thread hold now, and the most they have held, in bytes.
struct BlockCounts {
  std::size_t kept = 0;
  std::size_t mostKept = 0;
};
BlockCounts CountBlocks();

struct PromiseBase;

/// What every strand has: whether it is over, who holds it and who waits for it to finish. A strand whose steps
/// something else runs, with no frame or wait of its own (see `Component::ListRoutine`), is only this: hundreds are
/// made at once where a blast crushes its pieces.
struct BareStrand {
  enum class Status : std::uint8_t { Going, Finished, Stopped };

  BareStrand() = default;
  BareStrand(const BareStrand&) = delete;
  virtual ~BareStrand();

  static void* operator new(std::size_t size) { return TakeBlock(size); }
  static void operator delete(void* strand, std::size_t size) noexcept { GiveBlock(strand, size); }

  bool IsOver() const { return status != Status::Going; }
  void Stop();
  void Finish();
  void WakeJoiners();

  /// Those waiting for this one to finish. Held, so that one that has gone is known by its wait: a sweep clears it.
  std::vector<StrandPtr<Strand>> joiners;
  /// How many `StrandPtr`s hold it.
  std::uint32_t holders = 0;
  Status status = Status::Going;
  /// Whether it is a `Strand`, which the scheduler may list.
  bool isScheduled = false;
};

/// One line of execution: a routine or task together with the routines that it is running inside itself.
struct Strand : BareStrand {
  Strand() { isScheduled = true; }
  ~Strand() override;

  /// Runs to the next wait. When that was the end, those who joined this strand go on at once.
  void Resume();

  // What the frame's walk over every waiting strand reads comes first and together, beside the status: whether it is
  // running, when its wait began, and the kind and seconds of the wait. A busy frame walks thousands of strands that
  // are not due, and each then costs one line of the cache instead of two or three. (The first two lie in what the
  // bare strand leaves free at its end, and the marks of its end with them.)
  bool isExecuting = false;
  /// The outermost routine ran to its end, whether or not the strand was stopped on the way there: its frame holds
  /// its arguments and promise only.
  bool isBodyDone : 1 = false;
  /// The outermost routine has let go of what its arguments and promise hold (`LetGo`). Beside the mark above, so that
  /// a look at an ended strand's marks reads its first line alone.
  bool hasLetGo : 1 = false;
  /// The frame in which the wait began, or for the phases that recur within a frame, their pass.
  std::int64_t waitStamp = 0;
  Wait wait;
  /// Where the scheduler lists it, or `kUnlisted`. A sweep sorts the ended ones by it.
  std::size_t place = kUnlisted;
  static constexpr std::size_t kUnlisted = ~std::size_t{0};
  /// The outermost coroutine, whose frame owns those of the others.
  std::coroutine_handle<> root;
  std::coroutine_handle<> next;
  PromiseBase* innermost = nullptr;
};

/// Ties a coroutine to the object that it is a method of: a shared object is kept alive by it, and an `Object` that
/// is destroyed takes it along, so `this` is valid after every wait.
struct PromiseBase {
  PromiseBase() = default;
  template <class Self, class... Rest>
  explicit PromiseBase(Self& self, Rest&...) {
    if constexpr (std::derived_from<Self, Object>)
      subject = Lifetime(&self);
    else if constexpr (SharedOwned<Self>) {
      // Taking hold straight from the object is one step on its count, where a lock of a copy of its weak handle is
      // three; hundreds start in one frame when a blast crushes its pieces. An object that no `std::shared_ptr` holds
      // has nothing to keep alive.
      try {
        keepAlive = self.shared_from_this();
      } catch (const std::bad_weak_ptr&) {
      }
    }
  }

  static void* operator new(std::size_t size) { return TakeBlock(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { GiveBlock(frame, size); }

  /// Returns false when there is nothing to wait for.
  bool Suspend(std::coroutine_handle<> self, const Wait& wait);
  /// See `LetGo`.
  void LetGo() noexcept;

  Strand* strand = nullptr;
  PromiseBase* outer = nullptr;
  Lifetime subject;
  std::shared_ptr<const void> keepAlive;
};

/// Called whenever objects' handles expire, which ends the strands that are methods of them.
void NoteObjectsGone() noexcept;

/// Resumes waiting strands, always in the order they were started.
namespace Scheduler {
void Enlist(StrandPtr<Strand> strand);
void RunFixedStep();
void RunFrame();
void RunEndOfFrame();
/// Frees the frames of strands that are over. Never called from inside one.
void Sweep();
void StopAll();
}  // namespace Scheduler

}  // namespace detail
}  // namespace Platform
