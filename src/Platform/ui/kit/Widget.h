#pragma once

#include <vector>

#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Theme.h"

// So that a component's header can hold references to these without including them.
namespace Platform {
class Button;
class CanvasGroup;
class Dropdown;
class Image;
class Label;
class LocalizedLabel;
class ScrollView;
class Scrollbar;
class Slider;
class TextField;
class Toggle;
class ToggleGroup;
}  // namespace Platform

namespace Platform::Kit {

/// What the modifiers of `WidgetOf` do, kept out of the template so that layouts compile quickly.
class WidgetBase {
public:
  /// `body` holds the children, if that is not the node itself.
  explicit WidgetBase(Node& node, Node* body = nullptr) : node(&node), body(body ? body : &node) {}

  Node& GetNode() const { return *node; }

protected:
  void SetLength(Axis axis, float length) const;
  void SetShare(Axis axis, float share) const;
  void Pin(Vec2 anchor, Vec2 pivot, Vec2 offset) const;
  void Cover(const Padding& insets) const;
  void SetGap(float gap) const;
  void SetPadding(const Padding& padding) const;
  void SetGathering(Vec2 alignment) const;
  void SetTypeSize(float size) const;
  void SetInk(Tone tone) const;
  void SetOutline(Tone tone) const;
  void SetAlign(TextAlign align) const;
  void SetPlain() const;

  Node* node;
  Node* body;
};

/// A node that a layout has just made, on its way into its parent. `Parts` are the components that a field can be bound
/// to, besides `Node` and `RectTransform`. Every modifier acts at once and returns the widget. Do not keep one.
///
/// A widget is as large as what it shows and is placed by the container that it is given to, unless told otherwise.
template <class... Parts>
class WidgetOf : public WidgetBase {
  template <class T>
  static constexpr bool kHas = (std::is_same_v<T, Parts> || ...) || std::is_same_v<T, RectTransform>;
  template <class T>
  static constexpr bool kCanBind = kHas<T> || std::is_same_v<T, Node>;
  static constexpr bool kHasText = kHas<Label>;

public:
  using WidgetBase::WidgetBase;
  template <class... Others>
  WidgetOf(const WidgetOf<Others...>& other)
    requires(sizeof...(Parts) == 0)
      : WidgetBase(other) {}

  // Identity

  /// What tests, clips and `Node::Find` know it by.
  WidgetOf Name(const char* name) const {
    node->name = name;
    return *this;
  }
  template <class T>
  WidgetOf Bind(Ref<T>& field) const
    requires kCanBind<T>
  {
    field = Get<T>();
    return *this;
  }
  /// Appends to the list.
  template <class T>
  WidgetOf Bind(std::vector<Ref<T>>& list) const
    requires kCanBind<T>
  {
    list.emplace_back(Get<T>());
    return *this;
  }
  /// Adds a component, which can then be bound or tuned.
  template <class T>
  WidgetOf<T, Parts...> With() const {
    node->Add<T>();
    return WidgetOf<T, Parts...>(*node, body);
  }
  /// For what no modifier covers: `.Tune<Slider>([](Slider& slider) { slider.SetRange(1, 5); })`.
  template <class T>
  WidgetOf Tune(auto change) const
    requires kCanBind<T>
  {
    change(Get<T>());
    return *this;
  }
  /// Starts inactive.
  WidgetOf Hidden() const {
    node->SetActive(false);
    return *this;
  }

  // Size

  WidgetOf Width(float width) const {
    SetLength(Axis::Horizontal, width);
    return *this;
  }
  WidgetOf Height(float height) const {
    SetLength(Axis::Vertical, height);
    return *this;
  }
  WidgetOf Size(float width, float height) const { return Width(width).Height(height); }
  WidgetOf Size(float side) const { return Size(side, side); }
  /// Asks for no width of its own, and takes what its container has to spare; in a row, that share of it.
  WidgetOf Wide(float share = 1) const {
    SetShare(Axis::Horizontal, share);
    return *this;
  }
  WidgetOf Tall(float share = 1) const {
    SetShare(Axis::Vertical, share);
    return *this;
  }

  // Placement by hand. The container leaves such a widget alone, so code is free to move it.

  /// Inside its parent, against that side or corner: `.At(Anchor::kTopRight, {-20, -20})`.
  WidgetOf At(Vec2 anchor, Vec2 offset = {}) const {
    Pin(anchor, anchor, offset);
    return *this;
  }
  /// Centred on that point of its parent, as a badge is on a corner.
  WidgetOf Over(Vec2 anchor, Vec2 offset = {}) const {
    Pin(anchor, Anchor::kCenter, offset);
    return *this;
  }
  /// Covers its parent, less the insets.
  WidgetOf Stretch(const Padding& insets = {}) const {
    Cover(insets);
    return *this;
  }
  WidgetOf Tilt(float degrees) const {
    node->SetLocalRotation(degrees);
    return *this;
  }

  // Containers

  WidgetOf Gap(float gap) const {
    SetGap(gap);
    return *this;
  }
  WidgetOf Pad(const Padding& padding) const {
    SetPadding(padding);
    return *this;
  }
  WidgetOf Pad(float sides, float ends) const { return Pad({sides, sides, ends, ends}); }
  WidgetOf Pad(float inset) const { return Pad(inset, inset); }
  /// Where the children gather when there is room to spare; the centre unless set.
  WidgetOf Gather(Vec2 alignment) const {
    SetGathering(alignment);
    return *this;
  }

  // Text

  WidgetOf Type(TypeSize size) const
    requires kHasText
  {
    SetTypeSize(static_cast<float>(size));
    return *this;
  }
  /// Coloured letters without an outline.
  WidgetOf Ink(Tone tone) const
    requires kHasText
  {
    SetInk(tone);
    return *this;
  }
  /// White letters, outlined in the tone.
  WidgetOf Outline(Tone tone) const
    requires kHasText
  {
    SetOutline(tone);
    return *this;
  }
  WidgetOf AlignLeft() const
    requires kHasText
  {
    SetAlign(TextAlign::Left);
    return *this;
  }
  WidgetOf AlignRight() const
    requires kHasText
  {
    SetAlign(TextAlign::Right);
    return *this;
  }
  /// Reads no markup. For every label that shows what a player typed.
  WidgetOf Plain() const
    requires kHasText
  {
    SetPlain();
    return *this;
  }

  template <class T>
  T& Get() const
    requires kCanBind<T>
  {
    if constexpr (std::is_same_v<T, Node>)
      return *node;
    else
      return *node->GetInChildren<T>(Include::Inactive);
  }
};

/// Any widget.
using Widget = WidgetOf<>;

}  // namespace Platform::Kit
