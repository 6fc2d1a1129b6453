#pragma once

#include "Larchway.Module.Template/list/DynamicContent.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/PointerHandlers.h"

namespace Platform {
class Node;
class ScrollView;
}  // namespace Platform

/// A list inside a scroll view that makes only as many items as fit in the view plus three, and reuses them while the
/// player scrolls: an item that has left the view at one end moves to the other and takes the entry of its new place.
///
/// The panel is the scroll view's viewport; its parent holds the `ScrollView`, and `contentPanel`, the view's content,
/// is a direct child of the panel. The place of every entry is worked out once per content into `itemRectBuffer`, so
/// entries of different sizes keep their places without a layout pass over the whole list. The panel can also snap the
/// entry nearest the centre into the centre after a fling, shrink entries toward the edges of the view, jump to an
/// entry, and carry a fixed header and footer. When the panel changes size (a window resized, a device turned), the
/// places are worked out again for the new size, as a list first laid out at that size has them, and the view keeps
/// the entries it showed.
///
/// Rectangles of the buffer hold an entry's centre and size in content units, measured from the content's top left
/// corner with y upward, so entries lie at negative y. Everything here that does not depend on the entries' type lives
/// in this class; `DynamicContentPanel<T>` holds the entries.
class DynamicContentPanelBase : public UIComponent, public DragHandler {
public:
  /// The scrolling axis. "Along" below means x for `Horizontal` and y for `Vertical`.
  enum class ArrangeType { Horizontal, Vertical };

  struct ItemRect {
    Vec2 center{0};
    Vec2 size{0};
  };

  // Set by the screen that owns the list.

  ArrangeType arrangeType = ArrangeType::Vertical;
  /// The moving content of the scroll view; parent of every item, header and footer.
  Ref<RectTransform> contentPanel;
  /// A fixed header before the first entry and a fixed footer after the last; both optional.
  Template firstItemPrefab;
  Template lastItemPrefab;
  /// Entries and the footer fill the content across the axis, less the padding.
  bool fillSize = false;
  /// Every entry is as long as the panel along the axis.
  bool onlyOneInScreen = false;
  /// Between neighbouring entries, and between the header or footer and the entries.
  float spacing = 0;
  Padding padding;
  /// The scale of an entry at the panel's edge; 1 or more turns shrinking off.
  float shrinkScale = 1;
  bool isSnap = false;
  /// The largest movement, in content units a frame, at which a snap may begin.
  float snapSensivity = 2;
  float snapDuration = 0.4f;

  // State, readable by subclasses and screens.

  double snapStartTime = 0;
  Vec2 snapGoalPos{0};
  Vec2 snapStartPos{0};
  bool isSnaping = false;
  /// The entry that the running snap brings into the centre.
  int snapIndex = -1;
  /// A drag has ended and no snap has started since.
  bool isSnapAble = false;
  /// This frame's movement along the axis, in content units; positive toward higher entries.
  float velocity = 0;
  Vec3 prevPos{0};
  Vec2 prevSize{0};
  /// The live items, and that number before it was limited to the entry count.
  int showItemCount = 0;
  int allShowItemCount = 0;
  /// While set, size changes of items are ignored.
  bool lockDetectChildChange = false;
  /// The template of the items, and the header and footer made from their templates.
  Template itemPrefab;
  Ref<RectTransform> firstItem;
  Ref<RectTransform> lastItem;
  /// On the panel's parent; may be absent.
  Ref<ScrollView> parentScroll;
  /// The panel's own rectangle, which is the visible area.
  Ref<RectTransform> RT;
  std::vector<ItemRect> itemRectBuffer;
  /// Ordered by entry, with consecutive entry numbers.
  std::vector<Ref<DynamicContentBase>> childItems;

  // Building

  /// Builds the live items for the present entries, then waits for the end of the frame.
  Routine SetShowItemCount(bool isBool);
  /// Destroys every live item.
  void ClearItems();

  // Jumping and snapping

  /// Jumps so that the entry is centred, or a content edge lies at the panel's edge. Entries outside are ignored.
  void FocusItem(int index);
  /// The content position that centres the entry, for screens that tween there themselves. The entry must exist.
  Vec3 GetFocusPos(int index) const;
  /// Ignored while a snap runs and for -1.
  void StartSnap(int index);
  /// The live item nearest the panel's centre along the axis, or -1 when there is none.
  int GetMostCenterItem() const;

  // Queries

  /// Whether a live item shows the entry and overlaps the panel.
  bool FindItem(int idx) const;
  /// Whether one of the first live items shows entry `idx - 1`; its callers count ranks from 1.
  bool FindShowItem(int idx) const;
  bool SearchItem(const DynamicContentBase& item) const { return IsItemNowShowing(item); }
  bool IsItemNowShowing(const DynamicContentBase& item) const;
  /// The corner of the rectangle and its size, both in world space.
  static Rect GetWorldSapceRect(const RectTransform& rt);

  // Sizes

  /// Takes a new size from an item that its layout resized, and moves the later entries to make room.
  void OnChangeItemSize(int index, const DynamicContentBase& item);
  void ChangeItemSize(int index, Vec2 size);
  /// Zero outside the buffer.
  Vec2 GetItemBufferSize(int index) const;

  // Layout steps

  void InitItemRectBuffer(int dataCount);
  ItemRect GetPrevItemRect(int dataIndex) const;
  Vec2 GetItemSize(Vec2 size) const;
  void SyncItemBuffer(int start);
  void SetItemRect(DynamicContentBase& item) const;
  void SetAllItemRect();
  void CreateFirstItem();
  void CreateLastItem();
  void SyncLastItemRect() const;
  ItemRect GetLastItemRect() const;
  void SetContentPanelRect() const;
  /// Lays the entries out again for the panel's present size, keeping the place the view has scrolled to.
  void FollowPanelSize();

  // Per-frame steps

  float GetVelocity();
  void RecycleItem();
  void DetectSnap();
  void Snaping();
  void ShrinkItem() const;

  void OnDragPossible(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  /// When a snap starts.
  virtual void OnSnap([[maybe_unused]] int index) {}

  virtual int EntryCount() const = 0;
  /// Gives the item the entry's data.
  virtual void BindItem(DynamicContentBase& item, int index, bool isBool) = 0;

private:
  Axis MainAxis() const { return arrangeType == ArrangeType::Horizontal ? Axis::Horizontal : Axis::Vertical; }
  /// Where the item stands along the axis, seen from the panel's centre.
  float OffsetFromCenter(const DynamicContentBase& item) const;
  /// Moves one item from the front of the list to the back, or the other way, with its new entry.
  void MoveItem(bool toBack);
  void OnPanelSizeChanged();
  Node& MakeFixedItem(const Template& prefab, Ref<RectTransform>& made) const;
  static Vec2 TemplateSize(const Template& prefab);
  /// The items that fit in the panel along the axis, with the spare ones; no fewer than the spare ones.
  int FittingItemCount() const;
  /// How far the content has scrolled from its start, along the axis.
  float Scrolled() const;
  void ScrollTo(float distance);
  /// Where the entry begins and how long it is along the axis, measured from the content's start.
  std::pair<float, float> Extent(int index) const;
  static void Place(RectTransform& rect, const ItemRect& place);

  /// The panel's size that the places in the buffer were worked out for.
  Vec2 laidOutFor{-1};
};
