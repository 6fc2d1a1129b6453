/*
 * Checks the sizes and places that rows, columns, grids and fitters give their children, and how
 * little is laid out again after a change. Panel makes a root whose corner is the origin, Box adds
 * children, and AddFitted makes a node as large as its own group asks. StepFrames lets pending
 * layout run, whereas Layout::RebuildNow lays a tree out at once and serves as the yardstick for
 * partial updates. World y grows upwards, so places below the panel's top are negative.
 */
#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/GridLayout.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/LinearLayout.h"
#include "Platform/ui/SizeFitter.h"
#include "support/platform/Frames.h"

namespace {

using Fit = SizeFitter::Fit;

/// Its top left corner is the world's origin.
RectTransform& Panel(Vec2 size) { return RectTransform::Of(Node::Create("Panel")).Pin(Anchor::kTopLeft, {}, size); }

RectTransform& Box(Node& parent, Vec2 size = Vec2(100)) { return RectTransform::Create("Box", parent).SetSize(size); }

// The fitter and the group share a node: the group works out the preferred size and the fitter
// applies it.
template <class Group>
Group& AddFitted(Node& node) {
  node.Add<SizeFitter>().SetFit(Fit::Preferred, Fit::Preferred);
  return node.Add<Group>();
}

// Counts the calls for both axes together, so tests compare the count before and after a change
// rather than expect a certain number.
struct CountingController : LayoutController {
  void Arrange(Axis) override { ++count; }

  int count = 0;
};

}  // namespace

TEST(Layout, ARowGivesMinimumsThenPreferencesThenShares) {
  RectTransform& panel = Panel({});
  panel.GetNode().Add<RowLayout>().controlChildWidth = true;
  RectTransform& first = Box(panel.GetNode());
  RectTransform& second = Box(panel.GetNode());
  first.GetNode().Add<LayoutElement>().SetMinSize(Vec2(50)).SetPreferredSize(Vec2(150));
  second.GetNode().Add<LayoutElement>().SetPreferredSize(Vec2(100)).SetFlexibleSize(Vec2(1));

  // Minimums add up to 50 and preferences to 250. A room of 20 still gives the minimums. At 150,
  // half of the 200 in between is there, so each gets half of its way: 50 + 50 and 0 + 50. At 400,
  // the 150 left over goes to the second, which alone has a flexible size.
  for (const auto& [room, firstWidth, secondWidth] : {std::tuple(20, 50, 0), {150, 100, 50}, {400, 150, 250}}) {
    panel.SetSize(Vec2(room, 100));
    StepFrames();
    EXPECT_EQ(Vec2(first.Width(), second.Width()), Vec2(firstWidth, secondWidth)) << room;
    EXPECT_EQ(second.WorldRect().x, firstWidth) << room;
  }
}

TEST(Layout, NestedFittersSettleInOneCallAndLeaveOutWhoTakesNoPart) {
  RectTransform& panel = Panel({});
  panel.GetNode().SetActive(false);
  auto& column = AddFitted<ColumnLayout>(panel.GetNode());
  column.padding = Padding::All(10);
  column.spacing = 5;
  Node& row = Box(panel.GetNode()).GetNode();
  AddFitted<RowLayout>(row);
  Box(row, {70, 30});
  Box(row, {80, 40});
  // The next three boxes are switched off, destroyed or told to ignore layout. Counting any of
  // them would widen the row beyond 150.
  Box(row).GetNode().SetActive(false);
  Box(row).GetNode().Destroy();
  Box(row).GetNode().Add<LayoutElement>().SetIgnoreLayout(true);
  const RectTransform& footer = Box(panel.GetNode(), {20, 20});

  // The panel is inactive and no frame is stepped, so one call must settle the inner row before
  // the column that depends on it.
  Layout::RebuildNow(panel.GetNode());
  // The row is 70 + 80 wide and 40 high. With the padding that makes 170 across, and down it is 10
  // + 40 + 5 + 20 + 10 = 85.
  EXPECT_EQ(panel.Size(), Vec2(170, 85));
  // The footer's top is 55 below the panel's, after padding, row and spacing. A rectangle's y is
  // its lower edge, hence -75.
  EXPECT_EQ(footer.WorldRect(), (Rect{10, -75, 20, 20}));
}

TEST(Layout, AGridIsAsLargeAsTheCellsThatItUses) {
  using enum GridLayout::Constraint;
  struct Case {
    GridLayout::Constraint constraint;
    Axis startAxis;
    bool alignLastLine;
    Vec2 size;
    Vec2 lastCenter;
  };
  // Four cells of 100 with gaps of 10: three in a line measure 320, two measure 210. Three columns
  // leave the fourth cell alone in a second row, at its start or, if aligned, in its middle. Three
  // fixed rows filled sideways need two columns, and four cells then use two of the rows, so the
  // unused third adds no height.
  for (const Case& c : {Case{FixedColumnCount, Axis::Horizontal, false, {320, 210}, {50, -160}},
                        Case{FixedColumnCount, Axis::Horizontal, true, {320, 210}, {160, -160}},
                        Case{FixedRowCount, Axis::Vertical, false, {210, 320}, {160, -50}},
                        Case{FixedRowCount, Axis::Horizontal, false, {210, 210}, {160, -160}},
                        Case{Flexible, Axis::Horizontal, false, {210, 210}, {160, -160}}}) {
    RectTransform& panel = Panel({});
    auto& grid = AddFitted<GridLayout>(panel.GetNode());
    grid.constraint = c.constraint;
    grid.constraintCount = 3;
    grid.startAxis = c.startAxis;
    grid.alignLastLine = c.alignLastLine;
    grid.spacing = Vec2(10);
    grid.childAlignment = Anchor::kCenter;
    // The children start at a size of 1 to show that the grid gives them that of its cells.
    for (int i = 0; i < 4; ++i) Box(panel.GetNode(), Vec2(1));
    StepFrames();
    SCOPED_TRACE(fmt::format("{} {}", EnumName(c.constraint), EnumName(c.startAxis)));
    EXPECT_EQ(panel.Size(), c.size);
    EXPECT_EQ(RectTransform::Of(panel.GetNode().Child(3)).WorldRect(), Rect::Around(c.lastCenter, Vec2(100)));
  }
}

TEST(Layout, ALongerTextWrapsAndGrowsItsColumnThenLayoutRests) {
  RectTransform& panel = Panel({200, 0});
  panel.GetNode().Add<SizeFitter>().SetFit(Fit::None, Fit::Preferred);
  auto& column = panel.GetNode().Add<ColumnLayout>();
  // The column sets the label's width first, and the height it asks for depends on how the text
  // wraps at that width.
  column.controlChildWidth = column.controlChildHeight = true;
  const auto& counter = panel.GetNode().Add<CountingController>();
  Label& label = Box(panel.GetNode()).GetNode().Add<Label>();
  // The column has the last word, or the two would take turns for ever.
  label.GetNode().Add<SizeFitter>().SetFit(Fit::Preferred, Fit::Preferred);
  label.SetText("One");
  StepFrames();
  const float lineHeight = panel.Height();

  label.SetText("One two three four five six seven");
  StepFrames();
  // The label's own fitter would prefer the full length of the text on one line; the column's 200
  // wins.
  EXPECT_EQ(label.GetRect().Width(), 200);
  EXPECT_GT(panel.Height(), 2 * lineHeight);

  const int settled = counter.count;
  // Moving the panel changes no size, so three more frames must not arrange anything.
  panel.SetAnchoredPosition({50, 50});
  StepFrames(3);
  EXPECT_EQ(counter.count, settled);
}

TEST(Layout, ANewTextMovesWhatItsSizeMovesAndNothingElse) {
  RectTransform& panel = Panel({});
  auto& row = AddFitted<RowLayout>(panel.GetNode());
  row.controlChildWidth = row.controlChildHeight = true;
  row.spacing = 4;
  // Makes a group that sizes its children, so the label inside gets the width it asks for.
  const auto lined = [](Node& node) -> RowLayout& {
    auto& group = node.Add<RowLayout>();
    group.controlChildWidth = group.controlChildHeight = true;
    return group;
  };
  // A cell of a fixed size and one as wide as its text, each around a label, and a box after them.
  RectTransform& fixed = Box(panel.GetNode());
  lined(fixed.GetNode());
  // With the minimum equal to the preference, the cell keeps its size whatever its label says.
  fixed.GetNode().Add<LayoutElement>().SetMinSize({96, 88}).SetPreferredSize({96, 88});
  Label& count = Box(fixed.GetNode()).GetNode().Add<Label>();
  RectTransform& growing = Box(panel.GetNode());
  lined(growing.GetNode());
  Label& caption = Box(growing.GetNode()).GetNode().Add<Label>();
  const RectTransform& after = Box(panel.GetNode(), {20, 20});
  count.SetText("1");
  caption.SetText("Moves");
  StepFrames();

  const auto isInItsPlace = [&] {
    EXPECT_EQ(count.GetRect().Width(), Layout::Measure(count.GetNode(), Axis::Horizontal).preferred);
    EXPECT_EQ(fixed.Width(), 96);
    EXPECT_EQ(growing.Width(), Layout::Measure(caption.GetNode(), Axis::Horizontal).preferred);
    EXPECT_EQ(caption.GetRect().Width(), growing.Width());
    // With a caption 50 wide, the growing cell starts at 100 and the box at 100 + 50 + 4 = 154.
    // That is also the panel's width, as the box takes up none.
    EXPECT_EQ(after.WorldRect().x, growing.WorldRect().x + growing.Width() + row.spacing);
    // The box asks for nothing, so the row gives it no width.
    EXPECT_EQ(panel.Width(), 96 + growing.Width() + 2 * row.spacing);
  };
  // Each text changes twice: the second time, the groups around it know what they asked for before.
  for (const char* text : {"12", "3", "456"}) {
    count.SetText(text);
    StepFrames();
    SCOPED_TRACE(text);
    isInItsPlace();
  }
  for (const char* text : {"Moves further", "Moves a good deal further", "Back"}) {
    const float before = after.WorldRect().x;
    caption.SetText(text);
    StepFrames();
    SCOPED_TRACE(text);
    // Makes sure that the text really moved something, or the checks after it would prove little.
    EXPECT_NE(after.WorldRect().x, before);
    isInItsPlace();
  }
}

TEST(Layout, ATextThatAsksForTheSameRoomLaysNothingOutAgain) {
  RectTransform& panel = Panel({});
  auto& row = AddFitted<RowLayout>(panel.GetNode());
  row.controlChildWidth = row.controlChildHeight = true;
  const auto& counter = panel.GetNode().Add<CountingController>();
  Label& label = Box(panel.GetNode()).GetNode().Add<Label>();
  label.SetText("Moves");
  StepFrames();
  const Vec2 size = panel.Size();

  // The first change after a whole rebuild settles the row once and remembers what the text asked for.
  int laidOut = 0;
  for (const Color colour : {Color(1, 0, 0, 1), Color(0, 0, 1, 1), Color(0, 1, 0, 1)}) {
    // Changes a copy of the style in its colour alone, so the label is marked as changed yet asks
    // for the same room.
    TextStyle style = label.Style();
    style.color = colour;
    label.SetStyle(style);
    StepFrames();
    // Zero marks the first round, which has nothing to be compared with.
    if (laidOut > 0) EXPECT_EQ(counter.count, laidOut);
    laidOut = counter.count;
  }
  EXPECT_EQ(panel.Size(), size);
  label.SetText("Moves further");
  StepFrames();
  // The opposite case: a longer text must get past the shortcut and arrange the row again.
  EXPECT_GT(counter.count, laidOut);
  EXPECT_GT(panel.Width(), size.x);
  EXPECT_EQ(label.GetRect().Width(), Layout::Measure(label.GetNode(), Axis::Horizontal).preferred);

  // Back to a text of the first size: the row shrinks again.
  laidOut = counter.count;
  label.SetText("Moves");
  StepFrames();
  EXPECT_GT(counter.count, laidOut);
  EXPECT_EQ(panel.Size(), size);
}

TEST(Layout, AGraphicTakesPartBeforeItIsEverDrawn) {
  RectTransform& panel = Panel({});
  AddFitted<RowLayout>(panel.GetNode());
  // The icon is given no size, so the row takes the default of 100 by 100, and must do so in the
  // very first frame.
  panel.GetNode().AddChild("Icon").Add<Image>();
  StepFrames();
  EXPECT_EQ(panel.Size(), Vec2(100));
}

TEST(Layout, ATextChangedWhileItsRowIsLaidOutIsMeasuredAfresh) {
  RectTransform& panel = Panel({});
  auto& row = AddFitted<RowLayout>(panel.GetNode());
  row.controlChildWidth = row.controlChildHeight = true;
  Label& first = Box(panel.GetNode()).GetNode().Add<Label>();
  Label& second = Box(panel.GetNode()).GetNode().Add<Label>();
  first.SetText("1");
  second.SetText("Short");
  StepFrames();
  const float shortWidth = second.GetRect().Width();

  // The row measures both labels, then gives the first its new width, which lengthens the second.
  const Subscription lengthens = first.GetRect().onSizeChanged.Subscribe([&] { second.SetText("A good deal longer"); });
  // Setting off the change in the middle of a layout pass leaves the second label's earlier
  // measurement out of date.
  first.SetText("12345");
  StepFrames();
  EXPECT_GT(second.GetRect().Width(), shortWidth);
  EXPECT_EQ(second.GetRect().Width(), Layout::Measure(second.GetNode(), Axis::Horizontal).preferred);
  // The panel must fit the lengthened text as well, not just the label itself.
  EXPECT_EQ(panel.Width(), first.GetRect().Width() + second.GetRect().Width());
  // The callback refers to locals of this test, so it is cut off before they go out of scope.
  lengthens.Cancel();
}

TEST(Layout, AGrowingTextLeavesEveryRectangleWhereAWholeRebuildPutsIt) {
  // A row of fixed width: a counter, a cell of two labels that keeps its size, and a cell that takes what is left.
  RectTransform& panel = Panel({400, 60});
  // There is no fitter here: the panel stays 400 wide, so whatever the counter gains the last cell
  // loses. A counter of 30 beside the cell of 120 leaves 250.
  auto& row = panel.GetNode().Add<RowLayout>();
  row.controlChildWidth = row.controlChildHeight = true;
  const auto lined = [](RectTransform& cell) -> RectTransform& {
    auto& group = cell.GetNode().Add<RowLayout>();
    group.controlChildWidth = group.controlChildHeight = true;
    return cell;
  };
  Label& count = Box(lined(Box(panel.GetNode())).GetNode()).GetNode().Add<Label>();
  RectTransform& kept = lined(Box(panel.GetNode()));
  kept.GetNode().Add<LayoutElement>().SetMinSize({120, 40}).SetPreferredSize({120, 40});
  Label& goal = Box(kept.GetNode()).GetNode().Add<Label>();
  Box(kept.GetNode()).GetNode().Add<Label>().SetText("of 30");
  RectTransform& rest = lined(Box(panel.GetNode()));
  rest.GetNode().Add<LayoutElement>().SetFlexibleSize(Vec2(1));
  // Fills the last cell, so that a change in its width has to reach its child too.
  Box(rest.GetNode()).GetNode().Add<LayoutElement>().SetFlexibleSize(Vec2(1));
  count.SetText("1");
  goal.SetText("3");
  StepFrames();

  // Collects the panel first and then its children in order, depth first, so two lists can be
  // compared entry by entry. The inner lambda is handed itself in order to recurse.
  const auto rectangles = [&] {
    std::vector<Rect> all;
    const auto visit = [&](const auto& self, Node& node) -> void {
      all.push_back(RectTransform::Of(node).WorldRect());
      for (int i = 0; i < node.ChildCount(); ++i) self(self, node.Child(i));
    };
    visit(visit, panel.GetNode());
    return all;
  };
  // The counter alone, then with the fixed cell's text changed in the same frame, then shrinking back.
  for (const auto& [counted, goalText] : {std::pair("1234", "3"), {"123456", "27"}, {"12", "27"}}) {
    SCOPED_TRACE(counted);
    const float restBefore = rest.Width();
    count.SetText(counted);
    goal.SetText(goalText);
    StepFrames();
    // Guards against a case in which the counter's width stays the same and nothing is put to the
    // test.
    EXPECT_NE(rest.Width(), restBefore);
    // Taken before the rebuild: these are the places that the partial update alone arrived at. Any
    // rectangle it left behind differs from the full layout's.
    const std::vector<Rect> settled = rectangles();
    Layout::RebuildNow(panel.GetNode());
    EXPECT_EQ(settled, rectangles());
  }
}

TEST(Layout, ATextInACellOfFixedSizesLaysOutTheCellAloneEvenTheFirstTime) {
  // Whether each of the cell's sizes is set, and so whether the row around it is laid out again.
  for (const bool isFixed : {true, false}) {
    SCOPED_TRACE(isFixed);
    RectTransform& panel = Panel({});
    auto& row = AddFitted<RowLayout>(panel.GetNode());
    row.controlChildWidth = row.controlChildHeight = true;
    const auto& counter = panel.GetNode().Add<CountingController>();
    RectTransform& cell = Box(panel.GetNode());
    auto& inCell = AddFitted<RowLayout>(cell.GetNode());
    inCell.controlChildWidth = inCell.controlChildHeight = true;
    auto& element = cell.GetNode().Add<LayoutElement>().SetMinSize({96, 88}).SetPreferredSize({96, 88});
    // Minimum and preference are set in both rounds; this settles the last of the cell's sizes.
    // Without it the cell may answer differently once its text changes, so the row around it has
    // to be asked again.
    if (isFixed) element.SetFlexibleSize(Vec2(0));
    Label& count = Box(cell.GetNode()).GetNode().Add<Label>();
    count.SetText("1");
    Box(panel.GetNode(), {20, 20});
    StepFrames();

    const int laidOut = counter.count;
    count.SetText("12");
    StepFrames();
    // The counter sits on the outer row, so it stands still when the cell is laid out alone.
    EXPECT_EQ(counter.count > laidOut, !isFixed);
    // Leaving the outer row alone must not leave the label behind: it still gets its new width
    // within the cell.
    EXPECT_EQ(count.GetRect().Width(), Layout::Measure(count.GetNode(), Axis::Horizontal).preferred);
    const Rect settled = count.GetRect().WorldRect();
    Layout::RebuildNow(panel.GetNode());
    EXPECT_EQ(count.GetRect().WorldRect(), settled);
    // Clears the first round's tree away, so that the second starts without it.
    panel.GetNode().Destroy();
    StepFrames();
  }
}
