#pragma once

// The widgets that layouts are written with; docs/screens.md shows how. Only files under layout/ include this.

#include <span>

#include "Platform/ui/Button.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Dropdown.h"
#include "Platform/ui/controls/Scrollbar.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/controls/Toggle.h"
#include "Platform/ui/kit/Caption.h"
#include "Platform/ui/kit/Handler.h"

namespace Platform::Kit {

/// An argument of a container: one widget, or a list of them such as `Repeat` makes.
struct Child {
  Child(const WidgetBase& widget) : single(&widget) {}
  Child(const std::vector<Widget>& widgets) : several(widgets) {}

  const WidgetBase* single = nullptr;
  std::span<const Widget> several;
};
using Children = std::initializer_list<Child>;

/// The widgets that `make(0)` to `make(count - 1)` give.
std::vector<Widget> Repeat(int count, const std::function<Widget(int index)>& make);

// Containers. Each takes its children one by one or in braces.

/// From top to bottom.
Widget Column(Children children);
/// From left to right.
Widget Row(Children children);
/// On top of each other, the last in front.
Widget Stack(Children children);
/// Equal cells, row by row; a short last row is centred.
Widget Grid(int columns, Vec2 cellSize, Children children);
/// Takes up what room a row or column has to spare; with a size, just that much.
Widget Spacer();

Widget Column(const auto&... children) { return Column({children...}); }
Widget Row(const auto&... children) { return Row({children...}); }
Widget Stack(const auto&... children) { return Stack({children...}); }
Widget Grid(int columns, Vec2 cellSize, const auto&... children) { return Grid(columns, cellSize, {children...}); }

// Surfaces. Each goes behind a container, and pads it.

/// A thick frame around cream.
WidgetOf<Image> Panel(Tone tone, Widget content);
/// A thin one, for slots and portraits.
WidgetOf<Image> Plate(Tone tone, Widget content);
/// Coloured throughout, for banners and bars.
WidgetOf<Image> Slab(Tone tone, Widget content);
/// Raised and white: an entry of a list.
WidgetOf<Image> Card(Widget content);
/// Sunk into a panel: whatever belongs together.
WidgetOf<Image> Well(Widget content);
/// A speech bubble, whose tail points down.
WidgetOf<Image> Bubble(Widget content);
/// The side of a bubble that its tail sticks out of.
enum class TailSide { Bottom, Top, Left, Right };
/// Moves a bubble's tail to `side`, pointing away from the bubble, `along` units from that side's middle (rightwards
/// on the top or bottom, upwards on the left or right), so that it points at whoever speaks or whatever it explains.
void PointTail(Node& bubble, TailSide side, float along = 0);

// Screens

/// How much taller than the standard canvas the canvas is, in canvas units: on a screen taller than 9:16 the canvas
/// keeps the standard width and grows in height, and a page may give that to its lists.
float TallRoom();

struct DialogOptions {
  /// Without one there is no ribbon.
  Caption title;
  /// Without one there is no close button.
  Handler<> onClose;
  Tone tone = Tone::Calm;
  Tone ribbonTone = Tone::Pink;
  float width = 640;
  /// Whether it darkens the screen behind it. It stops the pointer either way.
  bool dims = true;
};

/// Covers its parent, and shows its children as a column on a panel that is as tall as they are. Its nodes are "Dim"
/// and "Panel", with "Panel/Title" and "Panel/Close".
Widget Dialog(const DialogOptions& options, Children children);
Widget Dialog(const DialogOptions& options, const auto&... children) { return Dialog(options, {children...}); }

/// A stack that covers its parent.
Widget Overlay(Children children);
/// A stack that covers the part of the screen that no notch or system bar does.
Widget SafeArea(Children children);
Widget Overlay(const auto&... children) { return Overlay({children...}); }
Widget SafeArea(const auto&... children) { return SafeArea({children...}); }

/// A picture that covers its parent without being distorted.
WidgetOf<Image> Backdrop(std::string_view sprite = "ui/backdrop");
/// Darkens its parent, and stops the pointer.
WidgetOf<Image> Dim();
/// A deeper `Dim`, for an overlay that blocks the whole screen while the game waits.
WidgetOf<Image> BlockingDim();

// Texts. One that is given too little room shrinks to fit.

/// Running text, as wide as its container.
WidgetOf<Label> Paragraph(const Caption& caption);
/// One line, as wide as its words.
WidgetOf<Label> Line(const Caption& caption);
WidgetOf<Label> Heading(const Caption& caption);
/// One small, faint line.
WidgetOf<Label> Note(const Caption& caption);
/// White and outlined: amounts, and any words that lie on a colour.
WidgetOf<Label> Number(const Caption& caption);
WidgetOf<Label, Image> Ribbon(Tone tone, const Caption& caption);
/// A count on a small disc, to put `Over` a corner.
WidgetOf<Label, Image> Badge(const Caption& caption, Tone tone = Tone::Danger);
/// An amount on a pill, beside its icon.
WidgetOf<Label> Counter(std::string_view icon, const Caption& caption);

// Pictures. They let the pointer through.

/// Fitted into a square. The sprite may be empty, for code to set.
WidgetOf<Image> Icon(std::string_view sprite, float size = 64);
/// At the sprite's own size unless it is given another; a nine-slice sprite keeps its margins.
WidgetOf<Image> Picture(std::string_view sprite);
WidgetOf<Slider> ProgressBar(Tone tone = Tone::Go);

// Controls. A button sinks under the finger and turns grey while it is locked.

enum class ButtonSize { Normal, Small };

/// Named after its term.
WidgetOf<Button, Image, Label> TextButton(Tone tone, const Caption& caption, const Handler<>& onClick = {},
                                          ButtonSize size = ButtonSize::Normal);
/// With anything on its face, such as a coin and a price.
WidgetOf<Button, Image> FaceButton(Tone tone, Widget face, const Handler<>& onClick = {},
                                   ButtonSize size = ButtonSize::Normal);
/// A round one.
WidgetOf<Button, Image> IconButton(Tone tone, std::string_view icon, const Handler<>& onClick = {});
WidgetOf<Button> CloseButton(const Handler<>& onClick);
/// Makes a button of any widget.
WidgetOf<Button> Tappable(Widget content, const Handler<>& onClick = {});

WidgetOf<Toggle> Switch(const Handler<bool>& onChanged = {});
WidgetOf<Toggle> Checkbox(const Handler<bool>& onChanged = {});
/// Makes a toggle of any widget; what shows its state is the caller's.
WidgetOf<Toggle> ToggleFace(Widget face, const Handler<bool>& onChanged = {});
/// One of a row of tabs; put the row in `OneOf`.
WidgetOf<Toggle> Tab(const Caption& caption, const Handler<bool>& onChanged = {});
/// Makes a group of all toggles in the container, and turns the first on.
WidgetOf<ToggleGroup> OneOf(Widget container);

WidgetOf<Slider> SliderBar(const Handler<float>& onChanged = {});
WidgetOf<Dropdown> Choice(std::vector<std::string> options = {}, const Handler<int>& onChanged = {});

struct FieldOptions {
  /// Shown while the field is empty.
  Caption hint;
  int characterLimit = 0;
  TextField::Content content = TextField::Content::Any;
  int lines = 1;
  Handler<const std::string&> onChanged;
  Handler<const std::string&> onEndEdit;
};
WidgetOf<TextField> Field(const FieldOptions& options = {});

/// A column that scrolls in a well. Give it a height, or make it `Tall`. Entries go under its view's `content`.
WidgetOf<ScrollView, Scrollbar> ScrollList(Children children);
WidgetOf<ScrollView, Scrollbar> ScrollList(const auto&... children) { return ScrollList({children...}); }
/// Scrolls any container along one axis, with no frame of its own.
WidgetOf<ScrollView, Scrollbar> Scrolling(Axis axis, Widget content);

}  // namespace Platform::Kit
