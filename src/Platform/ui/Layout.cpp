#include "Platform/ui/Layout.h"

#include "Platform/core/FrameLoop.h"
#include "Platform/core/ProcessState.h"
#include "Platform/ui/LayoutGroup.h"

namespace Platform {
namespace {

/// A fitter's result changes what the group around it does, so a layout runs until nothing changes. This ends a layout
/// that never comes to rest.
constexpr int kMaxPasses = 8;

struct Queue {
  Queue() { FrameLoop::On(FrameLoop::Phase::Layout).Subscribe(Layout::Flush); }

  std::vector<Ref<Node>> dirtyRoots;
  /// Goes up with every change that a layout may depend on.
  std::uint64_t revision = 0;
  Event<> onFlush;
};

ProcessState<Queue> queue;

void ArrangeTree(Node& node, Axis axis) {
  LayoutGroup* group = nullptr;
  for (LayoutController* controller : node.GetAll<LayoutController>()) {
    if (!controller->IsEnabled()) continue;
    // The node's own size comes first: its group shares that out.
    if (auto* asGroup = dynamic_cast<LayoutGroup*>(controller))
      group = asGroup;
    else
      controller->Arrange(axis);
  }
  if (group) group->Arrange(axis);
  for (int i = 0; i < node.ChildCount(); ++i)
    if (Node& child = node.Child(i); child.IsActiveSelf()) ArrangeTree(child, axis);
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

}  // namespace

LayoutSize Layout::Measure(const Node& node, Axis axis) {
  Vote min, preferred, flexible;
  for (const Component* component : node.GetAll<Component>()) {
    const auto* source = dynamic_cast<const LayoutSource*>(component);
    if (!source || !component->IsEnabled()) continue;
    const LayoutSize size = source->Measure(axis);
    min.Cast(size.min, source->LayoutPriority());
    preferred.Cast(size.preferred, source->LayoutPriority());
    flexible.Cast(size.flexible, source->LayoutPriority());
  }
  return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void Layout::MarkDirty(Node& node) {
  ++queue->revision;
  if (!node.IsActiveInHierarchy()) return;
  Node* root = &node;
  for (; root->Parent(); root = root->Parent())
    if (const auto* group = root->Parent()->Get<LayoutGroup>(); !group || !group->IsEnabled()) break;

  std::vector<Ref<Node>>& roots = queue->dirtyRoots;
  if (root->Get<LayoutController>() && std::ranges::find(roots, root, &Ref<Node>::Get) == roots.end())
    roots.emplace_back(root);
}

void Layout::RebuildNow(Node& node) {
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const std::uint64_t before = queue->revision;
    ArrangeTree(node, Axis::Horizontal);
    ArrangeTree(node, Axis::Vertical);
    if (queue->revision == before) break;
  }
  std::erase_if(queue->dirtyRoots, [&](const Node* root) { return !root || root->IsWithin(node); });
}

void Layout::Flush() {
  queue->onFlush.Raise();
  std::vector<Ref<Node>>& roots = queue->dirtyRoots;
  // A listener to a size may dirty a layout elsewhere.
  for (int pass = 0; pass < kMaxPasses && !roots.empty(); ++pass)
    for (Node* root : std::exchange(roots, {}))
      if (root && root->IsActiveInHierarchy()) RebuildNow(*root);
}

Event<>& Layout::OnFlush() { return queue->onFlush; }

}  // namespace Platform
