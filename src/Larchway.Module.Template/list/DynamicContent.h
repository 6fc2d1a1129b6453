#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/UIComponent.h"

namespace Platform {
class LayoutGroup;
}

class DynamicContentPanelBase;

/// What every item of a recycling list has, whatever its entries are. `DynamicContent<T>` adds the entry itself.
///
/// An item is reused for other entries while the list scrolls, so everything it shows must come from `Refresh`. Its
/// layout groups run for one frame after each new entry and stay disabled otherwise, which keeps long lists cheap.
class DynamicContentBase : public UIComponent {
public:
  int Index() const { return index; }
  /// Changes the entry number only; the panel places the item and gives it the entry's data afterwards.
  void SetIndex(int value) { index = value; }
  RectTransform& RT() const { return *rt; }

  /// Runs the layout groups for a frame, then switches them off again.
  Routine LayoutRefresh();
  /// Lays out the item's insides again, as new data does, for a rectangle that the panel resized.
  void RelayOut();

  /// The flag given with the last data, handed to `Refresh` again when the item is enabled.
  bool isJust = false;
  /// Whether the layout groups run after new data.
  bool isLayoutActive = true;

protected:
  void Awake() override;
  void OnEnable() override;

  /// Before the item is moved to another entry.
  virtual void OnBeforeIndexChange() {}
  /// After its rectangle changed size and the panel made room for it.
  virtual void OnSizeChanged() {}
  /// Fills the item's view from its data.
  virtual void Refresh(bool isBool) = 0;

  /// Whether the item has been given an entry that holds something.
  virtual bool HasData() const = 0;
  virtual DynamicContentPanelBase* Owner() const = 0;

  /// Refreshes the view and runs the layout, as new data does.
  void ShowData(bool isBool);

private:
  friend class DynamicContentPanelBase;

  void OnRectTransformDimensionsChange();

  int index = 0;
  Ref<RectTransform> rt;
  std::vector<Ref<LayoutGroup>> layoutGroups;
  RoutineHandle layoutRoutine;
};

template <class T>
class DynamicContentPanel;

/// Whether an entry holds something: always for a number, and for a record unless it is empty.
template <class T>
bool IsPresentEntry(const T& entry) {
  if constexpr (requires { entry == nullptr; })
    return entry != nullptr;
  else if constexpr (requires { entry.has_value(); })
    return entry.has_value();
  else
    return true;
}

/// One item of a `DynamicContentPanel<T>`: a subclass shows `data` in `Refresh`.
template <class T>
class DynamicContent : public DynamicContentBase {
public:
  /// An empty record is stored but neither refreshed nor laid out.
  void SetData(T entry, int entryIndex, DynamicContentPanel<T>* owner, bool isBool) {
    data = std::move(entry);
    SetIndex(entryIndex);
    parent = owner;
    isJust = isBool;
    if (HasData()) ShowData(isBool);
  }

  T data{};
  Ref<DynamicContentPanel<T>> parent;

protected:
  bool HasData() const override { return parent.Get() && IsPresentEntry(data); }
  DynamicContentPanelBase* Owner() const override;
};
