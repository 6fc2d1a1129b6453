/*
 * Builds the containers that arrange other widgets: lines, stacks, grids and scrolling views. Each
 * starts as a Frame, a new node that adopts the given children, and then gets the layout component
 * that places them. ScrollList is Scrolling around a padded column, with a skin and a visible
 * thumb added.
 */
#include "Platform/ui/GridLayout.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/LinearLayout.h"
#include "Platform/ui/RectMask.h"
#include "Platform/ui/SafeAreaFitter.h"
#include "Platform/ui/kit/Pieces.h"
#include "Platform/ui/kit/StackLayout.h"

namespace Platform::Kit {
namespace {

template <class Group>
Widget Lined(const char* name, Children children) {
  const Widget line = Frame(name, children);
  Group& group = line.GetNode().Add<Group>();
  // The line sets its children's width and height itself, instead of leaving them at the size they
  // have.
  group.controlChildWidth = group.controlChildHeight = true;
  return line.Gap(Space::kNormal).Gather(Anchor::kCenter);
}

}  // namespace

void Adopt(Node& parent, Children children) {
  const auto adopt = [&parent](const WidgetBase& widget) { widget.GetNode().SetParent(&parent); };
  // A child holds either one widget or a list, and the other part is null or empty. Widgets are
  // adopted in the order given, which in a Stack decides which is in front.
  for (const Child& child : children) {
    if (child.single) adopt(*child.single);
    std::ranges::for_each(child.several, adopt);
  }
}

Widget Frame(const char* name, Children children) {
  Node& node = NewNode(name);
  Adopt(node, children);
  return Widget(node);
}

void SetLeastSize(const Widget& widget, Vec2 size) {
  // A flexible size of 0 claims no share of the spare room, so the widget does not grow merely
  // because there is some.
  widget.GetNode().GetOrAdd<LayoutElement>().SetMinSize(size).SetFlexibleSize(Vec2(0));
}

std::vector<Widget> Repeat(int count, const std::function<Widget(int index)>& make) {
  std::vector<Widget> widgets;
  // A count of 0 or less gives an empty list, which containers accept as no children.
  for (int index = 0; index < count; ++index) widgets.push_back(make(index));
  return widgets;
}

Widget Column(Children children) { return Lined<ColumnLayout>("Column", children); }

Widget Row(Children children) { return Lined<RowLayout>("Row", children); }

Widget Stack(Children children) { return Frame("Stack", children).With<StackLayout>(); }

Widget Grid(int columns, Vec2 cellSize, Children children) {
  const Widget grid = Frame("Grid", children);
  GridLayout& layout = grid.GetNode().Add<GridLayout>();
  layout.constraint = GridLayout::Constraint::FixedColumnCount;
  layout.constraintCount = columns;
  layout.cellSize = cellSize;
  layout.alignLastLine = true;
  return grid.Gap(Space::kNormal).Gather(Anchor::kCenter);
}

Widget Spacer() { return Frame("Spacer").Wide().Tall(); }

Widget Overlay(Children children) { return Stack(children).Name("Overlay").Stretch(); }

Widget SafeArea(Children children) { return Overlay(children).Name("SafeArea").With<SafeAreaFitter>(); }

WidgetOf<ScrollView, Scrollbar> Scrolling(Axis axis, Widget content) {
  const bool isVertical = axis == Axis::Vertical;
  content.Name("Content").At(Anchor::kTopLeft);
  // Across the scrolling axis the content fills the viewport; along it, it keeps its own length,
  // which may be greater than the viewport's.
  isVertical ? content.Wide() : content.Tall();

  const Widget viewport = Frame("Viewport", {content}).Stretch().With<RectMask>();
  const Widget bar = Frame("Scrollbar").Stretch();
  const Widget frame = Frame("Scrolling", {viewport, bar}).Wide();
  HitArea(frame);

  ScrollView& view = frame.GetNode().Add<ScrollView>();
  view.content = content.Get<RectTransform>();
  view.viewport = viewport.Get<RectTransform>();
  view.horizontal = !isVertical;
  view.vertical = isVertical;
  // The bar gets no thumb here and its node has no picture, so nothing of it is seen unless the
  // caller adds one, as ScrollList does.
  Scrollbar& scrollbar = bar.GetNode().Add<Scrollbar>();
  scrollbar.view = view;
  scrollbar.axis = axis;
  return WidgetOf<ScrollView, Scrollbar>(frame.GetNode(), &content.GetNode());
}

WidgetOf<ScrollView, Scrollbar> ScrollList(Children children) {
  const auto list = Scrolling(Axis::Vertical, Column(children).Gap(Space::kTight).Pad({14, 18, 10, 10})).Name("List");
  Skin(list, Sprite::Load("ui/well"));
  // Entries slide under the well's lip.
  list.Get<ScrollView>().viewport->Stretch({.top = 5, .bottom = 8});

  Scrollbar& bar = list.Get<Scrollbar>();
  // The bar runs along the right edge, from 14 to 6 units inside it, so it is 8 wide, and stops 24
  // units short of the top and bottom. The column's right padding of 18 keeps entries clear of it.
  bar.GetRect().SetAnchors(Anchor::kBottomRight, Anchor::kTopRight).SetOffsets({-14, 24}, {-6, -24});
  const Widget thumb = Picture("Thumb", Sprite::Load("ui/scroll_thumb")).Stretch();
  Adopt(bar.GetNode(), {thumb});
  bar.thumb = thumb.Get<RectTransform>();
  return list;
}

}  // namespace Platform::Kit
