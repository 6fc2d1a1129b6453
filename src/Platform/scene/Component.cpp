#include "Platform/scene/Component.h"

#include <algorithm>
#include <cstdint>

#include "Platform/core/Log.h"
#include "Platform/core/TypeName.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/World.h"

namespace Platform {
namespace {

// The scheduler frees a finished routine's frame at the end of its frame; the list only holds what is left of it. It
// is cleared of those when it is full and then kept at most half full, so a component that starts many does not look
// through all of them at every start. Inlined, as a blast starts hundreds of routines in one frame.
[[gnu::always_inline]] inline void MakeRoom(std::vector<RoutineHandle>& routines) {
  if (routines.size() < routines.capacity()) return;
  std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  if (2 * routines.size() > routines.capacity()) routines.reserve(2 * routines.capacity());
}

}  // namespace

// Before its node takes it, a component counts no use.
std::uint32_t Object::FollowedUse(const Object& object) {
  if (object.isNode) return static_cast<const Node&>(object).LeaseCount();
  const Node* node = static_cast<const Component&>(object).node;
  return node ? node->LeaseCount() : 0;
}

Component::Component(const Component& original)
    : Object(original),
      isEnabled(original.isEnabled),
      ownTicks(original.ownTicks),
      ownHooks(original.ownHooks),
      clone(original.clone),
      castRecord(original.castRecord) {}

void Component::SetEnabled(bool enabled) {
  if (isEnabled == enabled) return;
  isEnabled = enabled;
  if (node) SyncEnabled();
}

bool Component::IsActiveAndEnabled() const { return isEnabled && node && node->IsActiveInHierarchy(); }

void Component::Destroy() {
  if (!std::exchange(isDoomed, true)) detail::World::Get().Doom(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node->IsActiveInHierarchy() || wasToldOfDestruction) return {};
  MakeRoom(routines);
  // Counted before the start, which runs the routine to its first wait: if it switches its node off meanwhile, the
  // switch must see it. Afterwards the count follows what is left, as the routine may have stopped them all.
  if (!holdsRoutines) {
    holdsRoutines = true;
    node->LoseShape();
    if (node->routineHolders != UINT8_MAX) ++node->routineHolders;
  }
  RoutineHandle handle = std::move(routine).Start(routines);
  NoteRoutines();
  return handle;
}

RoutineHandle Component::ListRoutine(detail::StrandPtr<detail::BareStrand> strand) {
  RoutineHandle handle;
  if (!node->IsActiveInHierarchy() || wasToldOfDestruction || !strand) return handle;
  MakeRoom(routines);
  handle.strand = std::move(strand);
  routines.push_back(handle);
  NoteRoutines();
  return handle;
}

void Component::UnlistRoutine(const detail::BareStrand& strand) {
  // Mostly the last one listed, and often the only one: a blast takes hundreds off in one frame.
  if (!routines.empty() && routines.back().strand.get() == &strand) {
    routines.pop_back();
  } else {
    const auto listed =
        std::ranges::find(routines, &strand, [](const RoutineHandle& handle) { return handle.strand.get(); });
    if (listed == routines.end()) return;
    routines.erase(listed);
  }
  NoteRoutines();
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& handle : routines) handle.Stop();
  routines.clear();
  NoteRoutines();
}

void Component::NoteRoutines() {
  if (holdsRoutines != routines.empty()) return;
  holdsRoutines = !holdsRoutines;
  if (holdsRoutines) node->LoseShape();
  std::uint8_t& holders = node->routineHolders;
  if (holders != UINT8_MAX) holders = static_cast<std::uint8_t>(holdsRoutines ? holders + 1 : holders - 1);
}

void Component::SetTicking(Tick tick, bool isTicking) {
  const auto bit = static_cast<std::uint8_t>(1u << static_cast<size_t>(tick));
  wantedTicks = isTicking ? wantedTicks | bit : wantedTicks & ~bit;
  detail::World::Get().SetListed(*this, tick, isTicking && isLive && OwnsTick(static_cast<size_t>(tick)));
}

void Component::Call(const char* hookName, void (Component::*hook)()) {
  try {
    (this->*hook)();
  } catch (...) {
    LogCurrentException(fmt::format("{}::{} on {}", TypeName(typeid(*this)), hookName, node->Path()));
  }
}

void Component::WakeIfActive() {
  if (isAwake || !node->IsActiveInHierarchy()) return;
  isAwake = true;
  if (ownHooks & kOwnsAwake) Call("Awake", &Component::Awake);
}

void Component::SyncEnabled() {
  // A pool's veil switches off a thousand parts of cold views in a frame, some on nodes that are off and never woke:
  // outside of an activation's wakes, their nodes are not read.
  if (!isAwake && detail::World::activationsWaking > 0) WakeIfActive();
#ifndef NDEBUG
  if (!isAwake && node->IsActiveInHierarchy()) {
    fmt::print(stderr, "{} has not woken on a node that is active\n", TypeName(typeid(*this)));
    std::abort();
  }
#endif
  // Most parts of a piece are not drawn themselves, and a blast switches thousands of them. One known to draw that is
  // switched off only leaves the drawn ones, as `NoteDrawn` would have it: a pool's veil switches off a thousand.
  if (drawn != Drawn::Untracked) {
    if (!isEnabled && drawn != Drawn::Unknown)
      detail::World::Get().ForgetDrawn(*this);
    else
      detail::World::Get().NoteDrawn(*this);
  }
  const bool shouldLive = isEnabled && node->IsActiveInHierarchy() && !wasToldOfDestruction;
  if (shouldLive == isLive || (shouldLive && isDoomed)) return;
  isLive = shouldLive;
  detail::World& world = detail::World::Get();

  // A tick the class does not own is never listed, so a component that owns none does not read its lists' places.
  for (unsigned owned = ownTicks, tick = 0; owned; owned >>= 1, ++tick)
    if (const bool isListed = isLive && (owned & 1u) && ((wantedTicks >> tick) & 1u);
        isListed != (tickIndex[tick] != kUnlisted))
      world.SetListed(*this, static_cast<Tick>(tick), isListed);
  // With no `Start` of its own there is nothing to wait for: nothing it ticks is reached before the next pass anyway.
  if (isLive && !hasStarted) {
    if (ownHooks & kOwnsStart)
      world.QueueStart(*this);
    else
      hasStarted = true;
  }

  if (isLive) {
    if (ownHooks & kOwnsOnEnable) Call("OnEnable", &Component::OnEnable);
  } else if (ownHooks & kOwnsOnDisable) {
    Call("OnDisable", &Component::OnDisable);
  }
}

void Component::FetchRoutinesAhead() const {
  if (!routines.empty()) __builtin_prefetch(routines.data());
}

void Component::FetchStrandsAhead() const {
  // Stopping a routine reads its status and count of holders, and ending it the frame that it owns, named near the
  // strand's end: its lines are fetched to there (for a strand that owns no frame, up to two lines past it).
  constexpr std::uintptr_t kLine = 64;
  for (const RoutineHandle& handle : routines) {
    const auto strand = reinterpret_cast<std::uintptr_t>(handle.strand.get());
    if (!strand) continue;
    for (std::uintptr_t at = strand & ~(kLine - 1); at < strand + sizeof(detail::Strand); at += kLine)
      __builtin_prefetch(reinterpret_cast<const void*>(at));
  }
}

}  // namespace Platform
