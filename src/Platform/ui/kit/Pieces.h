#pragma once

// What the kit's own source files build their widgets from.

#include "Platform/ui/kit/Kit.h"

namespace Platform::Kit {

void Adopt(Node& parent, Children children);
/// A plain rectangle, without a layout, whose children place themselves.
Widget Frame(const char* name, Children children = {});
/// Shows the sprite on the node itself, where it stops the pointer and has no say in the layout.
Image& Skin(const Widget& widget, const Sprite& sprite);
/// A skin that only takes the pointer.
Image& HitArea(const Widget& widget);
WidgetOf<Image> Picture(const char* name, const Sprite& sprite);
WidgetOf<Label> MakeLabel(const Caption& caption, const TextStyle& style);
TextStyle OneLine(TextStyle style);
/// Sets the least room that the widget takes, and keeps it from growing along with flexible children.
void SetLeastSize(const Widget& widget, Vec2 size);

}  // namespace Platform::Kit
