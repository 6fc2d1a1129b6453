#pragma once

// The widgets that the editor's layouts add to the kit. The tool's canvas has two units to a pixel of a 1600 by 900
// window, which makes the game's own controls desktop-sized. Only files under layout/ include this.

#include "Pebblegrid_MapTool/editor/InputControl.h"
#include "Pebblegrid_MapTool/editor/MapToolPopup.h"
#include "Platform/ui/kit/Kit.h"

namespace Platform {
class Node;
}

namespace Platform::Kit {

inline constexpr Vec2 kToolCanvasSize{3200, 1800};
/// The height of a field, a choice or a button.
inline constexpr float kToolRowUnits = 60;
/// The width that the side panels are laid out for. They fill what they are given: embed them `Wide` and `Tall`.
inline constexpr float kToolPanelUnits = 1000;

/// A canvas of `kToolCanvasSize` that covers the window and takes input.
Node& MakeToolCanvas(std::string name, Node* parent = nullptr);

/// A tight column that fills its container's width and starts at the top.
Widget ToolColumn(Children children);
/// A tight row that fills its container's width and starts at the left.
Widget ToolRow(Children children);
/// A `ToolColumn` on a cream plate, under a title.
Widget Section(const char* title, Children children);
Widget ToolColumn(const auto&... children) { return ToolColumn({children...}); }
Widget ToolRow(const auto&... children) { return ToolRow({children...}); }
Widget Section(const char* title, const auto&... children) { return Section(title, {children...}); }

/// A control with its caption to the left.
Widget Labelled(const char* caption, Widget control, float captionWidth = 220);

/// Named after its text.
WidgetOf<Button, Image, Label> ToolButton(Tone tone, const char* text, const Handler<>& onClick = {});
/// A small round button.
WidgetOf<Button, Image> ToolIconButton(Tone tone, std::string_view icon, const Handler<>& onClick = {});
/// Named after its text; put the row in `OneOf`.
WidgetOf<Toggle> ToolTab(const char* text, const Handler<bool>& onChanged = {});
/// A check box with its text, which is also its name.
WidgetOf<Toggle> ToolCheck(const char* text, const Handler<bool>& onChanged = {});
WidgetOf<TextField> ToolField(const FieldOptions& options = {});
WidgetOf<Dropdown> ToolChoice(std::vector<std::string> options = {}, const Handler<int>& onChanged = {});

struct IntFieldOptions {
  int value = 0;
  int min = -Pebblegrid::Maptool::InputControl::kDefaultLimit;
  int max = Pebblegrid::Maptool::InputControl::kDefaultLimit;
  bool hasSteps = true;
  Handler<int> onChanged;
  Handler<int> onEndEdit;
};
/// It is `Wide`. Its controls are "<name>/Field", "<name>/Prev" and "<name>/Next".
WidgetOf<Pebblegrid::Maptool::InputControl> IntField(const char* name, const IntFieldOptions& options = {});

/// The editor's popup, hidden, with the widget in its `AutoTester` panel. Put it last in the screen's `Overlay`.
WidgetOf<Pebblegrid::Maptool::MapToolPopup> MessagePopup(Widget testerSettings);

}  // namespace Platform::Kit
