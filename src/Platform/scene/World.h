#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Platform/core/ProcessState.h"
#include "Platform/scene/Node.h"

namespace Platform::detail {

/// Whether drawing needs to know of the component: a renderer or a mask. The renderer answers.
bool DrawsOrMasks(const Component& component);

/// A set of pointers that are never null, kept in one block: a lookup, an insert or an erase costs a hash and a few
/// neighbouring slots, where a node-based set allocates and frees on every change. Components go in and out of the
/// drawn ones each time they are switched on or off, so these are among the commonest steps of a busy frame.
class PointerSet {
public:
  bool contains(const void* pointer) const {
    if (count == 0) return false;
    for (size_t at = Home(pointer);; at = (at + 1) & mask) {
      if (slots[at] == pointer) return true;
      if (!slots[at]) return false;
    }
  }
  /// True when it was not there.
  bool insert(const void* pointer);
  /// True when it was there.
  bool erase(const void* pointer);
  bool empty() const { return count == 0; }
  size_t size() const { return count; }

private:
  size_t Home(const void* pointer) const {
    return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(pointer) >> 4) * 0x9E3779B97F4A7C15ull >> shift);
  }
  void Grow();

  std::vector<const void*> slots;
  size_t mask = 0;
  int shift = 64;
  size_t count = 0;
};

/// The platform's bookkeeping for scenes: their roots, who runs in which hook, and what is about to be destroyed.
class World {
public:
  struct PendingLoad {
    std::string name;
    bool isHeld = false;
  };

  /// Defined inline below: every switch of a part asks for it.
  static World& Get();
  World();
  ~World();

  void SetListed(Component& component, Tick tick, bool isListed);
  void QueueStart(Component& component) { unstarted.emplace_back(component); }
  /// Starts the components that have not started, then runs the hook of all that were listed when it began.
  void Run(Tick tick);

  void Doom(Node& node) { doomedNodes.emplace_back(node); }
  void Doom(Component& component) { doomedComponents.emplace_back(component); }
  void DestroyDoomed();
  void DestroyEverything();

  /// How many activations on this thread are waking their components now: an `Awake` may switch on another node, whose
  /// activation wakes its own within. Outside of them every component of an active node has woken, so a component that
  /// has not woken lies on a node that is off, and switching it need not read its node. Back at 0 after each.
  static inline thread_local int activationsWaking = 0;

  void ActivateLoadedScene();
  void ReplaceScene(const std::string& name);

  std::unique_ptr<Node> active;
  std::unique_ptr<Node> persistent;
  /// Never active: holds the prototypes of templates.
  std::unique_ptr<Node> prototypes;
  std::map<std::string, std::function<void(Node&)>, std::less<>> builders;
  std::optional<PendingLoad> pendingLoad;

  /// The renderers and masks that are active and enabled, kept so that drawing a frame need not walk every component.
  /// Drawing keeps them in its order and puts the ones that joined or were moved since the last frame into their
  /// places; it walks the tree again only when too many did, or the order is stale for another reason.
  ///
  /// Each member carries the mark itself (`Component::Drawn::Listed`), so that switching one on or off writes to the
  /// component it has in hand rather than to a large set. Drawing still holds pointers from the last frame, and those
  /// of tracked components destroyed since are kept in `gone` until the next frame is drawn, so that asking about one
  /// never reads freed memory.
  struct Drawn {
    /// More joins, moves or destructions than this between two frames, and a walk is cheaper; a world that is not
    /// drawn stops keeping them there.
    static constexpr size_t kMostNoted = 512;

    /// Whether the component, or the one that was at that address, is among the drawn ones.
    bool Has(const Component* component) const {
      if (!gone.empty() && gone.contains(component)) return false;
      const bool isListed = component->drawn == Component::Drawn::Listed;
#ifndef NDEBUG
      CheckListed(component, isListed);
#endif
      return isListed;
    }
    bool IsEmpty() const { return count == 0; }

    size_t count = 0;
    /// Tracked components destroyed since the last frame was drawn, while the order is not stale.
    PointerSet gone;
    /// Since the last frame, while the order is not stale. A joined one may have left again meanwhile.
    std::vector<const Component*> joined;
    std::vector<Ref<Node>> moved;
    bool isOrderStale = true;
    bool hasLeft = false;
#ifndef NDEBUG
    /// The members as a set of their own, which a checked build keeps beside the marks and compares with them.
    PointerSet checked;
    void CheckListed(const Component* component, bool isListed) const;
#endif

    void MarkStale() {
      isOrderStale = true;
      joined.clear();
      moved.clear();
      gone = {};
    }
    /// After a frame is drawn: nothing drawing holds points at a destroyed component any more.
    void MarkDrawn() {
      isOrderStale = hasLeft = false;
      joined.clear();
      moved.clear();
      if (!gone.empty()) gone = {};
    }
  };

  /// Takes the component in or out of the drawn ones, after anything that may have changed whether it is active and
  /// enabled.
  void NoteDrawn(const Component& component);
  void ForgetDrawn(const Component& component);
  /// Before the component's memory goes.
  void ForgetDestroyed(const Component& component);
  /// The node moved to another parent or place among its siblings.
  void NoteRearranged(Node& node);
  Drawn drawn;

  /// What `LastBefore` needs, for as long as the tree does not change.
  struct Search {
    /// Whether the component counts as one that is in its place.
    std::function<bool(const Component&)> isPlaced;
    /// Each node and component looked at costs one.
    int budget = 0;
  };
  /// The last component before `component` in the order of the scenes (the open one, then the persistent one; a
  /// node's own components before its children's, inactive nodes left out) that is in its place; null when there is
  /// none. Empty when the budget runs out, or when the component is in neither scene.
  std::optional<const Component*> LastBefore(const Component& component, Search& search) const;

private:
  static const Component* LastIn(const Node& node, Search& search);
  /// One more than the child's index among its parent's children.
  static size_t PlaceAmongSiblings(const Node& child, Search& search);

  struct TickList {
    /// A component that left is null until a pass finds that such gaps are a quarter of the list.
    std::vector<Component*> components;
    bool hasGaps = false;
  };

  void RunStarts();
  void Retire(Component& component);
  void Retire(Node& node);
  void Empty(Node& root);

  std::array<TickList, kTickCount> ticks;
  std::vector<Ref<Component>> unstarted;
  std::vector<Ref<Node>> doomedNodes;
  std::vector<Ref<Component>> doomedComponents;
};

inline ProcessState<World> theWorld;

inline World& World::Get() { return *theWorld; }

}  // namespace Platform::detail
