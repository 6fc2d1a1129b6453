#include "Platform/ui/Layout.h"

#include <fmt/format.h>

#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <array>

#include "Platform/core/FrameLoop.h"
#include "Platform/core/ProcessState.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/LayoutGroup.h"

namespace Platform {
namespace {

/// A fitter's result changes what the group around it does, so a layout runs until nothing changes. This ends a layout
/// that never comes to rest.
constexpr int kMaxPasses = 8;

/// What a node asked for when its layout was last settled, along both axes.
struct Measured {
  Ref<Node> node;
  LayoutSize horizontal;
  LayoutSize vertical;
};

bool operator==(const LayoutSize& a, const LayoutSize& b) {
  return a.min == b.min && a.preferred == b.preferred && a.flexible == b.flexible;
}

/// A text that changes in the HUD, such as a goal's count, is measured and laid out again many times a second: the
/// tables below keep their room when they are emptied, rather than asking the heap for each entry.
template <class Value>
using ByNode = boost::unordered_flat_map<const Node*, Value>;

struct Queue {
  Queue() { FrameLoop::On(FrameLoop::Phase::Layout).Subscribe(Layout::Flush); }

  std::vector<Ref<Node>> dirtyRoots;
  /// Nodes whose content changed only what they measure, each with the root of the layout it takes part in.
  std::vector<std::pair<Ref<Node>, Ref<Node>>> remeasured;
  /// Goes up with every change that a layout may depend on.
  std::uint64_t revision = 0;
  /// The sizes that a remeasured node and the nodes on the way up from it asked for, as the layout around them last
  /// used them. Laying out a node forgets what its subtree had recorded.
  ByNode<Measured> measured;
  /// The subtree laid out from a remeasured node just now. Rectangles that its layout moves ask for nothing more: the
  /// passes of that layout take them in.
  const Node* arranging = nullptr;
  /// While the layout around a remeasured node is laid out again: that node. Below the groups that hold it, a child
  /// that keeps its size and had nothing marked in it is left as it stands (see `LeavesAsItStands`).
  const Node* changed = nullptr;
  /// The nodes whose subtrees were laid out in the arrangement that runs now, and those marked during it.
  std::vector<const Node*> arrangedNow;
  std::vector<Ref<const Node>> markedNow;
  /// The remeasured nodes that the Layout phase is settling now, taken off `remeasured`.
  const std::vector<std::pair<Ref<Node>, Ref<Node>>>* settling = nullptr;
  /// While layouts are arranged, groups measure the same children again at every level above them and on every
  /// pass: what each node asked for is kept until a change is marked on it or below it. Outside an arrangement every
  /// measure is taken afresh.
  int arrangements = 0;
  struct Kept {
    /// Empty once the node is gone, so a node made later in its place is measured afresh.
    Ref<const Node> node;
    LayoutSize size;
  };
  std::array<ByNode<Kept>, 2> kept;
  /// The room of the last batch of remeasured nodes, for the next.
  std::vector<std::pair<Ref<Node>, Ref<Node>>> spareBatch;
  Event<> onFlush;
};

ProcessState<Queue> queue;

bool HoldsAny(const Node& subtree, std::span<const Ref<const Node>> nodes) {
  return std::ranges::any_of(nodes, [&](const Node* node) { return node && node->IsWithin(subtree); });
}

/// A child laid out while the layout around a remeasured node settles, which was not laid out yet in this arrangement
/// and keeps the size that it had before: everything below it stands as its last layout left it, since what a subtree
/// does depends on its own size and what is in it, and nothing in it has changed since.
bool LeavesAsItStands(const Node& child, const RectTransform* rect, Vec2 sizeBefore) {
  const Queue& state = *queue;
  if (!rect || rect->Size() != sizeBefore || state.changed->IsWithin(child)) return false;
  if (std::ranges::find(state.arrangedNow, &child) != state.arrangedNow.end()) return false;
  if (HoldsAny(child, state.markedNow)) return false;
  for (const Node* root : state.dirtyRoots)
    if (root && (root->IsWithin(child) || child.IsWithin(*root))) return false;
  for (const auto* pending : {&state.remeasured, state.settling})
    if (pending)
      for (const auto& [node, root] : *pending)
        if (node && node->IsWithin(child)) return false;
  return true;
}

void ArrangeTree(Node& node, Axis axis) {
  if (!queue->measured.empty()) queue->measured.erase(&node);
  if (queue->changed) queue->arrangedNow.push_back(&node);
  // What each child measured before this node's own controllers ran; a child anchored to stretch changes with it.
  constexpr int kMostWatched = 16;
  std::array<Vec2, kMostWatched> sizesBefore;
  const bool watches = queue->changed && node.ChildCount() <= kMostWatched;
  if (watches)
    for (int i = 0; i < node.ChildCount(); ++i) {
      const RectTransform* rect = node.Child(i).Get<RectTransform>();
      sizesBefore[i] = rect ? rect->Size() : Vec2(-1);
    }
  LayoutGroup* group = nullptr;
  node.ForEach<LayoutController>([&](LayoutController& controller) {
    if (!controller.IsEnabled()) return;
    // The node's own size comes first: its group shares that out.
    if (auto* asGroup = detail::CastTo<LayoutGroup>(&controller))
      group = asGroup;
    else
      controller.Arrange(axis);
  });
  if (group) group->Arrange(axis);
  for (int i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!child.IsActiveSelf()) continue;
    if (watches && LeavesAsItStands(child, child.Get<RectTransform>(), sizesBefore[i])) continue;
    ArrangeTree(child, axis);
  }
}

/// One value of a `LayoutSize`, as the sources of a node vote on it.
struct Vote {
  void Cast(float candidate, int candidatePriority) {
    if (candidate < 0 || candidatePriority < priority) return;
    value = candidatePriority > priority ? candidate : std::max(value, candidate);
    priority = candidatePriority;
  }

  float value = 0;
  int priority = INT32_MIN;
};

LayoutSize MeasureNow(const Node& node, Axis axis) {
  Vote min, preferred, flexible;
  node.ForEach<Component>([&](Component& component) {
    const LayoutSource* source = detail::CastTo<const LayoutSource>(&component);
    if (!source || !component.IsEnabled()) return;
    const LayoutSize size = source->Measure(axis);
    min.Cast(size.min, source->LayoutPriority());
    preferred.Cast(size.preferred, source->LayoutPriority());
    flexible.Cast(size.flexible, source->LayoutPriority());
  });
  return {min.value, std::max(min.value, preferred.value), flexible.value};
}

}  // namespace

LayoutSize Layout::Measure(const Node& node, Axis axis) {
  if (queue->arrangements == 0) return MeasureNow(node, axis);
  auto& sizes = queue->kept[axis == Axis::Horizontal ? 0 : 1];
  if (const auto known = sizes.find(&node); known != sizes.end() && known->second.node == &node) {
    // A copy: measuring again below may add to the table.
    const LayoutSize kept = known->second.size;
#ifndef NDEBUG
    if (const LayoutSize fresh = MeasureNow(node, axis); !(fresh == kept)) {
      fmt::print(stderr, "\"{}\" measures {}/{}/{} but was kept as {}/{}/{} with no change marked\n", node.name,
                 fresh.min, fresh.preferred, fresh.flexible, kept.min, kept.preferred, kept.flexible);
      std::abort();
    }
#endif
    return kept;
  }
  const std::uint64_t revision = queue->revision;
  const LayoutSize size = MeasureNow(node, axis);
  // Measuring changed something after all: what it gave is kept by nobody.
  if (queue->revision == revision) sizes.insert_or_assign(&node, Queue::Kept{&node, size});
  return size;
}

namespace {

/// The node placed by an enabled group, or null.
Node* PlacingParent(const Node& node) {
  Node* parent = node.Parent();
  if (!parent) return nullptr;
  const auto* group = parent->Get<LayoutGroup>();
  return group && group->IsEnabled() ? parent : nullptr;
}

Node* LayoutRoot(Node& node) {
  Node* root = &node;
  while (Node* parent = PlacingParent(*root)) root = parent;
  return root;
}

/// Keeps what nodes measure for as long as it lives.
struct Keeping {
  Keeping() { ++queue->arrangements; }
  ~Keeping() {
    if (--queue->arrangements == 0)
      for (auto& sizes : queue->kept)
        if (!sizes.empty()) sizes.clear();
  }
  Keeping(const Keeping&) = delete;
  Keeping& operator=(const Keeping&) = delete;
};

void Arrange(Node& node) {
  const Keeping keeping;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const std::uint64_t before = queue->revision;
    ArrangeTree(node, Axis::Horizontal);
    ArrangeTree(node, Axis::Vertical);
    if (queue->revision == before) break;
  }
}

/// What a node and the nodes above it ask for may have changed.
void Forget(const Node& node) {
  if (queue->arrangements == 0) return;
  for (const Node* at = &node; at; at = at->Parent())
    for (auto& sizes : queue->kept) sizes.erase(at);
}

bool AsksAs(const Node& node, const Measured& before) {
  return Layout::Measure(node, Axis::Horizontal) == before.horizontal &&
         Layout::Measure(node, Axis::Vertical) == before.vertical;
}

/// Whether a node asks for the sizes set on it alone, along both axes, whatever it holds or shows: its element sets
/// every value, and no other source on it ranks as high.
bool AsksForFixedSizes(const Node& node) {
  const LayoutElement* element = node.Get<LayoutElement>();
  if (!element || !element->IsEnabled()) return false;
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
    if (const LayoutSize size = element->Measure(axis); size.min < 0 || size.preferred < 0 || size.flexible < 0)
      return false;
  bool isOutranked = false;
  node.ForEach<Component>([&](Component& component) {
    const LayoutSource* source = detail::CastTo<const LayoutSource>(&component);
    if (source && source != element && component.IsEnabled() && source->LayoutPriority() >= element->LayoutPriority())
      isOutranked = true;
  });
  return !isOutranked;
}

/// Whether the node asks for what the layout around it last used, along both axes.
bool AsksAsBefore(Node& node) {
  const auto known = queue->measured.find(&node);
  if (known == queue->measured.end() || known->second.node != &node) return false;
  const Measured before = known->second;
  return AsksAs(node, before);
}

#ifndef NDEBUG
/// The subtrees left as they stood must be just as laying all out again leaves them.
void CheckLeftAsTheyStood(Node& top) {
  struct Placed {
    const Node* node;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    bool operator==(const Placed&) const = default;
  };
  const auto placed = [&] {
    std::vector<Placed> all;
    const auto visit = [&](const auto& self, const Node& node) -> void {
      if (const RectTransform* rect = node.Get<RectTransform>())
        all.push_back(
            {&node, rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(), rect->Size()});
      for (int i = 0; i < node.ChildCount(); ++i) self(self, node.Child(i));
    };
    visit(visit, top);
    return all;
  };
  const std::vector<Placed> fast = placed();
  queue->arranging = &top;
  Arrange(top);
  queue->arranging = nullptr;
  const std::vector<Placed> whole = placed();
  if (fast.size() != whole.size()) {
    fmt::print(stderr, "laying \"{}\" all out again changed its number of rectangles\n", top.name);
    std::abort();
  }
  for (size_t i = 0; i < fast.size(); ++i)
    if (!(fast[i] == whole[i])) {
      fmt::print(
          stderr,
          "\"{}\" under \"{}\" was left at {}x{} sized {}x{}, but laying all out again puts it at {}x{} sized {}x{}\n",
          fast[i].node->name, top.name, fast[i].position.x, fast[i].position.y, fast[i].size.x, fast[i].size.y,
          whole[i].position.x, whole[i].position.y, whole[i].size.x, whole[i].size.y);
      std::abort();
    }
}
#endif

/// Lays out the group around a node whose measure changed, and the groups above it for as long as the size that a
/// group asks for comes out different from what the layout around it last used; above that nothing can move.
void Resettle(Node& changed, Node& root) {
  // A counter that ticks over to a number of the same width, or a text that only changes colour, moves nothing.
  if (AsksAsBefore(changed)) return;
  boost::container::small_vector<Node*, 8> path;
  Node* at = changed.Get<LayoutController>() ? &changed : PlacingParent(changed);
  while (at) {
    path.push_back(at);
    std::optional<Measured> before;
    if (const auto known = queue->measured.find(at); known != queue->measured.end() && known->second.node == at)
      before = known->second;
    queue->arranging = at;
    queue->changed = &changed;
    queue->arrangedNow.clear();
    queue->markedNow.clear();
    try {
      Arrange(*at);
    } catch (...) {
      queue->arranging = queue->changed = nullptr;
      throw;
    }
    queue->arranging = queue->changed = nullptr;
    if (at == &root) break;
    // A group of a fixed size, such as a goal's counter in the HUD, asks the same of its parent whatever changed in it,
    // even when nothing was recorded for it yet, as after the layout it stands in was laid out whole.
    if ((before && AsksAs(*at, *before)) || AsksForFixedSizes(*at)) break;
    at = PlacingParent(*at);
  }
#ifndef NDEBUG
  if (!path.empty()) CheckLeftAsTheyStood(*path.back());
#endif
  // Nodes destroyed since they were recorded are never laid out again to forget theirs.
  constexpr size_t kMostRecorded = 4096;
  if (queue->measured.size() > kMostRecorded)
    boost::unordered::erase_if(queue->measured, [](const auto& entry) { return !entry.second.node; });
  if (path.empty() || path.front() != &changed) path.push_back(&changed);
  for (Node* node : path)
    queue->measured[node] = {node, Layout::Measure(*node, Axis::Horizontal), Layout::Measure(*node, Axis::Vertical)};
}

}  // namespace

void Layout::MarkDirty(Node& node) {
  ++queue->revision;
  if (queue->changed) queue->markedNow.emplace_back(&node);
  Forget(node);
  if (!node.IsActiveInHierarchy() || (queue->arranging && node.IsWithin(*queue->arranging))) return;
  Node* root = LayoutRoot(node);
  std::vector<Ref<Node>>& roots = queue->dirtyRoots;
  if (root->Get<LayoutController>() && std::ranges::find(roots, root, &Ref<Node>::Get) == roots.end())
    roots.emplace_back(root);
}

void Layout::MarkMeasureDirty(Node& node) {
  ++queue->revision;
  if (queue->changed) queue->markedNow.emplace_back(&node);
  Forget(node);
  if (!node.IsActiveInHierarchy() || (queue->arranging && node.IsWithin(*queue->arranging))) return;
  Node* root = LayoutRoot(node);
  if (!root->Get<LayoutController>()) return;
  auto& remeasured = queue->remeasured;
  if (std::ranges::find(remeasured, &node, [](const auto& entry) { return entry.first.Get(); }) == remeasured.end())
    remeasured.emplace_back(&node, root);
}

void Layout::RebuildNow(Node& node) {
  // Asked for whole, even from a listener inside the settling of another layout.
  struct Whole {
    Whole() : outer(std::exchange(queue->changed, nullptr)) {}
    ~Whole() { queue->changed = outer; }
    const Node* outer;
  } whole;
  Arrange(node);
  std::erase_if(queue->dirtyRoots, [&](const Node* root) { return !root || root->IsWithin(node); });
  std::erase_if(queue->remeasured,
                [&](const auto& entry) { return !entry.first || !entry.second || entry.second->IsWithin(node); });
}

void Layout::Flush() {
  queue->onFlush.Raise();
  // A changed node's layout is laid out again from each group on its way up, each time with all below it: what the
  // nodes below ask for is measured once for all of them.
  const Keeping keeping;
  std::vector<Ref<Node>>& roots = queue->dirtyRoots;
  auto& remeasured = queue->remeasured;
  // A listener to a size may dirty a layout elsewhere.
  for (int pass = 0; pass < kMaxPasses && (!roots.empty() || !remeasured.empty()); ++pass) {
    for (Node* root : std::exchange(roots, {}))
      if (root && root->IsActiveInHierarchy()) RebuildNow(*root);
    // What the whole rebuilds above did not cover, each from its own node up.
    auto batch = std::exchange(remeasured, std::move(queue->spareBatch));
    struct Settling {
      explicit Settling(decltype(batch)& batch) : batch(batch) { queue->settling = &batch; }
      ~Settling() {
        queue->settling = nullptr;
        batch.clear();
        queue->spareBatch = std::move(batch);
      }
      decltype(batch)& batch;
    } settling(batch);
    for (const auto& [changed, root] : batch) {
      if (!changed || !root || !changed->IsActiveInHierarchy()) continue;
      // Moved to another layout since: that one is rebuilt whole.
      if (LayoutRoot(*changed) != root.Get()) {
        RebuildNow(*LayoutRoot(*changed));
        continue;
      }
      Resettle(*changed, *root);
    }
  }
}

Event<>& Layout::OnFlush() { return queue->onFlush; }

}  // namespace Platform
