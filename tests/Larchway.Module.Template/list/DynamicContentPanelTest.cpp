/*
 * Drives a scrolling list that shows many entries through a few recycled items, and checks
 * placement, recycling, focus, snapping and resizing. Most tests build a list with MakeList, hand
 * it numbers and an item template through SetContent, move the content or the view, and step
 * frames so that the panel can respond. They then compare the live items in childItems with
 * itemRectBuffer, which keeps a rectangle for every entry whether or not an item shows it.
 * Snapping is tested both by calling the panel's drag handlers directly and by real drags through
 * a driver.
 */
#include <gmock/gmock.h>

#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"
#include "support/platform/Frames.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Counts its refreshes instead of drawing anything, so a test can tell an item that was filled
// from one that was merely placed.
class NumberItem : public DynamicContent<int> {
public:
  int refreshes = 0;

protected:
  void Refresh(bool) override { ++refreshes; }
};

// Records each index passed to OnSnap in order, so a test can check both which entry was chosen
// and that it was chosen only once.
class NumberPanel : public DynamicContentPanel<int> {
public:
  std::vector<int> snaps;

protected:
  void OnSnap(int index) override { snaps.push_back(index); }
};

struct Ranking {
  int score = 0;
};

// Its data is a pointer and may be null, which is how a test gives the list an entry without a
// record.
class RankingItem : public DynamicContent<std::shared_ptr<Ranking>> {
public:
  int refreshes = 0;

protected:
  void Refresh(bool) override { ++refreshes; }
};

class RankingPanel : public DynamicContentPanel<std::shared_ptr<Ranking>> {};

template <class Item>
Template ItemOf(Vec2 size) {
  // The size is captured by value because the function lives on in the returned template and runs
  // after ItemOf has returned.
  return Template("Item", [size](Node& root) {
    RectTransform::Of(root).SetSizeDelta(size);
    root.Add<Item>();
  });
}

// Entry i holds the value i, so comparing an item's data with its index shows whether a recycled
// item was given its new entry.
std::vector<int> Numbers(int count) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 0);
  return numbers;
}

/// A list of that size on a canvas, laid out and awake.
template <class Panel = NumberPanel>
Panel& MakeList(Vec2 size, Axis axis = Axis::Vertical) {
  // The screen is built inactive so that the whole tree stands before anything in it wakes.
  // Activating it and flushing the layout then gives the panel its size, which SetContent needs to
  // work out how many items fit.
  Node& root = Node::CreateInactive("Screen", &Kit::MakeCanvas("Canvas"));
  Kit::Compose(root, [&] { return DynamicList<Panel>(axis).Name("List").Size(size.x, size.y); });
  root.SetActive(true);
  Layout::Flush();
  return *root.GetInChildren<Panel>();
}

// Reads the indices in the order of childItems and does not sort them, so the tests also check
// that recycled items are moved to the right end of that list.
std::vector<int> LiveIndices(const DynamicContentPanelBase& panel) {
  std::vector<int> indices;
  for (const Ref<DynamicContentBase>& item : panel.childItems) indices.push_back(item->Index());
  return indices;
}

// Positions go down the content as negative y: with items 100 high and no padding, entry 0 is
// centred at -50 and entry 1 at -150.
float CenterY(const DynamicContentBase& item) { return item.RT().AnchoredPosition().y; }

TEST(DynamicContentPanel, MakesWhatFitsPlusThreeAndNoMoreThanTheEntries) {
  NumberPanel& panel = MakeList({300, 500});
  panel.SetContent(Numbers(10), ItemOf<NumberItem>({300, 100}), false);
  EXPECT_THAT(LiveIndices(panel), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
  // Five items of 100 fill the 500 of the view, and three more are kept as a reserve: 500 / 100 +
  // 3 = 8.
  EXPECT_EQ(panel.allShowItemCount, 8);
  EXPECT_EQ(panel.Items()[3]->data, 3);
  EXPECT_EQ(static_cast<NumberItem*>(panel.Items()[3])->refreshes, 1);

  panel.SetContent(Numbers(3), ItemOf<NumberItem>({300, 100}), false);
  StepFrames();
  EXPECT_THAT(LiveIndices(panel), ElementsAre(0, 1, 2));
  // The count of what there is room for depends on the view and the item, not on the entries, so
  // it stays 8 although only three items are made.
  EXPECT_EQ(panel.allShowItemCount, 8);
  EXPECT_EQ(panel.contentPanel->GetNode().ChildCount(), 3);
}

TEST(DynamicContentPanel, EntriesHeaderAndFooterArePlacedWithTheSpacing) {
  struct Case {
    bool header, footer;
    float firstCenter, footerCenter, contentHeight;
  };
  // Items 100 high, spacing 10, top padding 5, bottom padding 7, header 40 and footer 30.
  const Case cases[] = {
      {false, false, -55, 0, 5 + 3 * 100 + 2 * 10 + 7},
      {true, false, -5 - 40 - 10 - 50, 0, 5 + 40 + 3 * 110 + 7},
      {false, true, -55, -(5 + 320 + 10 + 15), 5 + 320 + 7 + 10 + 30},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("header {}, footer {}", test.header, test.footer));
    NumberPanel& panel = MakeList({300, 500});
    // Spacing, padding and both end templates are set before SetContent, which does the placing
    // that is checked below.
    panel.spacing = 10;
    panel.padding = {.top = 5, .bottom = 7};
    if (test.header) panel.firstItemPrefab = ItemOf<NumberItem>({300, 40});
    if (test.footer)
      panel.lastItemPrefab = Template("Footer", [](Node& root) { RectTransform::Of(root).SetSizeDelta({200, 30}); });
    panel.SetContent(Numbers(3), ItemOf<NumberItem>({300, 100}), false);

    EXPECT_FLOAT_EQ(CenterY(*panel.childItems[0]), test.firstCenter);
    // One item and one gap, 100 + 10, whether or not a header pushes the entries down.
    EXPECT_FLOAT_EQ(CenterY(*panel.childItems[1]) - CenterY(*panel.childItems[0]), -110);
    EXPECT_FLOAT_EQ(panel.contentPanel->Height(), test.contentHeight);
    if (test.footer) EXPECT_FLOAT_EQ(panel.lastItem->AnchoredPosition().y, test.footerCenter);
    // Half of the 300 wide content: entries are centred across the list.
    EXPECT_FLOAT_EQ(panel.childItems[0]->RT().AnchoredPosition().x, 150);
  }
}

TEST(DynamicContentPanel, AnEntryThatGrowsPushesTheLaterOnesAndTheContent) {
  NumberPanel& panel = MakeList({300, 500});
  panel.SetContent(Numbers(10), ItemOf<NumberItem>({300, 100}), false);
  const float contentHeight = panel.contentPanel->Height();
  const float before[] = {CenterY(*panel.childItems[1]), CenterY(*panel.childItems[2]), CenterY(*panel.childItems[3])};

  // What a layout group does to the item.
  panel.childItems[2]->RT().SetSizeDelta({300, 140});
  EXPECT_FLOAT_EQ(CenterY(*panel.childItems[1]), before[0]);
  // The item grows by 40 with its top edge fixed, so its own centre moves down by half of that and
  // every later entry by all of it.
  EXPECT_FLOAT_EQ(CenterY(*panel.childItems[2]), before[1] - 20);
  EXPECT_FLOAT_EQ(CenterY(*panel.childItems[3]), before[2] - 40);
  // Entry 9 has no live item, as only 0 to 7 are shown, yet its rectangle must move too, or it
  // would be placed wrongly when scrolled into view. It started at 9 * 100 + 50 = 950.
  EXPECT_FLOAT_EQ(panel.itemRectBuffer[9].center.y, -950 - 40);
  EXPECT_FLOAT_EQ(panel.contentPanel->Height(), contentHeight + 40);
  EXPECT_EQ(panel.GetItemBufferSize(2), Vec2(300, 140));
  // The ten entries end at index 9, so an index past them gives a zero size.
  EXPECT_EQ(panel.GetItemBufferSize(10), Vec2(0));

  panel.ChangeItemSize(0, {300, 50});
  EXPECT_FLOAT_EQ(CenterY(*panel.childItems[1]), before[0] + 50);
  // Indices on either side of the valid range 0 to 9 must be accepted without effect on memory or
  // a throw; nothing further is checked after them.
  panel.ChangeItemSize(-1, {300, 50});
  panel.ChangeItemSize(10, {300, 50});
}

TEST(DynamicContentPanel, RecyclingKeepsTheItemsAndStopsAtBothEnds) {
  NumberPanel& panel = MakeList({300, 500});
  panel.SetContent(Numbers(40), ItemOf<NumberItem>({300, 100}), false);
  StepFrames();
  std::vector<Node*> made;
  for (const Ref<DynamicContentBase>& item : panel.childItems) made.push_back(&item->GetNode());

  // To the end, as a long jump, then back one step at a time.
  panel.contentPanel->SetAnchoredPosition({0, panel.contentPanel->Height() - 500});
  StepFrames();
  EXPECT_THAT(LiveIndices(panel), ElementsAre(32, 33, 34, 35, 36, 37, 38, 39));
  EXPECT_EQ(panel.Items().back()->data, 39);
  // Steps of 60 are shorter than an item, so some frames recycle nothing and others one item,
  // unlike the jump of 3500 before.
  for (float y = panel.contentPanel->AnchoredPosition().y; y > 0; y -= 60) {
    panel.contentPanel->SetAnchoredPosition({0, std::max(0.f, y - 60)});
    StepFrames();
    const std::vector<int> live = LiveIndices(panel);
    for (size_t i = 1; i < live.size(); ++i) ASSERT_EQ(live[i], live[i - 1] + 1);
    // The offset divided by the item height is the entry at the view's top: at 3440 that is entry
    // 34, which must have a live item.
    EXPECT_TRUE(panel.FindItem(static_cast<int>(std::max(0.f, y - 60) / 100)));
  }
  EXPECT_THAT(LiveIndices(panel), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));

  // No item was made or destroyed on the way.
  std::vector<Node*> after;
  for (const Ref<DynamicContentBase>& item : panel.childItems) after.push_back(&item->GetNode());
  // Recycling changes the order of the items, so both lists of nodes are sorted to compare which
  // nodes exist and not where they stand.
  std::ranges::sort(made);
  std::ranges::sort(after);
  EXPECT_EQ(made, after);
  EXPECT_EQ(panel.contentPanel->GetNode().ChildCount(), 8);
}

TEST(DynamicContentPanel, TenThousandEntriesScrollSnapAndFocusWithTheSameEightItems) {
  NumberPanel& panel = MakeList({300, 500});
  panel.isSnap = true;
  panel.SetContent(Numbers(10'000), ItemOf<NumberItem>({300, 100}), false);
  StepFrames();
  const RectTransform& content = *panel.contentPanel;
  std::vector<Node*> made;
  for (const Ref<DynamicContentBase>& item : panel.childItems) made.push_back(&item->GetNode());
  std::ranges::sort(made);

  // The five entries in view are live, with a few more, all showing their own entries and made at the start.
  const auto expectAround = [&](int firstInView) {
    SCOPED_TRACE(fmt::format("entry {} at the top", firstInView));
    const std::vector<int> live = LiveIndices(panel);
    ASSERT_EQ(live.size(), 8u);
    for (size_t i = 1; i < live.size(); ++i) ASSERT_EQ(live[i], live[i - 1] + 1);
    EXPECT_LE(live.front(), firstInView);
    // Five entries of 100 fill the view, so the last one in it is four after the first; the limit
    // of 9999 keeps the bound within the list.
    EXPECT_GE(live.back(), std::min(firstInView + 4, 9999));
    for (const DynamicContent<int>* item : panel.Items()) EXPECT_EQ(item->data, item->Index());
    std::vector<Node*> now;
    for (const Ref<DynamicContentBase>& item : panel.childItems) now.push_back(&item->GetNode());
    std::ranges::sort(now);
    EXPECT_EQ(now, made);
    EXPECT_EQ(content.GetNode().ChildCount(), 8);
  };

  for (int frame = 1; frame <= 90; ++frame) {
    // Each frame moves 130, more than one item, so a single frame may have to recycle two. After
    // 90 frames the offset is 11700, which puts entry 117 at the top.
    panel.contentPanel->SetAnchoredPosition({0, frame * 130.f});
    StepFrames();
  }
  expectAround(117);

  panel.FocusItem(5000);
  StepFrames();
  // Entry 5000 is centred at 5000 * 100 + 50 = 500050, and half the view is taken off to bring it
  // to the middle. The offset 499800 puts entry 4998 at the top.
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 500'050 - 250);
  expectAround(4998);

  // A release followed by a slow creep snaps the nearest entry into the centre.
  panel.OnEndDrag({});
  panel.contentPanel->SetAnchoredPosition(content.AnchoredPosition() + Vec2(0, 30));
  StepFrames();
  panel.contentPanel->SetAnchoredPosition(content.AnchoredPosition() + Vec2(0, 1));
  StepFrames();
  // The two moves add 31, so the middle of the view is at 500081. That is still inside entry 5000,
  // which spans 500000 to 500100, so it is the one chosen.
  ASSERT_THAT(panel.snaps, ElementsAre(5000));
  StepSeconds(0.5f);
  EXPECT_FALSE(panel.isSnaping);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 500'050 - 250);
  expectAround(4998);

  panel.FocusItem(9999);
  StepFrames();
  // Centring the last entry would need 999950 - 250 = 999700, beyond the furthest offset of
  // 999500, so the focus stops at the content's end with entry 9995 at the top.
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, content.Height() - 500);
  EXPECT_EQ(LiveIndices(panel).back(), 9999);
  expectAround(9995);
}

TEST(DynamicContentPanel, FocusCentresAnEntryWithinTheContent) {
  NumberPanel& panel = MakeList({300, 500});
  panel.SetContent(Numbers(40), ItemOf<NumberItem>({300, 100}), false);
  const RectTransform& content = *panel.contentPanel;

  panel.FocusItem(20);
  StepFrames();
  // Entry 20 spans 2000 to 2100 down the content, so its centre is 2050 below the top.
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 2050 - 250);
  EXPECT_TRUE(panel.FindItem(20));
  EXPECT_EQ(panel.GetMostCenterItem(), 20);

  panel.FocusItem(39);
  StepFrames();
  // Centring entry 39 would ask for 3950 - 250 = 3700, but 4000 of content in a view of 500 can
  // move only 3500.
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, content.Height() - 500);
  EXPECT_EQ(LiveIndices(panel).back(), 39);

  // Neither index exists, so both calls must leave the content where it is.
  panel.FocusItem(40);
  panel.FocusItem(-1);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, content.Height() - 500);

  panel.SetContent(Numbers(3), ItemOf<NumberItem>({300, 100}), false);
  panel.FocusItem(2);
  StepFrames();
  // Three entries are 300 high in a view of 500, so there is nothing to scroll and centring must
  // not pull the content away from its start.
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
}

TEST(DynamicContentPanel, EntriesShrinkTowardTheEdges) {
  NumberPanel& panel = MakeList({500, 300}, Axis::Horizontal);
  panel.shrinkScale = 0.8f;
  panel.SetContent(Numbers(20), ItemOf<NumberItem>({125, 300}), false);
  panel.FocusItem(8);
  StepFrames();

  // Gives -1 when no live item shows the entry, a value that no expected scale equals, so a
  // missing item fails the check.
  const auto scaleOf = [&](int index) {
    for (const Ref<DynamicContentBase>& item : panel.childItems)
      if (item->Index() == index) return item->GetNode().LocalScale().x;
    return -1.f;
  };
  EXPECT_FLOAT_EQ(scaleOf(8), 1);
  // The scale falls evenly from 1 in the middle to 0.8 at the edge, 250 away. Entry 9 is 125 off
  // the middle, half way, so it has 1 - 0.2 * 0.5 = 0.9.
  EXPECT_FLOAT_EQ(scaleOf(9), 0.9f);
  EXPECT_FLOAT_EQ(scaleOf(10), 0.8f);
  EXPECT_FLOAT_EQ(scaleOf(6), 0.8f);
  // Entry 11 is 375 from the middle, past the edge, and the scale does not fall below shrinkScale.
  EXPECT_FLOAT_EQ(scaleOf(11), 0.8f);
}

TEST(DynamicContentPanel, FindShowItemCountsRanksFromOne) {
  NumberPanel& panel = MakeList({300, 500});
  panel.SetContent(Numbers(10), ItemOf<NumberItem>({300, 100}), false);
  // Only the five that fit are counted.
  EXPECT_TRUE(panel.FindShowItem(5));
  EXPECT_TRUE(panel.FindShowItem(1));
  EXPECT_FALSE(panel.FindShowItem(6));
  EXPECT_FALSE(panel.FindShowItem(0));
}

TEST(DynamicContentPanel, AnEmptyRecordIsPlacedButNeverRefreshed) {
  RankingPanel& panel = MakeList<RankingPanel>({300, 500});
  panel.SetContent({std::make_shared<Ranking>(), nullptr, std::make_shared<Ranking>()}, ItemOf<RankingItem>({300, 100}),
                   true);
  StepFrames(3);
  const std::vector<DynamicContent<std::shared_ptr<Ranking>>*> items = panel.Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(static_cast<RankingItem*>(items[0])->refreshes, 1);
  EXPECT_EQ(static_cast<RankingItem*>(items[1])->refreshes, 0);
  // The entry without a record still takes up its 100, so its centre is at 100 + 50 and the one
  // after it is not pulled up.
  EXPECT_FLOAT_EQ(CenterY(*items[1]), -150);

  // Enabling again refreshes only what has a record.
  for (auto* item : items) item->GetNode().SetActive(false);
  for (auto* item : items) item->GetNode().SetActive(true);
  EXPECT_EQ(static_cast<RankingItem*>(items[0])->refreshes, 2);
  EXPECT_EQ(static_cast<RankingItem*>(items[1])->refreshes, 0);
}

TEST(DynamicContentPanel, NoEntriesClearTheItemsAndKeepTheRest) {
  NumberPanel& panel = MakeList({300, 500});
  panel.SetContent(Numbers(10), ItemOf<NumberItem>({300, 100}), false);
  const float height = panel.contentPanel->Height();
  panel.SetContent(std::vector<int>(), ItemOf<NumberItem>({300, 100}), false);
  StepFrames();
  EXPECT_TRUE(panel.childItems.empty());
  EXPECT_EQ(panel.contentPanel->GetNode().ChildCount(), 0);
  // An empty list removes the items but leaves the ten old rectangles and the content's height, so
  // the size of itemRectBuffer does not tell whether anything is shown.
  EXPECT_EQ(panel.itemRectBuffer.size(), 10u);
  EXPECT_FLOAT_EQ(panel.contentPanel->Height(), height);
  EXPECT_EQ(panel.GetMostCenterItem(), -1);
  // -1 is what GetMostCenterItem gives when nothing is live, so StartSnap must accept it and start
  // nothing.
  panel.StartSnap(-1);
  EXPECT_FALSE(panel.isSnaping);

  // An inactive panel cannot build, and says so rather than staying empty.
  panel.GetNode().Parent()->SetActive(false);
  EXPECT_THROW(panel.SetContent(Numbers(10), ItemOf<NumberItem>({300, 100}), false), std::logic_error);
}

TEST(DynamicContentPanel, SizesOfNothingDivideNothingByZero) {
  // An item of no length: every entry fits.
  NumberPanel& flat = MakeList({300, 500});
  flat.SetContent(Numbers(6), ItemOf<NumberItem>({300, 0}), false);
  // With no length to divide by, all six entries count as fitting. The reserve of three makes
  // allShowItemCount 9, while showItemCount is held to the entries there are.
  EXPECT_EQ(flat.showItemCount, 6);
  EXPECT_EQ(flat.allShowItemCount, 9);

  // A panel of no length shrinks everything to the edge's scale.
  NumberPanel& closed = MakeList({300, 0});
  closed.shrinkScale = 0.5f;
  closed.SetContent(Numbers(6), ItemOf<NumberItem>({300, 100}), false);
  // Nothing fits in a view of no length, so only the reserve of three is left.
  EXPECT_EQ(closed.showItemCount, 3);
  closed.contentPanel->SetAnchoredPosition({0, 30});
  StepFrames();
  for (const Ref<DynamicContentBase>& item : closed.childItems) EXPECT_FLOAT_EQ(item->GetNode().LocalScale().x, 0.5f);

  // A snap that takes no time arrives at once.
  NumberPanel& instant = MakeList({300, 500});
  instant.snapDuration = 0;
  instant.SetContent(Numbers(20), ItemOf<NumberItem>({300, 100}), false);
  instant.StartSnap(10);
  StepFrames();
  EXPECT_FALSE(instant.isSnaping);
  EXPECT_EQ(Vec2(instant.contentPanel->GetNode().LocalPosition()), instant.snapGoalPos);
}

/// Gives the list's screen a new size, as a resized window or a turned device does, and lets a frame pass.
void Resize(DynamicContentPanelBase& panel, Vec2 size) {
  // The size is given two levels above the panel, so it arrives through the layout as it would in
  // use. The layout is flushed before the frame so that the panel finds its new size when it runs.
  RectTransform::Of(*panel.GetNode().Parent()->Parent()).SetSize(size);
  Layout::Flush();
  StepFrames();
}

/// The live items' entries follow each other, each item shows its own entry and stands where the buffer says, and
/// together they cover the view.
void ExpectWholeView(const NumberPanel& panel) {
  const std::vector<int> live = LiveIndices(panel);
  ASSERT_FALSE(live.empty());
  for (size_t i = 1; i < live.size(); ++i) ASSERT_EQ(live[i], live[i - 1] + 1);
  for (const DynamicContent<int>* item : panel.Items()) {
    EXPECT_EQ(item->data, item->Index());
    EXPECT_EQ(item->RT().AnchoredPosition(), panel.itemRectBuffer[item->Index()].center);
  }
  const Rect view = panel.RT->WorldRect();
  const Rect first = panel.childItems.front()->RT().WorldRect(), last = panel.childItems.back()->RT().WorldRect();
  if (panel.arrangeType == DynamicContentPanelBase::ArrangeType::Vertical) {
    // The first item must reach the view's top edge or beyond, unless it is entry 0 and there is
    // nothing before it to show. The last item is held to the same rule at the other end.
    EXPECT_TRUE(live.front() == 0 || first.Max().y >= view.Max().y);
    EXPECT_TRUE(live.back() == static_cast<int>(panel.itemRectBuffer.size()) - 1 || last.Min().y <= view.Min().y);
  } else {
    // A horizontal list runs to the right, so its first item has to cover the left edge and its
    // last the right one.
    EXPECT_TRUE(live.front() == 0 || first.Min().x <= view.Min().x);
    EXPECT_TRUE(live.back() == static_cast<int>(panel.itemRectBuffer.size()) - 1 || last.Max().x >= view.Max().x);
  }
}

TEST(DynamicContentPanel, ARunningListFollowsTheSizeOfItsViewAndKeepsItsPlace) {
  // Rows 100 high that fill the width, a header, a footer and spacing, scrolled to entry 12 at the view's top.
  NumberPanel& panel = MakeList({300, 500});
  panel.fillSize = true;
  panel.spacing = 10;
  panel.padding = {.left = 6, .right = 4, .top = 5, .bottom = 7};
  panel.firstItemPrefab = ItemOf<NumberItem>({300, 40});
  panel.lastItemPrefab = Template("Footer", [](Node& root) { RectTransform::Of(root).SetSizeDelta({200, 30}); });
  panel.SetContent(Numbers(40), ItemOf<NumberItem>({300, 100}), false);
  StepFrames();
  // Turns an entry's centre into the distance of its top edge from the content's top. For entry 12
  // that is 5 + 40 + 10 + 12 * 110 = 1375, so the offset set below is 1405, thirty into the entry.
  const auto topOf = [&](int entry) { return -panel.itemRectBuffer[entry].center.y - 50; };
  panel.contentPanel->SetAnchoredPosition({0, topOf(12) + 30});
  StepFrames();

  // Wider and as tall, much taller, narrower and shorter, and back.
  for (const Vec2& size : {Vec2(450, 500), Vec2(450, 1300), Vec2(200, 300), Vec2(300, 500)}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    Resize(panel, size);
    ASSERT_EQ(panel.RT->Size(), size);
    EXPECT_FLOAT_EQ(panel.contentPanel->Width(), size.x);
    for (const DynamicContent<int>* item : panel.Items()) {
      // The left and right padding, 6 + 4, come off the width.
      EXPECT_FLOAT_EQ(item->RT().Width(), size.x - 10) << "entry " << item->Index();
      // The uneven padding narrows an entry but does not shift it: it stays centred on the
      // content, at 150 for a width of 300.
      EXPECT_FLOAT_EQ(item->RT().AnchoredPosition().x, size.x / 2);
    }
    EXPECT_FLOAT_EQ(panel.lastItem->Width(), size.x - 10);
    EXPECT_FLOAT_EQ(panel.firstItem->AnchoredPosition().x, size.x / 2);
    // Each entry takes 110 with its gap, so a view of 1300 needs 11 + 3 = 14 items and one of 300
    // needs 2 + 3 = 5. Items must therefore be made and removed as the view changes.
    EXPECT_EQ(panel.showItemCount, static_cast<int>(size.y / 110) + 3);
    // The header and the footer are children of the content as well, hence the two more.
    EXPECT_EQ(panel.contentPanel->GetNode().ChildCount(), panel.showItemCount + 2);
    ExpectWholeView(panel);
    EXPECT_FLOAT_EQ(panel.contentPanel->AnchoredPosition().y, topOf(12) + 30) << "the view keeps its place";
  }

  // Then it scrolls on as one laid out at that size.
  panel.contentPanel->SetAnchoredPosition({0, panel.contentPanel->Height() - 500});
  StepFrames();
  EXPECT_EQ(LiveIndices(panel).back(), 39);
  ExpectWholeView(panel);
}

TEST(DynamicContentPanel, APageAListOrASnappingListKeepsWhatItShowedWhenItsViewChangesSize) {
  // A pager of one entry a screen, on its fourth page.
  NumberPanel& pager = MakeList({400, 300}, Axis::Horizontal);
  pager.onlyOneInScreen = true;
  pager.fillSize = true;
  pager.SetContent(Numbers(10), ItemOf<NumberItem>({100, 100}), false);
  pager.FocusItem(3);
  StepFrames();
  Resize(pager, {600, 350});
  // Each page is as wide as the view, so page 3 now starts at 1800. The content moves left to show
  // it, which makes the offset negative.
  EXPECT_FLOAT_EQ(pager.contentPanel->AnchoredPosition().x, -3 * 600.f);
  for (const DynamicContent<int>* item : pager.Items()) EXPECT_EQ(item->RT().Size(), Vec2(600, 350));
  ExpectWholeView(pager);

  // A snapping list keeps the entry in its middle there, taller or shorter, within the content's ends.
  NumberPanel& wheel = MakeList({300, 500});
  wheel.isSnap = true;
  wheel.SetContent(Numbers(40), ItemOf<NumberItem>({300, 100}), false);
  wheel.FocusItem(20);
  StepFrames();
  for (const float height : {900.f, 300.f}) {
    Resize(wheel, {300, height});
    EXPECT_EQ(wheel.GetMostCenterItem(), 20);
    // The entry's centre stays 2050 down and only half the view changes: the offset is 1600 at a
    // height of 900 and 1900 at 300.
    EXPECT_FLOAT_EQ(wheel.contentPanel->AnchoredPosition().y, 2050 - height / 2);
    ExpectWholeView(wheel);
  }
  wheel.FocusItem(39);
  StepFrames();
  Resize(wheel, {300, 900});
  EXPECT_FLOAT_EQ(wheel.contentPanel->AnchoredPosition().y, 4000 - 900) << "the view stays within the content";
  ExpectWholeView(wheel);
}

/// A vertical list of 30 entries on its own screen, scrolled to entry 15.
struct SnappingList {
  SnappingList()
      : driver([this] {
          panel = MakeList({600, 700});
          panel->isSnap = true;
          panel->SetContent(Numbers(30), ItemOf<NumberItem>({600, 120}), false);
          panel->FocusItem(15);
        }) {
    // Two frames let the list be built and the focus settle before a test touches it. Entry 15 is
    // far from both ends, so a drag either way has room to scroll.
    driver.Step(2);
  }

  ScrollView& View() const { return *panel->parentScroll; }
  Vec2 ContentAt() const { return Vec2(panel->contentPanel->GetNode().LocalPosition()); }
  // Looks before each step and returns in the frame where the snap is first seen, so the caller
  // can examine the state at its start.
  bool SnapsWithin(float seconds) {
    for (int frame = 0; frame < seconds * Time::kFramesPerSecond; ++frame, driver.Step())
      if (panel->isSnaping) return true;
    return false;
  }

  // Must stay declared before driver: the function given to driver's constructor assigns it, and
  // members are built in the order of declaration.
  Ref<NumberPanel> panel;
  Driver driver;
};

TEST(DynamicContentPanel, AFlingThatSlowsDownSnapsTheMostCentredEntryIn) {
  SnappingList list;
  const Vec2 from = list.driver.PointOf("List");
  list.driver.Drag(from, from + Vec2(0, -250), 5);
  // The release alone does not snap; the content is still moving fast and has to slow down first.
  EXPECT_FALSE(list.panel->isSnaping);
  EXPECT_GT(std::abs(list.View().velocity.y), 120);

  ASSERT_TRUE(list.SnapsWithin(5));
  EXPECT_LE(std::abs(list.panel->velocity), 2);
  ASSERT_THAT(list.panel->snaps, ::testing::SizeIs(1));
  const int snapped = list.panel->snaps[0];
  // The scroll view's own motion is stopped when the snap begins, or it would go on moving the
  // content against the snap.
  EXPECT_EQ(list.View().velocity, Vec2(0));
  list.driver.Wait(0.5f);
  EXPECT_FALSE(list.panel->isSnaping);
  EXPECT_NEAR(list.ContentAt().y, list.panel->GetFocusPos(snapped).y, 0.5f);
  EXPECT_EQ(list.panel->GetMostCenterItem(), snapped);
  // Once per release.
  list.driver.Wait(1);
  EXPECT_THAT(list.panel->snaps, ::testing::SizeIs(1));
}

TEST(DynamicContentPanel, AStopDeadDoesNotSnapAndANewDragCancelsASnap) {
  SnappingList list;
  // Without inertia the content stops on release and never passes through the slow movement that
  // sets off a snap.
  list.View().inertia = false;
  const Vec2 from = list.driver.PointOf("List");
  list.driver.Drag(from, from + Vec2(0, -250), 5);
  EXPECT_FALSE(list.SnapsWithin(2));

  list.panel->StartSnap(20);
  list.driver.Step(3);
  // Makes sure that the snap is still under way after three frames; otherwise the drag below would
  // have nothing to cancel.
  ASSERT_TRUE(list.panel->isSnaping);
  list.panel->OnBeginDrag({});
  const Vec2 stoppedAt = list.ContentAt();
  list.driver.Step(10);
  EXPECT_FALSE(list.panel->isSnaping);
  // Cancelling leaves the content where the snap had brought it, neither finishing the move nor
  // going back.
  EXPECT_EQ(list.ContentAt(), stoppedAt);
  list.panel->OnEndDrag({});
}

}  // namespace
