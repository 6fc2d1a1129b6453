/*
 * Builds the widgets that are backed by a picture, from bare images and dims up to whole dialogs.
 * `Skin` puts the image on a node, and `Surface` wraps content in a padded stack with such a skin;
 * the panels, plates, cards and bubbles differ in sprite, margin and width. A dialog joins a dim
 * with a pinned panel, then hangs its ribbon and close button on the panel's node, outside the
 * content column.
 */
#include <algorithm>

#include "Platform/device/Screen.h"
#include "Platform/ui/kit/CoverFitter.h"
#include "Platform/ui/kit/Pieces.h"
#include "Platform/ui/kit/StackLayout.h"

namespace Platform::Kit {
namespace {

constexpr Padding kPanelPadding{44, 44, 46, 58};
/// How far below a dialog's top edge its content begins when a ribbon hangs there.
constexpr float kUnderRibbonUnits = 84;
constexpr float kRibbonMarginUnits = 78;

/// `Gap` and `Gather` still reach the content, whereas `Pad` adds to the surface's own margin.
WidgetOf<Image> Surface(const char* name, const Sprite& sprite, const Padding& margin, Widget content) {
  const Widget surface = Stack(content).Name(name).Pad(margin);
  // Without this, content that is not flexible would stop at its preferred size and float in the
  // middle of a larger surface.
  surface.GetNode().Get<StackLayout>()->stretchesChildren = true;
  Skin(surface, sprite);
  // The content becomes the widget's body, so container modifiers act on its layout group. They
  // throw if the content is no container, such as a bare label.
  return WidgetOf<Image>(surface.GetNode(), &content.GetNode());
}

}  // namespace

Image& Skin(const Widget& widget, const Sprite& sprite) {
  // A node that already has an image is skinned anew, hence the type and colour are set again as
  // well.
  Image& image = widget.GetNode().GetOrAdd<Image>();
  image.SetSprite(sprite);
  image.type = sprite.HasBorder() ? Image::Type::Sliced : Image::Type::Simple;
  image.color = Color::White();
  return image;
}

Image& HitArea(const Widget& widget) {
  Image& image = Skin(widget, Sprite::White());
  // The image stays in place as a pointer target and merely turns transparent.
  image.color = Color::Clear();
  return image;
}

WidgetOf<Image> Picture(const char* name, const Sprite& sprite) {
  const WidgetOf<Image> picture(NewNode(name));
  // Unlike a bare skin, a picture lets the pointer through to what lies behind it.
  Skin(picture, sprite).raycastTarget = false;
  return picture.Size(sprite.Size().x, sprite.Size().y);
}

WidgetOf<Image> Picture(std::string_view sprite) { return Picture("Picture", Sprite::Load(sprite)); }

WidgetOf<Image> Icon(std::string_view sprite, float size) {
  const auto icon = Picture("Icon", Sprite::Load(sprite)).Size(size);
  // `Skin` picks the sliced type for a sprite with a border. An icon has to scale as a whole, and
  // keeps its proportions within the square.
  icon.Get<Image>().type = Image::Type::Simple;
  icon.Get<Image>().preserveAspect = true;
  return icon;
}

WidgetOf<Image> Backdrop(std::string_view sprite) {
  const auto picture = Picture(sprite).At(Anchor::kCenter);
  // The picture is pinned at the centre and the frame covers the parent, which gives the fitter a
  // full-size area to work from.
  const Widget backdrop = Frame("Backdrop", {picture}).Stretch();
  CoverFitter& fitter = backdrop.GetNode().Add<CoverFitter>();
  fitter.picture = picture.Get<Image>();
  // The frame has no image of its own; `Get<Image>` finds the picture among its children.
  return WidgetOf<Image>(backdrop.GetNode());
}

WidgetOf<Image> Dim() {
  const WidgetOf<Image> dim(NewNode("Dim"));
  Skin(dim, Sprite::White()).color = Theme::kDim;
  return dim.Stretch();
}

WidgetOf<Image> BlockingDim() {
  const auto dim = Dim();
  dim.Get<Image>().color = Theme::kBlockingDim;
  return dim;
}

WidgetOf<Image> Panel(Tone tone, Widget content) {
  return Surface("Panel", Theme::Toned("panel", tone), kPanelPadding, content);
}

WidgetOf<Image> Plate(Tone tone, Widget content) {
  return Surface("Plate", Theme::Toned("plate", tone), {16, 16, 15, 21}, content);
}

WidgetOf<Image> Slab(Tone tone, Widget content) {
  return Surface("Slab", Theme::Toned("panel_solid", tone), {24, 24, 20, 30}, content);
}

WidgetOf<Image> Card(Widget content) {
  return Surface("Card", Sprite::Load("ui/card"), {16, 20, 10, 16}, content).Wide();
}

WidgetOf<Image> Well(Widget content) {
  return Surface("Well", Sprite::Load("ui/well"), {20, 20, 20, 20}, content).Wide();
}

WidgetOf<Image> Bubble(Widget content) {
  const auto bubble = Surface("Bubble", Sprite::Load("ui/bubble"), {24, 24, 18, 28}, content);
  // The tail is pinned, so the stack neither measures nor moves it. `PointTail` looks it up by
  // this name.
  Adopt(bubble.GetNode(), {Picture("ui/bubble_tail").Name("Tail").Over(Anchor::kBottom, {0, -1})});
  return bubble;
}

float TallRoom() {
  const Vec2 screen = Vec2(Screen::Size());
  const Vec2 reference = Vec2(Screen::kReferenceSize);
  // Leaves before the divisions below when the screen has no size, as the scale would be zero.
  if (screen.x <= 0 || screen.y <= 0) return 0;
  // The smaller ratio fits the whole reference area on the screen. With a reference of 1000 x
  // 2000, a screen of 500 x 1250 has a scale of 0.5, is 2500 units tall and leaves 500 to spare. A
  // screen wider than the reference yields 0.
  const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
  return std::max(0.f, screen.y / scale - reference.y);
}

// Moves the tail to another side of the bubble, `along` units from the middle of that side. Does
// nothing if no tail is found.
void PointTail(Node& bubble, TailSide side, float along) {
  Node* tail = bubble.Find("Tail");
  if (!tail) return;
  struct Placing {
    Vec2 anchor, outward, across;
    float degrees;  // The picture points down.
  };
  // The bubble's rim lies at its very edge on three sides and above its shadow at the bottom, so the tail stands that
  // much further out on the three, for its base to cover the rim as it does at the bottom.
  constexpr float kBottomOut = 1, kSideOut = 12;
  // For the left side and an `along` of 20, the tail's centre lands at {-12, 20} from the middle
  // of the left edge.
  const Placing placing = side == TailSide::Top     ? Placing{Anchor::kTop, {0, kSideOut}, {1, 0}, 180}
                          : side == TailSide::Left  ? Placing{Anchor::kLeft, {-kSideOut, 0}, {0, 1}, -90}
                          : side == TailSide::Right ? Placing{Anchor::kRight, {kSideOut, 0}, {0, 1}, 90}
                                                    : Placing{Anchor::kBottom, {0, -kBottomOut}, {1, 0}, 0};
  RectTransform::Of(*tail)
      .SetAnchors(placing.anchor)
      .SetPivot(Anchor::kCenter)
      .SetAnchoredPosition(placing.outward + placing.across * along);
  tail->SetLocalRotation(placing.degrees);
}

Widget Dialog(const DialogOptions& options, Children children) {
  const auto dim = Dim();
  // A transparent dim still takes the pointer, so the screen behind stays out of reach either way.
  if (!options.dims) dim.Get<Image>().color = Color::Clear();

  const Widget content = Column(children).Name("Content");
  // The panel is pinned with a fixed width and no height, so its height follows the content.
  const auto panel = Panel(options.tone, content).Width(options.width).At(Anchor::kCenter);
  if (!options.title.IsEmpty()) {
    // Replaces the top margin alone, 46 by 84, to make room for the ribbon; the other three stay.
    panel.GetNode().Get<StackLayout>()->padding.top = kUnderRibbonUnits;
    // A dialog 800 wide gets a ribbon of 800 - 2 * 78 = 644.
    const auto ribbon = Ribbon(options.ribbonTone, options.title).Width(options.width - 2 * kRibbonMarginUnits);
    Adopt(panel.GetNode(), {ribbon.Name("Title").Over(Anchor::kTop, {0, -12})});
  }
  if (options.onClose) Adopt(panel.GetNode(), {CloseButton(options.onClose).Over(Anchor::kTopRight, {-26, -30})});
  // With the column as body, `Gap` and `Pad` on the dialog reach its content and not the frame,
  // which has no layout.
  return Widget(Frame("Dialog", {dim, panel}).Stretch().GetNode(), &content.GetNode());
}

}  // namespace Platform::Kit
