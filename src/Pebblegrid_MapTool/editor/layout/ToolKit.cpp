/*
 * Adapts the kit's general widgets to the editor, mainly by giving them a common row height, tight
 * gaps and names that follow their text. Most functions build a kit widget, adjust it and return
 * it for further chaining. Handlers are connected while the widget is built, so callers only bind
 * the result.
 */
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"

#include "Platform/ui/CanvasScaler.h"
#include "Platform/ui/kit/Pieces.h"

namespace Platform::Kit {

using Pebblegrid::Maptool::InputControl;
using Pebblegrid::Maptool::MapToolPopup;

// Replacing the reference resolution is what shrinks the controls: with 3200 units across a window
// 1600 pixels wide, a row of 60 units is 30 pixels high.
Node& MakeToolCanvas(std::string name, Node* parent) {
  Node& canvas = MakeCanvas(std::move(name), parent);
  canvas.Get<CanvasScaler>()->referenceResolution = kToolCanvasSize;
  return canvas;
}

Widget ToolColumn(Children children) { return Column(children).Gap(Space::kTight).Gather(Anchor::kTopLeft).Wide(); }

Widget ToolRow(Children children) { return Row(children).Gap(Space::kTight).Gather(Anchor::kLeft).Wide(); }

Widget Section(const char* title, Children children) {
  const Widget content = ToolColumn(Line(Verbatim(title)).Ink(Tone::Calm)).Pad(Space::kTight, 0);
  // The children are adopted after the column was made with its title line, which keeps the title
  // first.
  Adopt(content.GetNode(), children);
  return Plate(Tone::Calm, content).Name("Section").Wide();
}

Widget Labelled(const char* caption, Widget control, float captionWidth) {
  return ToolRow(Line(Verbatim(caption)).AlignLeft().Width(captionWidth), control);
}

WidgetOf<Button, Image, Label> ToolButton(Tone tone, const char* text, const Handler<>& onClick) {
  return TextButton(tone, Verbatim(text), onClick, ButtonSize::Small).Name(text).Height(kToolRowUnits);
}

WidgetOf<Button, Image> ToolIconButton(Tone tone, std::string_view icon, const Handler<>& onClick) {
  constexpr float kSideUnits = 52;
  return IconButton(tone, icon, onClick).Size(kSideUnits);
}

WidgetOf<Toggle> ToolTab(const char* text, const Handler<bool>& onChanged) {
  return Tab(Verbatim(text), onChanged).Name(text).Height(kToolRowUnits);
}

WidgetOf<Toggle> ToolCheck(const char* text, const Handler<bool>& onChanged) {
  // The tick starts hidden, in step with a toggle that is off, and is handed over as onMark below
  // so that the toggle shows and hides it.
  const auto check = Icon("ui/check", 50).Name("Check").Over(Anchor::kCenter, {4, 5}).Hidden();
  const auto widget = Row(Stack(Icon("ui/checkbox", 44), check), Line(Verbatim(text)))
                          .Gap(Space::kTight)
                          .Name(text)
                          .Height(kToolRowUnits)
                          .With<Toggle>();
  HitArea(widget);
  widget.Get<Toggle>().onMark = check.GetNode();
  onChanged.Connect(widget.GetNode(), widget.Get<Toggle>().onValueChanged);
  return widget;
}

WidgetOf<TextField> ToolField(const FieldOptions& options) {
  const auto field = Field(options);
  // A field of several lines leaves here without the row height and the tighter text inset, so its
  // caller decides its height.
  if (options.lines > 1) return field;
  // Depends on Field giving its text area the name "Area"; a rename there has to be repeated here.
  RectTransform::Of(*field.GetNode().Find("Area")).Stretch({16, 12, 8, 8});
  return field.Height(kToolRowUnits);
}

WidgetOf<Dropdown> ToolChoice(std::vector<std::string> options, const Handler<int>& onChanged) {
  return Choice(std::move(options), onChanged).Pad({18, 14, 6, 8}).Height(kToolRowUnits);
}

// The limits and the starting value are set before the handlers are connected, so filling in the
// field cannot call them while the layout is still being built. Without steps the two buttons stay
// in the tree but are inactive.
WidgetOf<InputControl> IntField(const char* name, const IntFieldOptions& options) {
  const auto widget = Embed<InputControl>(name).Wide();
  InputControl& control = widget.Get<InputControl>();
  control.minValue = options.min;
  control.maxValue = options.max;
  control.SetText(options.value, false);
  control.buttonPrev->GetNode().SetActive(options.hasSteps);
  control.buttonNext->GetNode().SetActive(options.hasSteps);
  options.onChanged.Connect(widget.GetNode(), control.onValueChanged);
  options.onEndEdit.Connect(widget.GetNode(), control.onEndEdit);
  return widget;
}

WidgetOf<MapToolPopup> MessagePopup(Widget testerSettings) {
  const auto popup = Embed<MapToolPopup>("Popup").Hidden();
  // testerSettingsParent is used straight after Embed, so the popup must bind it while it is being
  // composed.
  Adopt(*popup.Get<MapToolPopup>().testerSettingsParent, {testerSettings});
  return popup;
}

}  // namespace Platform::Kit
