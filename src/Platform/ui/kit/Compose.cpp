/*
 * Runs layout functions and fits their widgets into a root node. While a layout runs,
 * `composedRoot` names the node it is for: new widgets are created under it and handlers look for
 * their owners from it upwards. Afterwards the root either stretches with a widget that ignores
 * layout or stacks the widget and takes its preferred size.
 */
#include "Platform/ui/kit/Compose.h"

#include <stdexcept>

#include "Platform/core/ProcessState.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/CanvasScaler.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/kit/StackLayout.h"

namespace Platform::Kit {
namespace {

ProcessState<Ref<Node>> composedRoot;

/// Layouts nest, and one may throw.
class RootScope {
public:
  explicit RootScope(Node& root) : outer(std::exchange(*composedRoot, root)) {}
  ~RootScope() { *composedRoot = outer; }

private:
  // `Embed` calls Compose within a running layout; when the inner one ends or throws, the outer
  // one carries on with its own root.
  Ref<Node> outer;
};

/// Heights depend on widths, so the width is settled first.
void TakePreferredSize(Node& root) {
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    RectTransform::Of(root).SetSize(axis, Layout::Measure(root, axis).preferred);
    Layout::RebuildNow(root);
  }
}

}  // namespace

void Compose(Node& root, const std::function<Widget()>& layout) {
  if (root.IsActiveInHierarchy()) throw std::logic_error("A layout is composed on the active node " + root.Path());
  RectTransform::Of(root);
  const RootScope scope(root);
  const LayoutElement* element = layout().GetNode().Get<LayoutElement>();
  if (element && element->IgnoreLayout()) {
    Widget(root).Stretch();
  } else {
    root.Add<StackLayout>().stretchesChildren = true;
    TakePreferredSize(root);
  }
}

Node& ComposedRoot() {
  if (!*composedRoot) throw std::logic_error("A widget is made outside a layout");
  return **composedRoot;
}

Node& NewNode(const char* name) { return RectTransform::Create(name, ComposedRoot()).GetNode(); }

Template TemplateOf(std::string name, Widget (*layout)()) {
  return Template(std::move(name), [layout](Node& root) { Compose(root, layout); });
}

Node& MakeCanvas(std::string name, Node* parent) {
  Node& node = Node::CreateInactive(std::move(name), parent);
  RectTransform::Of(node);
  node.Add<Canvas>();
  node.Add<CanvasScaler>();
  node.Add<GraphicRaycaster>();
  // Activated last, so that all three components are present by the time they are enabled.
  node.SetActive(true);
  return node;
}

}  // namespace Platform::Kit
