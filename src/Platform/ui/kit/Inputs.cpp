/*
 * Builds progress bars, sliders, text fields and dropdowns. The builders make the child widgets
 * first, add the component that drives them, hand it references to those children and connect any
 * handlers last. Progress bars and sliders share Bar; a dropdown gets a hidden row as its pattern
 * and a scrolling list in a popup with its own canvas.
 */
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/RectMask.h"
#include "Platform/ui/SizeFitter.h"
#include "Platform/ui/kit/Pieces.h"

namespace Platform::Kit {
namespace {

constexpr float kBarHeightUnits = 36;
constexpr float kFieldHeightUnits = 72;
constexpr Padding kFieldPadding{22, 22, 12, 12};
/// Above every popup, and far enough out to cover any screen from anywhere on it.
constexpr int kOpenListSortingOrder = 30000;
constexpr float kBlockerReachUnits = 5000;

/// The rail is shorter than the track by the fill's round ends, so that they keep their shape at any value.
WidgetOf<Slider> Bar(const char* name, Tone tone) {
  const auto fill = Picture("Fill", Theme::Toned("bar_fill", tone));
  const float cap = fill.Get<Image>().GetSprite().Border().left;
  fill.Stretch({.left = -cap, .right = -cap});
  // With a border of 14, the rail begins 18 units inside the track, and the fill reaches back 14
  // beyond the rail, ending 4 units from the track's edge.
  const Widget rail = Frame("Rail", {fill}).Stretch({cap + 4, cap + 4, 4, 5});
  const Widget track = Frame("Track", {rail}).Height(kBarHeightUnits).Wide();
  // The track lets the pointer through; SliderBar adds a hit area for the bars that are to be
  // dragged.
  Skin(track, Sprite::Load("ui/bar_track")).raycastTarget = false;

  const auto bar = Stack(track).Name(name).With<Slider>();
  bar.Get<Slider>().fill = fill.Get<RectTransform>();
  return bar;
}

Widget OptionRow() {
  const auto lit = Picture("On", Sprite::Load("ui/well")).Stretch();
  const auto row = Stack(lit, Line({}).Plain().AlignLeft().Wide()).Pad({18, 18, 0, 4}).Height(64).With<Toggle>();
  HitArea(row);
  // The mark need not be hidden here, since Toggle::OnEnable shows or hides it to match the value.
  row.Get<Toggle>().onMark = lit.GetNode();
  return row.Name("Option").Hidden();
}

}  // namespace

WidgetOf<Slider> ProgressBar(Tone tone) {
  const auto bar = Bar("Progress", tone);
  // Disabled, it lets presses and drags through to the button or list that it lies on.
  bar.Get<Slider>().SetEnabled(false);
  bar.Get<Slider>().SetValueWithoutNotify(0);
  return bar;
}

WidgetOf<Slider> SliderBar(const Handler<float>& onChanged) {
  // The padding makes the area that takes the pointer larger than the track, which is only 36
  // units high.
  const auto bar = Bar("Slider", Tone::Go).Pad(12, 14);
  HitArea(bar);
  Slider& slider = bar.Get<Slider>();
  const auto knob = Picture("ui/knob").Name("Knob").Over(Anchor::kLeft, {0, -1});
  // The fill's parent is the rail, which Bar does not return. Beside the fill, the knob is placed
  // in the same space and over the same length.
  Adopt(*slider.fill->GetNode().Parent(), {knob});
  slider.handle = knob.Get<RectTransform>();
  slider.targetGraphic = knob.Get<Image>();
  onChanged.Connect(bar.GetNode(), slider.onValueChanged);
  return bar;
}

WidgetOf<TextField> Field(const FieldOptions& options) {
  TextStyle style = Theme::Printed(TypeSize::Body);
  style.align = TextAlign::Left;
  style.verticalAlign = options.lines > 1 ? VerticalAlign::Top : VerticalAlign::Middle;
  // The hint and the text share a style and a rectangle, so typed text begins where the hint
  // stood.
  const auto hint = MakeLabel(options.hint, style).Name("Hint").Ink(Tone::Quiet).Stretch();
  const auto text = MakeLabel({}, style).Stretch();
  const auto ring = Picture("ui/field_focus").Name("Focus").Stretch();
  // The base height already holds one line, so only further ones add to it: three lines of 30
  // units give 72 + 60 = 132.
  const float height = kFieldHeightUnits + TextLayout::LineHeight(style) * static_cast<float>(options.lines - 1);
  const Widget area = Frame("Area", {hint, text}).Stretch(kFieldPadding).With<RectMask>();
  const auto widget = Frame("Field", {area, ring}).Height(height).Wide().With<TextField>();

  TextField& field = widget.Get<TextField>();
  field.targetGraphic = Skin(widget, Sprite::Load("ui/field"));
  // A white tint leaves the sprite's colours as they are, so a press does not darken the field.
  field.pressedTint = Color::White();
  field.label = text.Get<Label>();
  field.placeholder = hint.GetNode();
  field.focusMark = ring.GetNode();
  field.characterLimit = options.characterLimit;
  field.content = options.content;
  field.isMultiline = options.lines > 1;
  options.onChanged.Connect(widget.GetNode(), field.onValueChanged);
  options.onEndEdit.Connect(widget.GetNode(), field.onEndEdit);
  return widget;
}

WidgetOf<Dropdown> Choice(std::vector<std::string> options, const Handler<int>& onChanged) {
  const Widget row = OptionRow();
  const auto list = ScrollList(row).Gap(0).At(Anchor::kTop);
  Skin(list, Sprite::Load("ui/bubble"));
  const Widget blocker = Frame("Blocker").Stretch(Padding::All(-kBlockerReachUnits));
  HitArea(blocker);
  // The blocker comes before the list and so lies behind it: a press on an entry reaches the list,
  // and one elsewhere meets the blocker.
  const auto popup = Frame("Popup", {blocker, list}).Stretch().Hidden().With<Canvas>().With<GraphicRaycaster>();
  popup.Get<Canvas>().overrideSorting = true;
  popup.Get<Canvas>().sortingOrder = kOpenListSortingOrder;
  // The dropdown sizes the list.
  list.GetNode().Get<SizeFitter>()->SetEnabled(false);

  const auto caption = Line({}).Plain().AlignLeft().Wide();
  const auto arrow = Icon("ui/icon_down", 34);
  arrow.Get<Image>().color = Theme::kFaintInk;
  const auto widget = Row(caption, arrow, popup).Name("Choice").Pad(kFieldPadding).With<Dropdown>();

  Dropdown& dropdown = widget.Get<Dropdown>();
  dropdown.targetGraphic = Skin(widget, Sprite::Load("ui/field"));
  dropdown.caption = caption.Get<Label>();
  dropdown.popup = popup.GetNode();
  dropdown.list = list.Get<ScrollView>();
  dropdown.rowPattern = row.GetNode().Get<Toggle>();
  // The options are set once the caption, list and row pattern are in place, and before the
  // handler is connected, so filling the list cannot call it.
  dropdown.SetOptions(std::move(options));
  onChanged.Connect(widget.GetNode(), dropdown.onValueChanged);
  return widget.Height(kFieldHeightUnits).Wide();
}

}  // namespace Platform::Kit
