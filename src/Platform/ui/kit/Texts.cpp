/*
 * Makes the text widgets, all of them from `MakeLabel`, which also fills in the references that a
 * caption asks for. The plain kinds vary its style, while ribbons, badges and counters stack such
 * a label on a skin.
 */
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Pieces.h"

namespace Platform::Kit {

WidgetOf<Label> MakeLabel(const Caption& caption, const TextStyle& style) {
  Node& node = NewNode("Text");
  Label& label = node.Add<Label>();
  label.SetStyle(style);
  label.SetText(caption.text);
  if (caption.label) *caption.label = label;
  // Text with neither a term nor a reference to fill stays a plain label. Asking for the reference
  // adds the component even when the term is empty.
  if (caption.localized || !caption.term.empty()) {
    LocalizedLabel& localized = node.Add<LocalizedLabel>();
    localized.SetTerm(caption.term);
    if (caption.localized) *caption.localized = localized;
  }
  return WidgetOf<Label>(node);
}

TextStyle OneLine(TextStyle style) {
  style.wraps = false;
  return style;
}

WidgetOf<Label> Paragraph(const Caption& caption) { return MakeLabel(caption, Theme::Printed(TypeSize::Body)).Wide(); }

WidgetOf<Label> Line(const Caption& caption) { return MakeLabel(caption, OneLine(Theme::Printed(TypeSize::Body))); }

WidgetOf<Label> Heading(const Caption& caption) { return Line(caption).Type(TypeSize::Heading); }

WidgetOf<Label> Note(const Caption& caption) { return Line(caption).Type(TypeSize::Small).Ink(Tone::Quiet); }

WidgetOf<Label> Number(const Caption& caption) {
  // The quiet outline is a default; `Ribbon` and `Badge` replace it with their own tone.
  return MakeLabel(caption, OneLine(Theme::Outlined(TypeSize::Heading, Tone::Quiet)));
}

WidgetOf<Label, Image> Ribbon(Tone tone, const Caption& caption) {
  const Widget ribbon = Stack(Number(caption).Type(TypeSize::Title).Outline(tone)).Name("Ribbon").Pad({72, 72, 4, 28});
  const Vec2 size = Skin(ribbon, Theme::Toned("ribbon", tone)).GetSprite().Size();
  // The picture's size is the least, so a long caption can widen the ribbon, while the height is
  // then fixed.
  SetLeastSize(ribbon, size);
  return WidgetOf<Label, Image>(ribbon.Height(size.y).GetNode());
}

WidgetOf<Label, Image> Badge(const Caption& caption, Tone tone) {
  const Widget badge = Stack(Number(caption).Type(TypeSize::Small).Outline(tone)).Name("Badge").Pad({14, 14, 0, 4});
  Image& disc = Skin(badge, Theme::Toned("badge", tone));
  // Lets the pointer through to the control that the badge sits on.
  disc.raycastTarget = false;
  SetLeastSize(badge, disc.GetSprite().Size());
  return WidgetOf<Label, Image>(badge.Height(disc.GetSprite().Size().y).GetNode());
}

WidgetOf<Label> Counter(std::string_view icon, const Caption& caption) {
  const auto picture = Icon(icon, 72).At(Anchor::kLeft);
  const Widget pill = Stack(Line(caption)).Name("Pill").Pad({46, 20, 0, 6}).Height(56).Wide();
  Skin(pill, Sprite::Load("ui/pill"));
  // The pill spans 30 to 190 and the pinned icon 0 to 72, so they overlap by 42. The pill's own
  // left padding of 46 starts the text at 76, clear of the icon.
  const Widget counter = Stack(pill, picture).Name("Counter").Pad({.left = 30}).Size(190, 72);
  return WidgetOf<Label>(counter.GetNode());
}

}  // namespace Platform::Kit
