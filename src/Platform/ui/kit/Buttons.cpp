/*
 * Builds buttons and toggles around a face widget. Pressable wraps the face in a control node with
 * press feedback and a hit area of its own, and the builders add skins, sizes, state marks and
 * handlers to that. New nodes go under the root of the running layout, so the builders work only
 * inside one.
 */
#include "Platform/ui/kit/Pieces.h"
#include "Platform/ui/kit/PressFeedback.h"
#include "Platform/ui/kit/StackLayout.h"
#include "Platform/ui/kit/SwitchKnob.h"

namespace Platform::Kit {
namespace {

struct ButtonShape {
  std::string_view sprite;
  Vec2 leastSize;
  /// Centres what is on the face above the button's thick lower edge.
  Padding padding;
  TypeSize type;
};

ButtonShape ShapeOf(ButtonSize size) {
  // The small face has 2 units of padding above and 14 below, which centres its content 6 units
  // above the middle; the normal one has 4 and 22, which makes 9.
  if (size == ButtonSize::Small) return {"button_small", {130, 68}, {18, 18, 2, 14}, TypeSize::Body};
  return {"button", {220, 104}, {30, 30, 4, 22}, TypeSize::Button};
}

/// A node that holds the control and takes the pointer, around a face that gives way under it.
template <class Control>
WidgetOf<Control> Pressable(const char* name, Widget face) {
  const auto control = Stack(face).Name(name).template With<Control>();
  Node& node = control.GetNode();
  node.Get<StackLayout>()->stretchesChildren = true;
  node.Add<PressFeedback>().face = face.GetNode();
  // The hit area is a sibling of the face, not its child, so it stays put when the face moves. The
  // face is child 0, which makes the hit area child 1.
  Adopt(node, {Frame("HitArea").Stretch()});
  HitArea(Widget(node.Child(1)));
  return control;
}

WidgetOf<Toggle> MakeToggle(const char* name, Widget face, Widget onMark, const Handler<bool>& onChanged) {
  const auto widget = Pressable<Toggle>(name, face);
  Toggle& toggle = widget.Get<Toggle>();
  // A toggle starts off, and ShowValue runs only when it is enabled or changes, so the mark begins
  // hidden to match.
  toggle.onMark = onMark.Hidden().GetNode();
  onChanged.Connect(widget.GetNode(), toggle.onValueChanged);
  return widget;
}

}  // namespace

WidgetOf<Button> Tappable(Widget content, const Handler<>& onClick) {
  const auto button = Pressable<Button>("Button", content);
  onClick.Connect(button.GetNode(), button.Get<Button>().onClick);
  return button;
}

WidgetOf<Button, Image> FaceButton(Tone tone, Widget face, const Handler<>& onClick, ButtonSize size) {
  const ButtonShape shape = ShapeOf(size);
  const Widget skinned = Stack(face).Name("Face").Pad(shape.padding);
  Skin(skinned, Theme::Toned(shape.sprite, tone));
  const auto button = Tappable(skinned, onClick);
  // The least size goes on the button and the padding on the face, which the button's stack
  // stretches to fill it.
  SetLeastSize(button, shape.leastSize);
  return WidgetOf<Button, Image>(button.GetNode());
}

WidgetOf<Button, Image, Label> TextButton(Tone tone, const Caption& caption, const Handler<>& onClick,
                                          ButtonSize size) {
  const auto button = FaceButton(tone, Number(caption).Type(ShapeOf(size).type).Outline(tone), onClick, size);
  // A verbatim or bound caption has no term, so its button keeps the name "Button".
  if (!caption.term.empty()) button.Name(caption.term.c_str());
  return WidgetOf<Button, Image, Label>(button.GetNode());
}

WidgetOf<Button, Image> IconButton(Tone tone, std::string_view icon, const Handler<>& onClick) {
  const auto glyph = Icon(icon).Stretch();
  // The icon spans 56% of the face each way. Its centre is at 0.54 of the height, a little above
  // the middle, as the face's lower edge is thick.
  glyph.Get<RectTransform>().SetAnchors({0.22f, 0.26f}, {0.78f, 0.82f});
  const Widget face = Frame("Face", {glyph});
  // The icon is only anchored to the face and gives it no size, so the button takes the size of
  // the round sprite.
  const Vec2 size = Skin(face, Theme::Toned("button_round", tone)).GetSprite().Size();
  return WidgetOf<Button, Image>(Tappable(face, onClick).Size(size.x, size.y).GetNode());
}

WidgetOf<Button> CloseButton(const Handler<>& onClick) {
  return Tappable(Picture("ui/close").Name("Face"), onClick).Name("Close");
}

WidgetOf<Toggle> Switch(const Handler<bool>& onChanged) {
  const auto lit = Picture("On", Theme::Toned("switch_track", Tone::Go));
  const auto knob = Picture("ui/knob").Name("Knob").Over(Anchor::kLeft, {0, 1}).With<SwitchKnob>();
  const Widget rail = Frame("Rail", {knob}).Stretch({.left = 28, .right = 28});
  // The quiet track is always there and the lit one covers it while the switch is on, so no
  // `offMark` is needed.
  const Widget face = Stack(Picture("Off", Theme::Toned("switch_track", Tone::Quiet)), lit, rail).Name("Face");
  const auto toggle = MakeToggle("Switch", face, lit, onChanged);
  // The knob is part of the face and so is made before the toggle; it can be told of the toggle
  // only now.
  knob.Get<SwitchKnob>().toggle = toggle.Get<Toggle>();
  return toggle;
}

WidgetOf<Toggle> ToggleFace(Widget face, const Handler<bool>& onChanged) {
  const auto widget = Pressable<Toggle>("Toggle", face);
  onChanged.Connect(widget.GetNode(), widget.Get<Toggle>().onValueChanged);
  return widget;
}

WidgetOf<Toggle> Checkbox(const Handler<bool>& onChanged) {
  const auto check = Picture("ui/check").Name("Check").Over(Anchor::kCenter, {5, 7});
  return MakeToggle("Checkbox", Stack(Picture("ui/checkbox"), check).Name("Face").Pad(Space::kTight), check, onChanged);
}

WidgetOf<Toggle> Tab(const Caption& caption, const Handler<bool>& onChanged) {
  const ButtonShape shape = ShapeOf(ButtonSize::Small);
  const auto lit = Picture("On", Theme::Toned(shape.sprite, Tone::Reward)).Stretch();
  const Widget face = Stack(lit, Number(caption).Type(shape.type)).Name("Face").Pad(shape.padding);
  Skin(face, Theme::Toned(shape.sprite, Tone::Quiet));
  // The pointer leads into `caption`, which lives until the call returns.
  const char* name = caption.term.empty() ? "Tab" : caption.term.c_str();
  return MakeToggle(name, face, lit, onChanged).Height(shape.leastSize.y).Wide();
}

WidgetOf<ToggleGroup> OneOf(Widget container) {
  const auto group = container.With<ToggleGroup>();
  // Nodes are inactive in the hierarchy while their layout is composed, so inactive ones are asked
  // for.
  const std::vector<Toggle*> toggles = container.GetNode().GetAllInChildren<Toggle>(Include::Inactive);
  for (Toggle* toggle : toggles) toggle->group = group.Get<ToggleGroup>();
  // Handlers may already be connected, and the first choice should not call them while the layout
  // is being built. An empty container is left with nothing on.
  if (!toggles.empty()) toggles.front()->SetIsOnWithoutNotify(true);
  return group;
}

}  // namespace Platform::Kit
