#pragma once

#include <functional>

#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

// A component with a layout declares `Kit::Widget Compose();` and defines it in a file of its own under layout/.

namespace Platform::Kit {

/// Runs a layout and puts its widget into `root`, which must be inactive in the hierarchy. The root covers its parent
/// if the widget does, and otherwise takes the widget's size and asks for it in layouts.
void Compose(Node& root, const std::function<Widget()>& layout);

/// The node that the running layout is for. Throws when none is running.
Node& ComposedRoot();
/// A new node with a rectangle, for making a widget of one's own.
Node& NewNode(const char* name);

/// Gives a root the component and that component's layout.
template <class Owner>
void ComposeAs(Node& root) {
  Owner& owner = root.Add<Owner>();
  Compose(root, [&owner]() -> Widget { return owner.Compose(); });
}

template <class Owner>
Template TemplateOf(std::string name) {
  return Template(std::move(name), &ComposeAs<Owner>);
}
/// For a layout without behaviour.
Template TemplateOf(std::string name, Widget (*layout)());

/// Another component with its own layout, as a widget of this one.
template <class Owner>
WidgetOf<Owner> Embed(const char* name) {
  Node& node = NewNode(name);
  ComposeAs<Owner>(node);
  return WidgetOf<Owner>(node);
}

/// A canvas of the reference size that covers the screen and takes input, for layouts to be instantiated under.
Node& MakeCanvas(std::string name, Node* parent = nullptr);

}  // namespace Platform::Kit
