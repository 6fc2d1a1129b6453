/*
 * Works out the place of every entry as arithmetic on a buffer of rectangles, then moves a small
 * window of live items over that buffer. Building fills the buffer from the template's size, binds
 * the items and sizes the content. After that `Update` measures how far the content moved,
 * recycles items by the sign of that movement, and starts or advances a snap. Sizes flow the other
 * way as well: an item's layout routine may resize it, and the panel then corrects the buffer and
 * places everything again. `lockDetectChildChange` keeps the panel's own placing from coming back
 * as such a report.
 */
#include "Larchway.Module.Template/list/DynamicContentPanelBase.h"

#include "Platform/core/Time.h"
#include "Platform/ui/LayoutGroup.h"
#include "Platform/ui/controls/ScrollView.h"

namespace {

/// Below this movement a frame, in content units, the items stay where they are.
constexpr float kRecycleThreshold = 0.1f;
/// Items beyond those that fit in the view, so that one is always ready at each end.
constexpr int kSpareItems = 3;

/// The same rectangle with its corners in order, whatever the signs of its size.
Rect Upright(const Rect& rect) {
  // A mirrored transform gives a negative size: corners (0, 0) and (100, -40) become (0, -40) and
  // (100, 0).
  return Rect::FromCorners(glm::min(rect.Min(), rect.Max()), glm::max(rect.Min(), rect.Max()));
}

}  // namespace

// Items

void DynamicContentBase::Awake() {
  rt = GetRect();
  // Collected once, inactive ones included; a layout group added to the item later is not run by
  // `LayoutRefresh`.
  for (LayoutGroup* group : GetNode().GetAllInChildren<LayoutGroup>(Include::Inactive))
    layoutGroups.emplace_back(group);
  rt->onSizeChanged.Subscribe(this, &DynamicContentBase::OnRectTransformDimensionsChange);
}

// While an item is being instantiated it has no parent yet, so nothing happens here and `SetData`
// shows it afterwards. Later enables draw the stored entry again.
void DynamicContentBase::OnEnable() {
  if (HasData()) ShowData(isJust);
}

void DynamicContentBase::ShowData(bool isBool) {
  Refresh(isBool);
  // Only the latest data's layout matters.
  layoutRoutine.Stop();
  layoutRoutine = StartRoutine(LayoutRefresh());
}

Routine DynamicContentBase::LayoutRefresh() {
  // `isLayoutActive` is read after this wait, so `Refresh` or the screen can still change it in
  // the frame that brought the data.
  co_await NextFrame();
  if (!isLayoutActive) co_return;
  for (const Ref<LayoutGroup>& group : layoutGroups)
    if (group) group->SetEnabled(true);
  // The groups get this one frame to work. If they resize the item's root, the size event leads to
  // `OnChangeItemSize`, which moves the later entries.
  co_await NextFrame();
  for (const Ref<LayoutGroup>& group : layoutGroups)
    if (group) group->SetEnabled(false);
}

void DynamicContentBase::RelayOut() {
  // A hidden item can be skipped because `OnEnable` refreshes and lays it out when it shows again.
  if (!HasData() || !GetNode().IsActiveInHierarchy()) return;
  layoutRoutine.Stop();
  layoutRoutine = StartRoutine(LayoutRefresh());
}

// Before the first `SetData` there is no owner, so size changes during instantiation are dropped.
// `OnSizeChanged` also runs when the panel ignored the report because it was placing the items
// itself.
void DynamicContentBase::OnRectTransformDimensionsChange() {
  DynamicContentPanelBase* owner = Owner();
  if (!owner) return;
  owner->OnChangeItemSize(index, *this);
  OnSizeChanged();
}

// Set-up and input

void DynamicContentPanelBase::Awake() {
  RT = GetRect();
  if (Node* parent = GetNode().Parent()) parentScroll = parent->Get<ScrollView>();
  // The pivot moves to the centre while the rectangle stays where it is.
  const Vec2 offsetMin = RT->OffsetMin(), offsetMax = RT->OffsetMax();
  // The centre pivot makes the centre the origin of the panel's local space. `OffsetFromCenter`
  // and `GetFocusPos` both count from there and would be off by half a panel with another pivot.
  RT->SetPivot(Anchor::kCenter).SetOffsets(offsetMin, offsetMax);
  // At once, in the frame's layout, so that no frame shows the entries at the old size.
  RT->onSizeChanged.Subscribe(this, &DynamicContentPanelBase::OnPanelSizeChanged);
}

// `laidOutFor` is compared here and in `Update`, so whichever comes first does the work and the
// other finds the sizes equal.
void DynamicContentPanelBase::OnPanelSizeChanged() {
  // Items made under an inactive panel would not wake: a hidden list follows when it shows again.
  if (GetNode().IsActiveInHierarchy() && RT->Size() != laidOutFor) FollowPanelSize();
}

void DynamicContentPanelBase::OnEnable() {
  // Each time the list shows it starts from its beginning. `prevPos` is left alone, so the next
  // `Update` sees the jump as movement and recycles the items back.
  if (contentPanel) contentPanel->SetAnchoredPosition(Vec2(0));
}

void DynamicContentPanelBase::OnDragPossible(const PointerEvent& event) {
  if (parentScroll) parentScroll->OnDragPossible(event);
}

void DynamicContentPanelBase::OnBeginDrag(const PointerEvent& event) {
  if (parentScroll) parentScroll->OnBeginDrag(event);
  // A running snap stops where it is.
  isSnaping = false;
  // Until the drag ends `DetectSnap` stays off, however slowly the content moves.
  isSnapAble = false;
}

void DynamicContentPanelBase::OnDrag(const PointerEvent& event) {
  if (parentScroll) parentScroll->OnDrag(event);
}

void DynamicContentPanelBase::OnEndDrag(const PointerEvent& event) {
  if (parentScroll) parentScroll->OnEndDrag(event);
  isSnapAble = true;
}

// Building

Routine DynamicContentPanelBase::SetShowItemCount(bool isBool) {
  const int entries = EntryCount();
  allShowItemCount = FittingItemCount();
  showItemCount = std::min(allShowItemCount, entries);
  laidOutFor = RT->Size();

  // Covers all entries, not only the live ones, and must come before any placing, which reads the
  // buffer.
  InitItemRectBuffer(entries);
  childItems.clear();
  for (int index = 0; index < showItemCount; ++index) {
    Node& node = itemPrefab.Instantiate(&contentPanel->GetNode());
    DynamicContentBase* item = node.Get<DynamicContentBase>();
    if (!item) {
      node.Destroy();
      throw std::logic_error(fmt::format("The list item template {} has no list item", itemPrefab.Name()));
    }
    // Binding also gives the item its index, by which `SetAllItemRect` finds its place; an unbound
    // item would be placed as entry 0.
    BindItem(*item, index, isBool);
    childItems.emplace_back(item);
  }
  CreateFirstItem();
  // The footer has to exist before `SetContentPanelRect`, which adds its length to the content.
  CreateLastItem();
  SetAllItemRect();
  SetContentPanelRect();
  co_await EndOfFrame();
}

// Counts by the template's length, not by the sizes that entries take later. A panel 500 high with
// entries of 90 and spacing 10 has a pitch of 100, so 5 fit and the result is 8.
int DynamicContentPanelBase::FittingItemCount() const {
  const Vec2 size = GetItemSize(TemplateSize(itemPrefab));
  const Axis axis = MainAxis();
  // An entry of no length leaves room for all of them, and the count never overflows.
  const float pitch = Along(size, axis) + spacing;
  const float fitting = pitch > 0 ? std::floor(Along(RT->Size(), axis) / pitch) : static_cast<float>(EntryCount());
  constexpr float kMostFitting = 1 << 30;
  // Clamped before the cast, since converting a float beyond the range of int is undefined. With
  // one entry a screen and spacing, 300 / 310 floors to 0 and the three spare items remain.
  return static_cast<int>(std::clamp(fitting, 0.f, kMostFitting)) + kSpareItems;
}

// The header and footer are left alone; `MakeFixedItem` replaces them when the next build has
// their templates.
void DynamicContentPanelBase::ClearItems() {
  for (const Ref<DynamicContentBase>& item : childItems) {
    if (!item) continue;
    // Hidden at once, though destruction waits for the end of the frame.
    item->GetNode().SetActive(false);
    item->GetNode().Destroy();
  }
  childItems.clear();
}

// Layout

Vec2 DynamicContentPanelBase::TemplateSize(const Template& prefab) {
  if (!prefab) return Vec2(0);
  const RectTransform* rect = prefab.Prototype().Get<RectTransform>();
  return rect ? rect->Size() : Vec2(0);
}

// Filling follows the content's size, one entry a screen follows the panel's. A vertical list with
// content 400 wide and padding of 10 on both sides gives a width of 380.
Vec2 DynamicContentPanelBase::GetItemSize(Vec2 size) const {
  const Vec2 content = contentPanel->Size();
  if (arrangeType == ArrangeType::Vertical) {
    if (fillSize) size.x = content.x - padding.right - padding.left;
    if (onlyOneInScreen) size.y = RT->Height();
  } else {
    if (onlyOneInScreen) size.x = RT->Width();
    if (fillSize) size.y = content.y - padding.top - padding.bottom;
  }
  return size;
}

DynamicContentPanelBase::ItemRect DynamicContentPanelBase::GetPrevItemRect(int dataIndex) const {
  if (dataIndex > 0) return itemRectBuffer[dataIndex - 1];
  const Vec2 content = contentPanel->Size();
  const bool isVertical = arrangeType == ArrangeType::Vertical;
  if (firstItemPrefab) {
    // The centre follows the template's own size, the size is the adjusted one.
    const Vec2 header = TemplateSize(firstItemPrefab);
    const Vec2 center = isVertical ? Vec2(content.x / 2, -header.y / 2 - padding.top)
                                   : Vec2(header.x / 2 + padding.left, -content.y / 2);
    return {center, GetItemSize(header)};
  }
  // A point of no size on the padding's edge: with padding 10 and a first entry 80 high, that
  // entry's centre comes out at y = -50.
  return {isVertical ? Vec2(content.x / 2, -padding.top) : Vec2(padding.left, -content.y / 2), Vec2(0)};
}

void DynamicContentPanelBase::InitItemRectBuffer(int dataCount) {
  itemRectBuffer.assign(std::max(0, dataCount), {});
  const Vec2 size = GetItemSize(TemplateSize(itemPrefab));
  // Must run upward, because each entry is measured from the one filled just before it.
  for (int i = 0; i < dataCount; ++i) {
    const ItemRect previous = GetPrevItemRect(i);
    const float gap = i == 0 && !firstItemPrefab ? 0 : spacing;
    const Vec2 center = arrangeType == ArrangeType::Vertical
                            ? Vec2(previous.center.x, previous.center.y - previous.size.y / 2 - size.y / 2 - gap)
                            : Vec2(previous.center.x + previous.size.x / 2 + size.x / 2 + gap, previous.center.y);
    itemRectBuffer[i] = {center, size};
  }
}

// Keeps the recorded sizes and recomputes only the centres from `start` on, so the entry before
// `start` must already be right. With no padding, spacing 10 and heights 80 and 120, the centres
// are -40 and -40 - 40 - 60 - 10 = -150.
void DynamicContentPanelBase::SyncItemBuffer(int start) {
  for (int i = std::max(0, start); i < static_cast<int>(itemRectBuffer.size()); ++i) {
    const ItemRect previous = GetPrevItemRect(i);
    ItemRect& rect = itemRectBuffer[i];
    const float gap = i == 0 && !firstItem ? 0 : spacing;
    rect.center = arrangeType == ArrangeType::Vertical
                      ? Vec2(previous.center.x, previous.center.y - previous.size.y / 2 - rect.size.y / 2 - gap)
                      : Vec2(previous.center.x + previous.size.x / 2 + rect.size.x / 2 + gap, previous.center.y);
  }
}

// The footer keeps its template's length along the axis, even when one entry fills the panel; only
// its size across the axis is adjusted.
DynamicContentPanelBase::ItemRect DynamicContentPanelBase::GetLastItemRect() const {
  if (!lastItemPrefab) return {};
  const ItemRect previous = GetPrevItemRect(static_cast<int>(itemRectBuffer.size()));
  Vec2 size = TemplateSize(lastItemPrefab);
  const Vec2 center = arrangeType == ArrangeType::Vertical
                          ? Vec2(previous.center.x, previous.center.y - previous.size.y / 2 - size.y / 2 - spacing)
                          : Vec2(previous.center.x + previous.size.x / 2 + size.x / 2 + spacing, previous.center.y);
  if (fillSize) {
    const Vec2 content = contentPanel->Size();
    if (arrangeType == ArrangeType::Vertical)
      size.x = content.x - padding.right - padding.left;
    else
      size.y = content.y - padding.top - padding.bottom;
  }
  return {center, size};
}

void DynamicContentPanelBase::SetContentPanelRect() const {
  if (itemRectBuffer.empty()) return;
  // With anchor and pivot in the top left corner the anchored position is the scroll distance, and
  // a change of length leaves the start of the content in place.
  contentPanel->SetAnchors(Anchor::kTopLeft).SetPivot(Anchor::kTopLeft);
  const ItemRect& last = itemRectBuffer.back();
  Vec2 size;
  if (arrangeType == ArrangeType::Vertical) {
    // The far edge of the last entry plus padding: centre -150 and height 120 give 210, and a
    // bottom padding of 10 makes 220.
    size = {RT->Width(), -last.center.y + last.size.y / 2 + padding.bottom};
    if (lastItem) size.y += spacing + lastItem->Height();
  } else {
    size = {last.center.x + last.size.x / 2 + padding.right, RT->Height()};
    if (lastItem) size.x += spacing + lastItem->Width();
  }
  contentPanel->SetSizeDelta(size);
}

// The anchored position moves the pivot, so an item lies exactly on its record only if its
// template's pivot is in the centre.
void DynamicContentPanelBase::Place(RectTransform& rect, const ItemRect& place) {
  rect.SetAnchors(Anchor::kTopLeft).SetSizeDelta(place.size).SetAnchoredPosition(place.center);
}

void DynamicContentPanelBase::SetItemRect(DynamicContentBase& item) const {
  const int index = item.Index();
  if (index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return;
  Place(item.RT(), itemRectBuffer[index]);
}

void DynamicContentPanelBase::SetAllItemRect() {
  lockDetectChildChange = true;
  for (const Ref<DynamicContentBase>& item : childItems)
    if (item) SetItemRect(*item);
  SyncLastItemRect();
  // The lock is a flag, not a count: this opens it for a caller that had set it too, so its locked
  // work must be done by now.
  lockDetectChildChange = false;
}

Node& DynamicContentPanelBase::MakeFixedItem(const Template& prefab, Ref<RectTransform>& made) const {
  if (made) made->GetNode().Destroy();
  Node& node = prefab.Instantiate(&contentPanel->GetNode());
  made = RectTransform::Of(node);
  made->SetAnchors(Anchor::kTopLeft);
  return node;
}

void DynamicContentPanelBase::CreateFirstItem() {
  if (!firstItemPrefab) return;
  MakeFixedItem(firstItemPrefab, firstItem);
  // The header stands on the same rectangle that the first entry is measured from, so the two
  // cannot drift apart.
  Place(*firstItem, GetPrevItemRect(0));
}

void DynamicContentPanelBase::CreateLastItem() {
  if (!lastItemPrefab) return;
  MakeFixedItem(lastItemPrefab, lastItem);
  SyncLastItemRect();
}

void DynamicContentPanelBase::SyncLastItemRect() const {
  if (lastItem) Place(*lastItem, GetLastItemRect());
}

// A change of size

float DynamicContentPanelBase::Scrolled() const {
  const Vec2 at = contentPanel->AnchoredPosition();
  // The content hangs from the panel's top left corner: it moves up, or left, as the view goes on.
  return arrangeType == ArrangeType::Vertical ? at.y : -at.x;
}

void DynamicContentPanelBase::ScrollTo(float distance) {
  Vec2 at = contentPanel->AnchoredPosition();
  // Only the scrolling coordinate changes. A distance of 250 is y = 250 in a vertical list and x =
  // -250 in a horizontal one.
  Along(at, MainAxis()) = arrangeType == ArrangeType::Vertical ? distance : -distance;
  contentPanel->SetAnchoredPosition(at);
}

// The index must lie in the buffer. A vertical entry with centre -150 and height 120 begins at 90.
std::pair<float, float> DynamicContentPanelBase::Extent(int index) const {
  const ItemRect& rect = itemRectBuffer[index];
  const float length = Along(rect.size, MainAxis());
  const float center = arrangeType == ArrangeType::Vertical ? -rect.center.y : rect.center.x;
  return {center - length / 2, length};
}

void DynamicContentPanelBase::FollowPanelSize() {
  const Vec2 oldPanel = laidOutFor;
  // Recorded before the early return below, so a list without items does not come back here every
  // frame.
  laidOutFor = RT->Size();
  // The screen shares the entries and may have changed their number since the buffer was made, so
  // the smaller count bounds every index used here.
  const int entries = std::min(EntryCount(), static_cast<int>(itemRectBuffer.size()));
  if (!contentPanel || childItems.empty() || entries == 0) return;
  const Axis axis = MainAxis(), across = Across(axis);

  // The view keeps the entry at its start in place, or a snapping list the one in its middle, as the same share of
  // that entry's length, whatever the entries' new lengths.
  const float keep = isSnap ? 0.5f : 0.f;
  const float oldPoint = Scrolled() + keep * std::max(0.f, Along(oldPanel, axis));
  int held = 0;
  while (held + 1 < entries && Extent(held + 1).first <= oldPoint) ++held;
  const auto [heldStart, heldLength] = Extent(held);
  // An entry from 200 to 300 with the point at 250 gives 0.5. A point in the gap after the entry
  // is clamped to 1, the entry's end.
  const float share = heldLength > 0 ? std::clamp((oldPoint - heldStart) / heldLength, 0.f, 1.f) : 0.f;

  // The content spans the panel across the axis, as it does when the entries are first laid out, and the entries
  // take its new width (or height) when they fill it, and its length along the axis when one fills the panel.
  Vec2 content = contentPanel->Size();
  Along(content, across) = Along(laidOutFor, across);
  // Must precede `GetItemSize`, which reads the content's size to fill it.
  contentPanel->SetSizeDelta(content);
  const Vec2 made = GetItemSize(TemplateSize(itemPrefab));
  // Lengths that entries got from their own layout are kept, unless one entry fills the panel.
  for (ItemRect& rect : itemRectBuffer) {
    if (fillSize) Along(rect.size, across) = Along(made, across);
    if (onlyOneInScreen) Along(rect.size, axis) = Along(made, axis);
  }
  SyncItemBuffer(0);
  if (firstItem) Place(*firstItem, GetPrevItemRect(0));
  SetContentPanelRect();

  const auto [newStart, newLength] = Extent(held);
  const float room = std::max(0.f, Along(contentPanel->Size(), axis) - Along(laidOutFor, axis));
  // If the held entry now starts at 320 and is 160 long, a share of 0.5 puts the point at 400.
  // That is the scroll itself, or 200 for a snapping list in a panel 400 long. The clamp keeps the
  // view inside the content.
  const float scrolled = std::clamp(newStart + share * newLength - keep * Along(laidOutFor, axis), 0.f, room);
  ScrollTo(scrolled);

  // As many items as fit at the new size, showing the entries from just before the view's start on.
  lockDetectChildChange = true;
  allShowItemCount = FittingItemCount();
  showItemCount = std::min(allShowItemCount, entries);
  while (static_cast<int>(childItems.size()) > showItemCount) {
    if (const Ref<DynamicContentBase> extra = childItems.back()) {
      extra->GetNode().SetActive(false);
      extra->GetNode().Destroy();
    }
    childItems.pop_back();
  }
  const int kept = static_cast<int>(childItems.size());
  while (static_cast<int>(childItems.size()) < showItemCount)
    childItems.emplace_back(itemPrefab.Instantiate(&contentPanel->GetNode()).Get<DynamicContentBase>());
  int first = std::min(held, entries - 1);
  while (first > 0 && Extent(first).first > scrolled) --first;
  // One entry before the view is kept ready, and the window stays within the list: with 20
  // entries, 8 items and a view starting in entry 15, 14 is clamped to 12 and entries 12 to 19 are
  // live.
  first = std::clamp(first - 1, 0, entries - showItemCount);
  for (int slot = 0; slot < showItemCount; ++slot) {
    DynamicContentBase& item = *childItems[slot];
    const int index = first + slot;
    // A new item's index is 0 before it is bound, so without the `slot < kept` test it would pass
    // for one already showing entry 0 and stay empty.
    if (slot < kept && item.Index() == index) continue;
    if (slot < kept) item.OnBeforeIndexChange();
    item.SetIndex(index);
    BindItem(item, index, false);
  }
  // Also opens the lock set above, so that sizes from the layouts restarted next are taken in
  // again.
  SetAllItemRect();
  for (const Ref<DynamicContentBase>& item : childItems)
    if (item) item->RelayOut();
  // Needed here because `Update` shrinks only when there is velocity, and the lines at the end of
  // this method leave none.
  ShrinkItem();

  // A running snap goes on to its entry's new place.
  if (isSnaping && snapIndex >= 0 && snapIndex < entries) {
    // The snap starts over from the present position with its full duration.
    snapStartTime = Time::Now();
    snapStartPos = Vec2(contentPanel->GetNode().LocalPosition());
    snapGoalPos = Vec2(GetFocusPos(snapIndex));
  }
  // The move is no scroll of the player's.
  prevSize = contentPanel->Size();
  prevPos = contentPanel->GetNode().LocalPosition();
}

// Every frame

void DynamicContentPanelBase::Update() {
  if (!contentPanel) return;
  // A size that changed while the list was hidden.
  if (RT->Size() != laidOutFor) FollowPanelSize();
  // Comes first because the next two steps depend on it. `Snaping` moves the content afterwards,
  // so its movement counts in the next frame.
  velocity = GetVelocity();
  RecycleItem();
  DetectSnap();
  Snaping();
  if (velocity != 0) ShrinkItem();
}

float DynamicContentPanelBase::GetVelocity() {
  const Vec3 position = contentPanel->GetNode().LocalPosition();
  const Vec2 size = contentPanel->Size();
  const Axis axis = MainAxis();
  float moved = 0;
  if (position != prevPos)
    moved = arrangeType == ArrangeType::Vertical ? position.y - prevPos.y : prevPos.x - position.x;
  // Growth of the content counts against the movement: 30 forward while the content grows by 10
  // gives 20.
  if (size != prevSize) moved += Along(prevSize, axis) - Along(size, axis);
  prevSize = size;
  prevPos = position;
  return moved;
}

void DynamicContentPanelBase::MoveItem(bool toBack) {
  const Ref<DynamicContentBase> item = toBack ? childItems.front() : childItems.back();
  // Stepping by the number of live items keeps the entry numbers consecutive: with 8 items, the
  // front one at entry 4 goes to 12.
  const int index = item->Index() + (toBack ? showItemCount : -showItemCount);
  item->OnBeforeIndexChange();
  // Must come before the rectangle changes. The size event reports under the item's current index,
  // and with the old one the new size would be recorded for the entry it is leaving.
  item->SetIndex(index);
  SetItemRect(*item);
  BindItem(*item, index, false);
  if (toBack) {
    childItems.erase(childItems.begin());
    childItems.push_back(item);
  } else {
    childItems.pop_back();
    childItems.insert(childItems.begin(), item);
  }
}

void DynamicContentPanelBase::RecycleItem() {
  if (std::abs(velocity) < kRecycleThreshold || childItems.empty()) return;
  const int entries = EntryCount();
  // The loop catches up in one call, however far the content jumped. With 20 entries and 8 items
  // it stops at the latest when the front item shows entry 12, as the last entry is then live.
  if (velocity > 0)
    while (childItems.front()->Index() < entries - showItemCount && !IsItemNowShowing(*childItems.front()))
      MoveItem(true);
  else
    while (childItems.back()->Index() >= showItemCount && !IsItemNowShowing(*childItems.back())) MoveItem(false);
}

void DynamicContentPanelBase::DetectSnap() {
  // Waits for the fling to slow down to `snapSensivity`; a frame without any movement starts
  // nothing.
  if (isSnaping || !isSnapAble || !isSnap || velocity == 0 || std::abs(velocity) > snapSensivity) return;
  StartSnap(GetMostCenterItem());
}

void DynamicContentPanelBase::Snaping() {
  if (!isSnaping) return;
  // A snap of no length arrives at once.
  const double t = snapDuration > 0 ? (Time::Now() - snapStartTime) / snapDuration : 1;
  if (t >= 1) {
    if (snapDuration <= 0) contentPanel->GetNode().SetLocalPosition(Vec3(snapGoalPos, 0));
    isSnaping = false;
    return;
  }
  // Fast at first, then slowing: halfway through the time, 1 - 0.5 * 0.5 = 0.75 of the way is
  // done.
  const float eased = std::clamp(1 - static_cast<float>((1 - t) * (1 - t)), 0.f, 1.f);
  contentPanel->GetNode().SetLocalPosition(Vec3(snapStartPos + (snapGoalPos - snapStartPos) * eased, 0));
}

float DynamicContentPanelBase::OffsetFromCenter(const DynamicContentBase& item) const {
  const Vec3 local = GetNode().InverseTransformPoint(item.GetNode().Position());
  return std::abs(Along(Vec2(local), MainAxis()));
}

void DynamicContentPanelBase::ShrinkItem() const {
  if (shrinkScale >= 1) return;
  const float half = Along(RT->Size(), MainAxis()) / 2;
  for (const Ref<DynamicContentBase>& item : childItems) {
    if (!item) continue;
    // In a panel of no length every item stands at its edge.
    const float t = half > 0 ? std::clamp(OffsetFromCenter(*item) / half, 0.f, 1.f) : 1.f;
    // With `shrinkScale` 0.8 an item halfway to the edge gets 0.9. Scaling leaves the rectangle's
    // own size alone, so the buffer is unaffected, but `IsItemNowShowing` sees the scaled
    // rectangle.
    item->GetNode().SetLocalScale(1 + (shrinkScale - 1) * t);
  }
}

// Jumping and snapping

void DynamicContentPanelBase::StartSnap(int index) {
  if (isSnaping || index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return;
  isSnaping = true;
  // Allows one snap for each drag; the next needs another `OnEndDrag`.
  isSnapAble = false;
  snapIndex = index;
  snapStartTime = Time::Now();
  snapGoalPos = Vec2(GetFocusPos(index));
  snapStartPos = Vec2(contentPanel->GetNode().LocalPosition());
  // Called once the snap's state is complete, so an override can read its goal and index.
  OnSnap(index);
  // Otherwise the scroll view's remaining movement would pull against the snap.
  if (parentScroll) parentScroll->StopMovement();
}

int DynamicContentPanelBase::GetMostCenterItem() const {
  int nearest = -1;
  float nearestDistance = 0;
  for (const Ref<DynamicContentBase>& item : childItems) {
    if (!item) continue;
    const float distance = OffsetFromCenter(*item);
    // A tie keeps the earlier item.
    if (nearest < 0 || distance < nearestDistance) {
      nearest = item->Index();
      nearestDistance = distance;
    }
  }
  return nearest;
}

// Returns a local position, counted from the panel's centre, for the content's top left corner.
// With a panel of 400 and content of 1000, an entry centred at -500 gives y = 500, while one at
// -40 is clamped to 200, where the content's top meets the panel's. Content that fits in the panel
// stays at its start.
Vec3 DynamicContentPanelBase::GetFocusPos(int index) const {
  const Vec2 center = itemRectBuffer.at(index).center;
  const Vec2 panel = RT->Size();
  const Vec2 content = contentPanel->Size();
  if (arrangeType == ArrangeType::Vertical) {
    const float y = content.y > panel.y ? std::clamp(-center.y, panel.y / 2, content.y - panel.y / 2) : panel.y / 2;
    return {-center.x, y, 0};
  }
  const float x = content.x > panel.x ? std::clamp(-center.x, panel.x / 2 - content.x, -panel.x / 2) : -panel.x / 2;
  return {x, -center.y, 0};
}

void DynamicContentPanelBase::FocusItem(int index) {
  if (index < 0 || index >= static_cast<int>(itemRectBuffer.size()) || !contentPanel) return;
  // Taken before the jump, so that the next `GetVelocity` measures all of it.
  prevSize = contentPanel->Size();
  prevPos = contentPanel->GetNode().LocalPosition();
  contentPanel->GetNode().SetLocalPosition(GetFocusPos(index));
  if (parentScroll) parentScroll->StopMovement();
  // With the previous frame's velocity; the next frame sees the jump and brings the items along.
  RecycleItem();
}

// Queries

Rect DynamicContentPanelBase::GetWorldSapceRect(const RectTransform& rt) {
  const Rect local = rt.LocalRect();
  const Affine& toWorld = rt.GetNode().LocalToWorld();
  const Vec2 corner = toWorld.Point(local.Min());
  const Vec2 size = toWorld.Vector(local.Size());
  return {corner.x, corner.y, size.x, size.y};
}

bool DynamicContentPanelBase::IsItemNowShowing(const DynamicContentBase& item) const {
  return Upright(GetWorldSapceRect(*RT)).Overlaps(Upright(GetWorldSapceRect(item.RT())));
}

bool DynamicContentPanelBase::FindItem(int idx) const {
  for (const Ref<DynamicContentBase>& item : childItems)
    if (item && item->Index() == idx) return IsItemNowShowing(*item);
  return false;
}

bool DynamicContentPanelBase::FindShowItem(int idx) const {
  // Leaves out the spare items: of 8 live items the first 5 are looked at. Only their entry
  // numbers are compared, not whether they overlap the panel.
  const int counted = std::min(allShowItemCount - kSpareItems, static_cast<int>(childItems.size()));
  for (int i = 0; i < counted; ++i)
    if (childItems[i] && childItems[i]->Index() == idx - 1) return true;
  return false;
}

// Sizes

void DynamicContentPanelBase::OnChangeItemSize(int index, const DynamicContentBase& item) {
  if (lockDetectChildChange || index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return;
  lockDetectChildChange = true;
  const Axis axis = MainAxis();
  ItemRect& changed = itemRectBuffer[index];
  const float grown = Along(item.RT().Size(), axis) - Along(changed.size, axis);
  changed.size = item.RT().Size();
  // Vertical entries lie downward, so growth pushes them to lower y.
  const float direction = arrangeType == ArrangeType::Vertical ? -1.f : 1.f;
  // Half the growth moves the centre so that the near edge stays put: a vertical entry at -40
  // growing from 80 to 120 moves to -60, and the later ones go down by the full 40.
  Along(changed.center, axis) += direction * grown / 2;
  for (size_t later = index + 1; later < itemRectBuffer.size(); ++later)
    Along(itemRectBuffer[later].center, axis) += direction * grown;
  SetAllItemRect();
  SetContentPanelRect();
  lockDetectChildChange = false;
}

void DynamicContentPanelBase::ChangeItemSize(int index, Vec2 size) {
  if (index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return;
  itemRectBuffer[index].size = size;
  // Starts at the entry itself, since its own centre depends on its size. This works for entries
  // without a live item too.
  SyncItemBuffer(index);
  SetContentPanelRect();
  SetAllItemRect();
}

Vec2 DynamicContentPanelBase::GetItemBufferSize(int index) const {
  if (index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return Vec2(0);
  return itemRectBuffer[index].size;
}
