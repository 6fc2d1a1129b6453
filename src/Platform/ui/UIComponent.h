#pragma once

#include "Platform/ui/RectTransform.h"

namespace Platform {

/// A component that works on its node's rectangle.
class UIComponent : public Component {
public:
  /// The node gets a rectangle if it has none.
  RectTransform& GetRect() const;

protected:
  /// Asks for a new layout of whatever depends on this node. Does nothing while the node is inactive.
  void MarkLayoutDirty() const;

  /// For the setter of a field that layout depends on.
  template <class T>
  void SetLayoutField(T& field, const std::type_identity_t<T>& value) {
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
  }

private:
  mutable Ref<RectTransform> rect;
};

}  // namespace Platform
